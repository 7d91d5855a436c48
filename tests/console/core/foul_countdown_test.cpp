// The count-down's clock: each step counts the game time that really passed,
// so a penalty lasts its time of running game clock however the timer ticks.
#include "console/core/foul_countdown.h"
#include "qstring_print.h"

#include <QStringList>

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

constexpr qint64 Ms = 1000000; // nanoseconds

struct CountdownFixture : ::testing::Test {
    DesignBindings bindings;
    Roster roster{bindings, [](const QString&) {}};
    Exclusions ex{roster};
    qint64 now = 5 * Ms;
    FoulCountdown countdown{ex, [this] { return now; }};
    std::vector<bool> timer;
    bool dialog = false;

    CountdownFixture() {
        countdown.enableTimer = [this](bool on) { timer.push_back(on); };
        countdown.dialogVisible = [this] { return dialog; };
        ex.options.MaxTeamFouls = 999;
    }
    int remaining(int place = 0) const { return ex.team(Team::Home).Exclusions.at(place).Remaining; }
};

} // namespace

TEST_F(CountdownFixture, StepsCountTheTimeThatPassed) {
    ex.FoulUDClick(Team::Home, 1, StepDirection::Up);
    countdown.start();
    EXPECT_EQ(timer, std::vector<bool>{true});
    EXPECT_EQ(remaining(), Exclusion20sTime); // the start counts nothing yet
    now += 100 * Ms;
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime - 1000);
    now += 137 * Ms + 50000; // a late tick, and a part of a unit that is carried
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime - 2370);
    now += 50000;
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime - 2371);
    now += 42 * Ms;
    countdown.stop(); // the time since the last tick counts too
    EXPECT_EQ(timer, (std::vector<bool>{true, false}));
    EXPECT_EQ(remaining(), Exclusion20sTime - 2791);
    now += 5000 * Ms; // the game clock stands: a second stop counts nothing
    countdown.stop();
    EXPECT_EQ(remaining(), Exclusion20sTime - 2791);
    countdown.start();
    EXPECT_EQ(remaining(), Exclusion20sTime - 2791);
}

// The clock's start takes one step at once, before the timer runs: that
// step counts 0.1 s; the timer's steps then measure from the start.
TEST_F(CountdownFixture, AStepBeforeTheTimerRunsCountsATenthOfASecond) {
    ex.FoulUDClick(Team::Home, 1, StepDirection::Up);
    dialog = true;
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime - 1000);
    EXPECT_EQ(ex.FoulDialogTime, 1000);
    EXPECT_TRUE(timer.empty());
    now += 3000 * Ms; // the game clock stood: the start measures from now
    countdown.start();
    EXPECT_EQ(remaining(), Exclusion20sTime - 1000);
    now += 100 * Ms;
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime - 2000);
    now += 250 * Ms;
    countdown.stop();
    EXPECT_EQ(remaining(), Exclusion20sTime - 4500);
}

TEST_F(CountdownFixture, TheDialogsOpenTimeIsMeasuredTheSameWay) {
    countdown.start();
    dialog = true;
    for (int i = 0; i < 10; ++i) {
        now += 120 * Ms;
        countdown.FoulTimerTimer();
    }
    EXPECT_EQ(ex.FoulDialogTime, 12000);
}

TEST_F(CountdownFixture, ABackwardClockCountsNothing) {
    ex.FoulUDClick(Team::Home, 1, StepDirection::Up);
    countdown.start();
    now -= 1000 * Ms;
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime);
    now += 100 * Ms;
    countdown.FoulTimerTimer();
    EXPECT_EQ(remaining(), Exclusion20sTime - 1000);
}

// Two minutes of a match: the clock starts and stops, every tick of the
// timer comes up to 8 ms late (so 200 ticks take up to 21.6 s), exclusions
// come at odd moments. Every 20 s exclusion ends within 100 ms after 20 s of running
// game clock.
TEST_F(CountdownFixture, ATwentySecondExclusionEndsWithinATenthOfASecond) {
    QRandomGenerator rng(2024);
    qint64 gameTime = 0; // running game clock, ns
    struct Penalty {
        int row;
        qint64 startGame;
        qint64 endGame = -1;
    };
    std::vector<Penalty> penalties;
    int nextRow = 1;
    bool clockRuns = false;
    qint64 nextTick = 0, nextToggle = 0, nextFoul = 3000 * Ms;
    const qint64 end = 120000 * Ms;
    qint64 t = 0;
    const auto advanceTo = [&](qint64 target) {
        if (clockRuns)
            gameTime += target - t;
        now += target - t;
        t = target;
    };
    const auto checkEnded = [&] {
        for (Penalty& p : penalties)
            if (p.endGame < 0 && ex.team(Team::Home).Exclusions.indexOfPlayer(p.row) < 0)
                p.endGame = gameTime;
    };
    while (t < end) {
        const qint64 next = std::min({nextTick, nextToggle, nextFoul});
        advanceTo(next);
        if (next == nextToggle) {
            clockRuns = !clockRuns;
            if (clockRuns) {
                countdown.start();
                nextTick = t + 100 * Ms + qint64(rng.bounded(9)) * Ms;
            } else {
                countdown.stop();
            }
            checkEnded();
            nextToggle = t + (clockRuns ? 15000 : 3000) * Ms + qint64(rng.bounded(5000)) * Ms;
        } else if (next == nextTick) {
            if (clockRuns) {
                countdown.FoulTimerTimer();
                checkEnded();
                nextTick = t + 100 * Ms + qint64(rng.bounded(9)) * Ms;
            } else {
                nextTick = end + 1;
            }
        } else if (!clockRuns) {
            nextFoul = t + 500 * Ms; // fouls come during play here
        } else {
            if (nextRow <= RosterRows) {
                ex.FoulUDClick(Team::Home, nextRow, StepDirection::Up);
                penalties.push_back({nextRow++, gameTime});
            }
            nextFoul = t + qint64(4000 + rng.bounded(3000)) * Ms;
        }
        if (!clockRuns && nextTick <= t)
            nextTick = end + 1;
        if (clockRuns && nextTick > end)
            nextTick = t + 100 * Ms;
    }
    int finished = 0;
    for (const Penalty& p : penalties) {
        if (p.endGame < 0)
            continue;
        ++finished;
        const qint64 served = p.endGame - p.startGame;
        EXPECT_GE(served, 20000 * Ms) << "row " << p.row;
        EXPECT_LE(served, 20108 * Ms) << "row " << p.row << " served " << served / Ms << " ms";
    }
    EXPECT_GE(finished, 8);
}

// A language reload builds the count-down and the lists anew: taken over,
// a running count-down goes on, and the time the rebuild took counts as the
// game time it was; a stopped one stays stopped.
TEST_F(CountdownFixture, ARebuiltCountDownGoesOnWhereTheOldOneWas) {
    ex.FoulUDClick(Team::Home, 1, StepDirection::Up);
    ex.FoulUDClick(Team::Home, 2, StepDirection::Up);
    countdown.start();
    now += 300 * Ms;
    countdown.FoulTimerTimer();
    now += 40 * Ms; // part of the next tick, then the rebuild
    const Exclusions::Kept keptLists = ex.kept();
    const FoulCountdown::Kept kept = countdown.kept();

    Exclusions rebuilt{roster};
    rebuilt.options.MaxTeamFouls = 999;
    FoulCountdown again{rebuilt, [this] { return now; }};
    std::vector<bool> timer2;
    again.enableTimer = [&](bool on) { timer2.push_back(on); };
    rebuilt.resume(keptLists);
    again.resume(kept);
    EXPECT_EQ(timer2, std::vector<bool>{true});
    EXPECT_TRUE(again.running());
    ASSERT_EQ(rebuilt.team(Team::Home).Exclusions.count(), 2);
    now += 500 * Ms;
    again.FoulTimerTimer();
    EXPECT_EQ(rebuilt.team(Team::Home).Exclusions.at(0).Remaining, Exclusion20sTime - 8400);
    EXPECT_EQ(rebuilt.team(Team::Home).Exclusions.at(1).Remaining, Exclusion20sTime - 8400);

    FoulCountdown stopped{rebuilt, [this] { return now; }};
    std::vector<bool> timer3;
    stopped.enableTimer = [&](bool on) { timer3.push_back(on); };
    again.stop();
    stopped.resume(again.kept());
    EXPECT_FALSE(stopped.running());
    EXPECT_TRUE(timer3.empty());
}

// Resuming leaves FoulTimer as the kept count-down had it, whatever this one
// was doing before.
TEST_F(CountdownFixture, ResumingSwitchesTheTimerAsTheKeptCountDownHadIt) {
    struct Case {
        bool running;
        bool keptRunning;
        std::vector<bool> timer; // the switches by the resume
    };
    const Case cases[] = {
        {false, false, {}},
        {false, true, {true}},
        {true, true, {true}},
        {true, false, {false}},
    };
    for (const Case& c : cases) {
        Exclusions lists{roster};
        FoulCountdown resumed{lists, [this] { return now; }};
        std::vector<bool> switches;
        resumed.enableTimer = [&](bool on) { switches.push_back(on); };
        if (c.running)
            resumed.start();
        switches.clear();
        resumed.resume({c.keptRunning, now});
        EXPECT_EQ(switches, c.timer) << c.running << c.keptRunning;
        EXPECT_EQ(resumed.running(), c.keptRunning) << c.running << c.keptRunning;
    }
}
