// The per-label clocks: their intervals, which timers run, what they show.
#include "console/core/label_clock.h"
#include "qstring_print.h"
#include "recording_host.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vistrel::console;
using vistrel::test::RecordingActivationHost;

// LabelClockInterval(n) is n * 100 + 100 ms, so 4 gives 500 and 9 gives 1000.
TEST(LabelClock, IntervalIsNumberTimes100Plus100) {
    EXPECT_EQ(LabelClockInterval(0), 100);
    EXPECT_EQ(LabelClockInterval(4), 500);
    EXPECT_EQ(LabelClockInterval(9), 1000);
    // Negative numbers are not rejected: -1 gives 0 and -5 gives -400.
    EXPECT_EQ(LabelClockInterval(-1), 0);
    EXPECT_EQ(LabelClockInterval(-5), -400);
    // At the int limits the result stays at the limit instead of wrapping around.
    EXPECT_EQ(LabelClockInterval(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(LabelClockInterval(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

// A clock runs only for a label whose first field is 1, up to MaxLabelIndex. Its fourth field sets
// the interval, and every index from 0 is reported, running or off.
TEST(LabelClock, TimersRunForTimerBoundLabelsUpToMaxLabelIndex) {
    DesignBindings b;
    // Label 1 has its first field set and number 9, so it runs at 1000 ms; label 2 differs only in
    // the first field and stays off.
    b.DesignLabelTable[1] = {1, 1, 0, 9};
    b.DesignLabelTable[2] = {0, 1, 0, 9};
    b.DesignLabelTable[3] = {1, 123, 0, 4};
    b.DesignLabelTable[5] = {1, 1, 0, 0}; // above MaxLabelIndex
    b.MaxLabelIndex = 3;
    RecordingActivationHost host;
    StartLabelEventTimers(b, host);
    // Index 0 has no entry set and is reported off; label 5 is not reported at all.
    EXPECT_EQ(host.calls, QStringList({"clock 0 off", "clock 1 1000", "clock 2 off", "clock 3 500"}));
}

// Content 1 gives the time and 123 gives the date. Content 58, and any label above MaxLabelIndex,
// gives no command.
TEST(LabelClock, ShowsTimeOrDateByContent) {
    DesignBindings b;
    b.DesignLabelTable[1] = {1, 1, 0, 9};
    b.DesignLabelTable[3] = {1, 123, 0, 4};
    b.DesignLabelTable[4] = {1, 58, 0, 4};
    b.DesignLabelTable[6] = {1, 1, 0, 4};
    b.MaxLabelIndex = 4;
    EXPECT_EQ(LabelClockCommand(1, b, "12:00:01", "1.2.2026"), "Label 1 Text 12:00:01");
    EXPECT_EQ(LabelClockCommand(3, b, "12:00:01", "1.2.2026"), "Label 3 Text 1.2.2026");
    EXPECT_EQ(LabelClockCommand(4, b, "12:00:01", "1.2.2026"), std::nullopt);
    EXPECT_EQ(LabelClockCommand(6, b, "12:00:01", "1.2.2026"), std::nullopt) << "above MaxLabelIndex";

    RecordingActivationHost host;
    // With debug on, the host also records a serial trace after the send.
    host.debug = true;
    const QLocale german(QLocale::German, QLocale::Germany);
    LabelEventTimerOnTimer(1, b, QDateTime(QDate(2026, 2, 1), QTime(13, 4, 5)), german, host);
    // The German locale formats 13:04:05 with a 24-hour clock.
    EXPECT_EQ(host.calls, QStringList({"send Label 1 Text 13:04:05", "serial LabelEventTimerOnTimer5"}));
}

// The locale's short time and date formats are used, with no time zone added.
TEST(LabelClock, TimeTextHasNoTimeZone) {
    const QTime t(13, 4, 5);
    EXPECT_EQ(ClockTimeText(t, QLocale(QLocale::German, QLocale::Germany)), "13:04:05");
    EXPECT_EQ(ClockTimeText(t, QLocale::c()), "13:04:05");
    const QString us = ClockTimeText(t, QLocale(QLocale::English, QLocale::UnitedStates));
    // The US locale uses a 12-hour clock, so 13:04 starts with "1:04:05"; only the start is
    // checked.
    EXPECT_TRUE(us.startsWith("1:04:05")) << us.toStdString();
    EXPECT_FALSE(us.contains("UTC") || us.contains("GMT")) << us.toStdString();
    // The German short date is zero-padded with a two-digit year.
    EXPECT_EQ(ClockDateText(QDate(2026, 2, 1), QLocale(QLocale::German, QLocale::Germany)), "01.02.26");
}
