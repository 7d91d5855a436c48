// The 1,225 run-time timers: names, intervals from the settings, handlers,
// stopping and building them anew.
#include "common/regtools.h"
#include "console/core/run_time_timers.h"
#include "console/core/settings_table.h"
#include "datagram_recorder.h"
#include "platform/registry.h"
#include "platform/timer.h"

#include <QFile>

using namespace vistrel::console;

namespace {

// Every kind with the names of its timers (name + index) and their count.
struct KindNames {
    TimerKind kind;
    const char* name;
    int count;
};
// Eight kinds have 150 timers and the lane-time image kind has 25: 8 × 150 + 25 = 1,225 timers in
// all.
const KindNames AllKinds[] = {{TimerKind::LabelEvent, "LabelEventTimer", 150},
                              {TimerKind::LabelBlinkOn, "LabelBlinkOnTimer", 150},
                              {TimerKind::LabelBlinkOff, "LabelBlinkOffTimer", 150},
                              {TimerKind::DelayTimeFinishTime, "DelayTimeFinishTimeTimer", 150},
                              {TimerKind::DelayTimeTotalTime, "DelayTimeTotalTimeTimer", 150},
                              {TimerKind::DelayTimeReactionTime, "DelayTimeReactionTimeTimer", 150},
                              {TimerKind::DelayTimeIntermediateTime, "DelayTimeIntermediateTimeTimer", 150},
                              {TimerKind::DelayTimeLaneTime, "DelayTimeLaneTimeTimer", 150},
                              {TimerKind::DelayTimeLaneTimeImage, "DelayTimeLaneTimeImageTimer", 25}};

class Timers : public ::testing::Test {
protected:
    // Removes the stored settings file so each test starts from defaults and sees only the values
    // its presets write.
    void SetUp() override { QFile::remove(vistrel::platform::Registry::settingsFilePath()); }
    // Writes one integer under the Settings key, where create reads the intervals.
    void preset(const char* name, int value) { reg.WriteInteger(settingsKeyPath(SettingsKey::Settings), name, value); }
    TRegTools reg;
    RunTimeTimers timers;
};

} // namespace

TEST_F(Timers, CreatedDisabledWithNamesAndIntervalsFromTheSettings) {
    preset("Blink On Interval for maximum personal fouls", 300);
    preset("Delay Time for lane time", 3000);
    preset("Delay Time for total time", 4000);
    preset("Delay Time for finish time", 2000);
    // This is set before create so the test can see that create resets the blink counts.
    timers.LabelBlinkCount[3] = 4;
    timers.create(reg, {});
    ASSERT_TRUE(timers.exists());
    for (const KindNames& k : AllKinds) {
        for (int i = 0; i < k.count; ++i) {
            vistrel::platform::Timer* t = timers.timer(k.kind, i);
            ASSERT_NE(t, nullptr) << k.name << i;
            EXPECT_FALSE(t->enabled());
            EXPECT_EQ(t->objectName(), QString::fromLatin1(k.name) + QString::number(i));
        }
        // One past the last index yields nullptr rather than a timer.
        EXPECT_EQ(timers.timer(k.kind, k.count), nullptr) << k.name;
    }
    // Values no preset wrote fall back to defaults: 1000 for label events and 500 for blink off.
    EXPECT_EQ(timers.interval(TimerKind::LabelEvent), 1000);
    EXPECT_EQ(timers.interval(TimerKind::LabelBlinkOn), 300);
    EXPECT_EQ(timers.interval(TimerKind::LabelBlinkOff), 500);
    EXPECT_EQ(timers.interval(TimerKind::DelayTimeTotalTime), 4000);
    EXPECT_EQ(timers.interval(TimerKind::DelayTimeLaneTime), 3000);
    // The flag timers run with the lane times; the finish-time value is the
    // finish-time timers' own.
    EXPECT_EQ(timers.interval(TimerKind::DelayTimeFinishTime), 2000);
    EXPECT_EQ(timers.interval(TimerKind::DelayTimeLaneTimeImage), 3000);
    EXPECT_EQ(timers.LabelBlinkCount[3], 0);
    // Reading with the fallback 1 returns 500, so create wrote the default blink-off interval into
    // the settings.
    EXPECT_EQ(
        reg.ReadInteger(settingsKeyPath(SettingsKey::Settings), "Blink Off Interval for maximum personal fouls", 1),
        500);
}

TEST_F(Timers, HandlerGetsKindAndIndex) {
    std::vector<std::pair<TimerKind, int>> fired;
    timers.create(reg, [&](TimerKind kind, int index) {
        fired.emplace_back(kind, index);
        // Stopping inside the handler keeps each timer to one firing; without it, repeats during
        // the 50 ms wait that follows would add to fired.
        timers.stop(kind, index);
    });
    timers.start(TimerKind::LabelBlinkOff, 17, 10);
    timers.start(TimerKind::DelayTimeLaneTimeImage, 3, 15);
    timers.start(TimerKind::LabelEvent, 2, 0); // never fires
    ASSERT_TRUE(vistrel::test::waitFor([&] { return fired.size() == 2; }));
    QTest::qWait(50);
    EXPECT_EQ(fired, (std::vector<std::pair<TimerKind, int>>{{TimerKind::LabelBlinkOff, 17},
                                                             {TimerKind::DelayTimeLaneTimeImage, 3}}));
}

TEST_F(Timers, StopEverythingAndBuildAgain) {
    int fired = 0;
    timers.create(reg, [&](TimerKind, int) { ++fired; });
    for (const KindNames& k : AllKinds)
        timers.start(k.kind, 0, 5);
    timers.LabelBlinkCount[7] = 3;
    // stopLabelTimers disables every kind listed, the delay timers included, and clears the blink
    // counts.
    timers.stopLabelTimers();
    for (const KindNames& k : AllKinds)
        EXPECT_FALSE(timers.timer(k.kind, 0)->enabled());
    EXPECT_EQ(timers.LabelBlinkCount[7], 0);
    QTest::qWait(30);
    EXPECT_EQ(fired, 0);

    // Torn down: every call is ignored; built again: the same names.
    timers.start(TimerKind::LabelEvent, 1, 5);
    timers.destroy();
    EXPECT_FALSE(timers.exists());
    EXPECT_EQ(timers.timer(TimerKind::LabelEvent, 1), nullptr);
    timers.start(TimerKind::LabelEvent, 1, 5);
    timers.stop(TimerKind::LabelEvent, 1);
    timers.stopLabelTimers();
    // With no timers built, interval reports 0.
    EXPECT_EQ(timers.interval(TimerKind::LabelEvent), 0);
    QTest::qWait(30);
    EXPECT_EQ(fired, 0);

    timers.create(reg, [&](TimerKind, int) { ++fired; });
    // Building again restores the full set with the same names, up to index 149.
    EXPECT_EQ(timers.timer(TimerKind::DelayTimeReactionTime, 149)->objectName(), "DelayTimeReactionTimeTimer149");
    timers.start(TimerKind::LabelEvent, 1, 5);
    EXPECT_TRUE(vistrel::test::waitFor([&] { return fired > 0; }));
}
