/*
 * Tests the Timer's default state, periodic firing, stopping, restarting and handler behaviour,
 * each by running the Qt event loop through QTest waits. FireLog installs an onTimer handler that
 * records each firing's time and sender, so tests can compare fire times against the moment a
 * setter was called. Tests that depend on tight timing skip themselves when the machine ran too
 * slowly to tell a kept count from a restarted one.
 */
#include "platform/message_box.h"
#include "platform/timer.h"
#include "tests/support/message_recorder.h"
#include "tests/support/time_bounds.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using vistrel::platform::Timer;

namespace {

// Records when the timer fired (ms since start) and with which sender.
struct FireLog {
    // Started in the constructor, so recorded times count from when the log was made, which is
    // just after the test's setInterval call.
    QElapsedTimer clock;
    std::vector<qint64> times;
    std::vector<Timer*> senders;

    explicit FireLog(Timer& timer) {
        clock.start();
        // Replaces any earlier onTimer; the lambda captures this, so the log must stay in place
        // while the timer can still fire.
        timer.onTimer = [this](Timer* sender) {
            times.push_back(clock.elapsed());
            senders.push_back(sender);
        };
    }
    // Waits until count fires happened, at most timeoutMs.
    bool waitFor(std::size_t count, int timeoutMs = vistrel::test::HangMs) {
        // qWaitFor runs the event loop, which is what lets the timer fire at all, and returns
        // false on timeout.
        return QTest::qWaitFor([&] { return times.size() >= count; }, timeoutMs);
    }
};

} // namespace

TEST(Timer, DefaultsAndPeriodicFiringWithSender) {
    Timer timer;
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    std::vector<Timer*> signalled;
    // The timeout signal is checked alongside onTimer; both must carry the firing timer as sender.
    QObject::connect(&timer, &Timer::timeout, [&](Timer* t) { signalled.push_back(t); });
    timer.setInterval(20);
    FireLog log(timer);
    ASSERT_TRUE(log.waitFor(3));
    for (Timer* sender : log.senders)
        EXPECT_EQ(sender, &timer);
    ASSERT_FALSE(signalled.empty());
    EXPECT_EQ(signalled.front(), &timer);
}

TEST(Timer, IntervalZeroOrNegativeNeverFires) {
    for (int interval : {0, -1, -1000}) {
        // Tags any failure with the interval that caused it.
        SCOPED_TRACE(interval);
        Timer timer;
        timer.setInterval(interval);
        FireLog log(timer);
        QTest::qWait(100);
        EXPECT_TRUE(log.times.empty());
    }
    // A running timer set to 0 stops.
    Timer running;
    running.setInterval(10);
    FireLog log(running);
    ASSERT_TRUE(log.waitFor(1));
    running.setInterval(0);
    // Snapshot taken right after stopping, so any later growth means the timer kept running.
    const std::size_t fired = log.times.size();
    QTest::qWait(100);
    EXPECT_EQ(log.times.size(), fired);
}

TEST(Timer, DisabledDoesNotFireAndEnablingStartsCounting) {
    Timer timer;
    timer.setEnabled(false);
    timer.setInterval(20);
    FireLog log(timer);
    QTest::qWait(100);
    EXPECT_TRUE(log.times.empty());
    const qint64 enabledAt = log.clock.elapsed();
    timer.setEnabled(true);
    ASSERT_TRUE(log.waitFor(1));
    // 19 rather than 20 leaves room for millisecond rounding between the two clocks.
    EXPECT_GE(log.times.front(), enabledAt + 19);
}

TEST(Timer, SettingEnabledToItsValueKeepsTheCount) {
    Timer timer;
    timer.setInterval(400);
    FireLog log(timer);
    QTest::qWait(150);
    const qint64 calledAt = log.clock.elapsed();
    // With calledAt at most 300, a kept count fires near 400 while a restart fires at calledAt +
    // 400 or later; e.g. calledAt 150 gives about 400 against 550, split by the bound of 500.
    if (!log.times.empty() || calledAt > 300)
        GTEST_SKIP() << "machine too slow for the timing";
    timer.setEnabled(true);
    ASSERT_TRUE(log.waitFor(1));
    // A restart would fire at calledAt + 400 or later.
    EXPECT_LT(log.times.front(), calledAt + 350);
}

TEST(Timer, SettingTheSameIntervalKeepsTheCount) {
    Timer timer;
    timer.setInterval(400);
    FireLog log(timer);
    QTest::qWait(150);
    const qint64 calledAt = log.clock.elapsed();
    if (!log.times.empty() || calledAt > 300)
        GTEST_SKIP() << "machine too slow for the timing";
    timer.setInterval(400);
    ASSERT_TRUE(log.waitFor(1));
    EXPECT_LT(log.times.front(), calledAt + 350);
}

TEST(Timer, ADifferentIntervalRestartsTheCount) {
    Timer timer;
    timer.setInterval(200);
    FireLog log(timer);
    QTest::qWait(120);
    const qint64 calledAt = log.clock.elapsed();
    // E.g. calledAt 120: a kept count would fire near 250, a restart near 370.
    if (!log.times.empty())
        GTEST_SKIP() << "machine too slow for the timing";
    timer.setInterval(250);
    ASSERT_TRUE(log.waitFor(1));
    // Without the restart it would fire at 250 from the start.
    EXPECT_GE(log.times.front(), calledAt + 249);
}

TEST(Timer, HandlerMayDisableTheTimer) {
    Timer timer;
    timer.setInterval(10);
    int count = 0;
    timer.onTimer = [&](Timer* sender) {
        ++count;
        // At a 10 ms interval, the 100 ms wait that follows would allow several more firings if
        // disabling from inside the handler did not work.
        sender->setEnabled(false);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return count > 0; }, vistrel::test::HangMs));
    QTest::qWait(100);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(timer.enabled());
}

TEST(Timer, HandlerMayDeleteLaterTheTimer) {
    QPointer<Timer> timer = new Timer;
    timer->setInterval(10);
    int count = 0;
    timer->onTimer = [&](Timer* sender) {
        ++count;
        sender->deleteLater();
        // Replacing the running handler is safe too.
        sender->onTimer = nullptr;
    };
    // QPointer turns null once the event loop has deleted the timer; a count of 1 shows it did not
    // fire again before that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.isNull(); }, vistrel::test::HangMs));
    QTest::qWait(50);
    EXPECT_EQ(count, 1);
}

TEST(Timer, ExceptionFromHandlerIsReportedAndTimerGoesOn) {
    vistrel::test::MessageRecorder recorder;
    Timer timer;
    timer.setInterval(10);
    int count = 0;
    timer.onTimer = [&](Timer*) {
        ++count;
        throw std::runtime_error("Timer failed");
    };
    // Two or more calls prove firing continues after a throw; each throw must produce a recorded
    // message whose caption is the application's display name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count >= 2; }, vistrel::test::HangMs));
    ASSERT_GE(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, "Timer failed");
    EXPECT_EQ(recorder.messages[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(recorder.messages[0].flags, 16u);
}
