// Exclusion penalties: additions and removals by the foul up-downs, the
// count-down with expiry and promotion from the queue, clearing, the "D"
// buttons, the team cap, the shown captions and the dialog's open time.
#include "console/core/exclusions.h"
#include "qstring_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

constexpr int Step = 1000; // one 100 ms step in 1/10000 s

// Each test owns a Roster on fresh bindings and an Exclusions on that roster. The three callbacks
// count sends and record the team-foul counts and foul-kind changes that the code reports.
struct ExclusionFixture : ::testing::Test {
    DesignBindings bindings;
    Roster roster{bindings, [](const QString&) {}};
    Exclusions ex{roster};
    int sends = 0;
    std::vector<std::pair<Team, int>> counted;
    std::vector<FoulKind> kinds;

    ExclusionFixture() {
        ex.send = [this] { ++sends; };
        ex.teamFoulsCounted = [this](Team t, int n) { counted.emplace_back(t, n); };
        ex.foulKindChanged = [this](FoulKind k) { kinds.push_back(k); };
        // A cap of 999 keeps the team cap out of the way, except in the test that lowers it.
        ex.options.MaxTeamFouls = 999;
    }
    void up(int row, Team t = Team::Home) { ex.FoulUDClick(t, row, StepDirection::Up); }
    void down(int row, Team t = Team::Home) { ex.FoulUDClick(t, row, StepDirection::Down); }
    // Runs n timer steps with the dialog not shown, so the dialog time never grows here.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            ex.FoulTimerTimer(Step, false);
    }
    const ExclusionList& running(Team t = Team::Home) const { return ex.team(t).Exclusions; }
    const ExclusionList& queue(Team t = Team::Home) const { return ex.team(t).Queue; }
    std::vector<int> players(const ExclusionList& l) const {
        std::vector<int> v;
        for (int i = 0; i < l.count(); ++i)
            v.push_back(l.at(i).Player);
        return v;
    }
    // Builds the expected captions; the second slot defaults to single spaces, the form a blank
    // slot is expected to take.
    PenaltyCaptions shown(QString nr1, QString t1, QString nr2 = " ", QString t2 = " ") const {
        return {nr1, t1, nr2, t2};
    }
};

} // namespace

TEST_F(ExclusionFixture, ATwentySecondExclusionCountsDownAndEnds) {
    // The caption shows row 3's number text, "14", not the row.
    roster.setText(RosterField::number(Team::Home, 3), "14");
    up(3);
    EXPECT_EQ(ex.captions(Team::Home), shown("14", "0:20"));
    EXPECT_EQ(counted.back(), std::make_pair(Team::Home, 1));
    EXPECT_EQ(sends, 1);
    // With 19.9 s left the caption shows 0:19, so the seconds are cut off, not rounded up.
    steps(1);
    EXPECT_EQ(ex.captions(Team::Home), shown("14", "0:19"));
    steps(198);
    // After 199 steps, 0.1 s is left: 0:00 shows and the entry is still running.
    EXPECT_EQ(ex.captions(Team::Home), shown("14", "0:00"));
    EXPECT_EQ(running().count(), 1);
    steps(1); // the 200th step ends it
    EXPECT_EQ(running().count(), 0);
    EXPECT_EQ(ex.captions(Team::Home), PenaltyCaptions{});
    EXPECT_EQ(ex.captions(Team::Guest), PenaltyCaptions{});
}

TEST_F(ExclusionFixture, AFourMinuteExclusionShowsFourMinutesAndTheChoiceFallsBack) {
    // Min4 applies only to the next addition.
    ex.setFoulKind(FoulKind::Min4);
    kinds.clear();
    up(4);
    // The entry fields are Kind, Player and Remaining: kind 1 for four minutes, player row 4.
    EXPECT_EQ(running().at(0), (ExclusionEntry{1, 4, Exclusion4minTime}));
    EXPECT_EQ(ex.captions(Team::Home).Time1, "4:00");
    EXPECT_EQ(ex.foulKind(), FoulKind::Sec20);
    EXPECT_EQ(kinds, std::vector<FoulKind>{FoulKind::Sec20});
    steps(1);
    EXPECT_EQ(ex.captions(Team::Home).Time1, "3:59");
}

TEST_F(ExclusionFixture, ASecondFoulWaitsInTheQueueAndStartsWhenTheFirstEnds) {
    up(3);
    steps(50);
    counted.clear();
    const int sendsBefore = sends;
    // A second foul for a player who is already running goes to the queue at full length; after 50
    // steps the first has 15 s left.
    up(3);
    EXPECT_EQ(running().count(), 1);
    ASSERT_EQ(queue().count(), 1);
    EXPECT_EQ(queue().at(0).Remaining, Exclusion20sTime);
    EXPECT_TRUE(counted.empty()); // the team-foul caption keeps its value
    EXPECT_EQ(sends, sendsBefore + 1);
    EXPECT_EQ(ex.captions(Team::Home).Time1, "0:15");

    // 50 + 149 = 199 steps, so the first entry has 0.1 s left.
    steps(149);
    EXPECT_EQ(queue().count(), 1); // the queue does not count down
    EXPECT_EQ(queue().at(0).Remaining, Exclusion20sTime);
    steps(1); // the first ends, the second starts on the same step
    EXPECT_EQ(queue().count(), 0);
    ASSERT_EQ(running().count(), 1);
    EXPECT_EQ(ex.captions(Team::Home), shown("3", "0:20"));
}

TEST_F(ExclusionFixture, TwoEndingOnTheSameStepLeaveOneStepApart) {
    up(1);
    up(2);
    // Both started together, so both reach zero on step 200.
    steps(199);
    steps(1);
    // Only one entry ends per step: player 1 goes, while player 2 stays at 0:00 and ends on the
    // next step.
    EXPECT_EQ(players(running()), std::vector<int>{2});
    EXPECT_EQ(ex.captions(Team::Home), shown("2", "0:00"));
    steps(1);
    EXPECT_EQ(running().count(), 0);
}

TEST_F(ExclusionFixture, TheTeamCapDropsTheNewestRunningExclusion) {
    // With a cap of 2, the third, newest exclusion is dropped, leaving players 1 and 2 and a count
    // of 2.
    ex.options.MaxTeamFouls = 2;
    up(1);
    up(2);
    up(3);
    EXPECT_EQ(players(running()), (std::vector<int>{1, 2}));
    EXPECT_EQ(counted.back(), std::make_pair(Team::Home, 2));
    EXPECT_EQ(ex.captions(Team::Home), shown("1", "0:20", "2", "0:20"));
}

TEST_F(ExclusionFixture, DownRemovesTheQueuedOneFirstThenTheRunningOne) {
    up(5);
    // After 30 steps player 5 has 17 s left; the second up queues a full 20 s.
    steps(30);
    up(5);
    down(5);
    EXPECT_EQ(queue().count(), 0);
    ASSERT_EQ(running().count(), 1);
    EXPECT_EQ(running().at(0).Remaining, Exclusion20sTime - 30 * Step); // keeps counting
    down(5);
    EXPECT_EQ(running().count(), 0);
    EXPECT_EQ(ex.captions(Team::Home), PenaltyCaptions{});

    counted.clear();
    // Row 6 has nothing to remove, yet the team-foul count is still reported, as 0.
    down(6); // nothing to remove: only the team-foul caption is refreshed
    EXPECT_EQ(counted, (std::vector<std::pair<Team, int>>{{Team::Home, 0}}));
}

TEST_F(ExclusionFixture, OnlyFourMinuteExclusionsShowWhenTwentySecondOnesAreHidden) {
    up(1);
    up(2);
    // Hiding takes both the option and the click handler, which redraws the captions.
    ex.options.Display20secFoul = false;
    ex.Display20secFoulClick();
    EXPECT_EQ(ex.captions(Team::Home), PenaltyCaptions{});
    ex.setFoulKind(FoulKind::Min4);
    up(7);
    EXPECT_EQ(ex.captions(Team::Home), shown("7", "4:00"));
}

TEST_F(ExclusionFixture, ClearingKeepsFourMinuteOnesInOrderUnlessTheyAreDeletedToo) {
    // Leaves 20 s running for players 1 and 3, 4 min running for player 2, 4 min queued for player
    // 2 and 20 s queued for player 3.
    auto fill = [&] {
        ex.reset();
        up(1);
        ex.setFoulKind(FoulKind::Min4);
        up(2);
        up(3);
        ex.setFoulKind(FoulKind::Min4);
        up(2); // queued 4 min
        up(3); // queued 20 s
    };
    fill();
    ex.ClearExclusions(Team::Home);
    // Without Delete4minFoulAutomatic, only the 4 min entries, running and queued, survive the
    // clear.
    EXPECT_EQ(players(running()), (std::vector<int>{2}));
    EXPECT_EQ(players(queue()), (std::vector<int>{2}));
    EXPECT_EQ(queue().at(0).Kind, 1);

    fill();
    ex.options.Delete4minFoulAutomatic = true;
    const int sendsBefore = sends;
    ex.ClearExclusions(Team::Home);
    EXPECT_TRUE(running().isEmpty());
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_EQ(sends, sendsBefore); // clearing alone neither shows nor sends
    // DelAllFoulsClick clears and then sends once.
    ex.DelAllFoulsClick(Team::Home);
    EXPECT_EQ(sends, sendsBefore + 1);
}

TEST_F(ExclusionFixture, RemovingARunningExclusionStartsThePlayersQueuedOne) {
    struct Case {
        const char* name;
        std::function<void(ExclusionFixture&)> remove;
    };
    const std::vector<Case> cases = {
        {"clearing", [](ExclusionFixture& f) { f.ex.DelAllFoulsClick(Team::Home); }},
        {"D button", [](ExclusionFixture& f) { f.ex.DeleteFoulsPlayerClick(Team::Home, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals run on the same fixture, hence the reset for each case.
        ex.reset();
        up(4);          // running 20 s
        ex.setFoulKind(FoulKind::Min4);
        up(4);          // queued 4 min
        up(9);          // another player's 20 s
        c.remove(*this);
        ASSERT_EQ(queue().count(), 0);
        ASSERT_GE(running().count(), 1);
        // The promoted 4 min entry is appended after player 9's running one.
        const ExclusionEntry last = running().at(running().count() - 1);
        EXPECT_EQ(last, (ExclusionEntry{1, 4, Exclusion4minTime}));
        steps(1);
        EXPECT_EQ(running().at(running().count() - 1).Remaining, Exclusion4minTime - Step); // it counts down
    }
}

TEST_F(ExclusionFixture, TheDButtonRemovesOnlyWhatMayBeDeleted) {
    ex.setFoulKind(FoulKind::Min4);
    up(6);      // running 4 min
    up(6);      // queued 20 s
    // After 10 steps the time is 4 min minus 1 s, shown as 3:59.
    steps(10);
    // Without the option, the D button removes only the queued 20 s entry.
    ex.DeleteFoulsPlayerClick(Team::Home, 6);
    EXPECT_EQ(queue().count(), 0);
    ASSERT_EQ(running().count(), 1);
    EXPECT_EQ(running().at(0).Remaining, Exclusion4minTime - 10 * Step);
    EXPECT_EQ(ex.captions(Team::Home).Time1, "3:59");

    ex.options.Delete4minFoulAutomatic = true;
    ex.DeleteFoulsPlayerClick(Team::Home, 6);
    EXPECT_TRUE(running().isEmpty());
}

TEST_F(ExclusionFixture, TheDialogTimeShortensTheNextExclusionButNeverBelowZero) {
    // 5 s of dialog time is taken off the next exclusion, so 20 s becomes 0:15.
    ex.FoulDialogTime = 50 * Step;
    up(3);
    EXPECT_EQ(ex.captions(Team::Home).Time1, "0:15");

    // Dialog times of 20 s, 25 s and far beyond each clamp the remaining time to 0, and such an
    // entry ends on the next step.
    for (int dialog : {200000, 250000, 2400000 * 10}) {
        SCOPED_TRACE(dialog);
        ex.reset();
        ex.FoulDialogTime = dialog;
        up(3);
        EXPECT_EQ(running().at(0).Remaining, 0);
        EXPECT_EQ(ex.captions(Team::Home).Time1, "0:00"); // never a negative time
        steps(1);
        EXPECT_TRUE(running().isEmpty());
    }
}

TEST_F(ExclusionFixture, TheDialogTimeGrowsOnlyWhileTheDialogIsShown) {
    for (int i = 0; i < 30; ++i)
        ex.FoulTimerTimer(Step, true);
    EXPECT_EQ(ex.FoulDialogTime, 30 * Step);
    // The step length passed is added as it is, not rounded to a whole step.
    ex.FoulTimerTimer(1370, true); // steps count the time that passed
    EXPECT_EQ(ex.FoulDialogTime, 30 * Step + 1370);
    // takeFoulDialogTime hands back the sum and resets it to 0.
    EXPECT_EQ(ex.takeFoulDialogTime(), 30 * Step + 1370);
    EXPECT_EQ(ex.FoulDialogTime, 0);
    ex.FoulTimerTimer(Step, true);
    // A step with the dialog hidden resets the time, dropping the Step gathered on the line
    // before.
    ex.FoulTimerTimer(Step, false);
    EXPECT_EQ(ex.FoulDialogTime, 0);
}

TEST_F(ExclusionFixture, ListsNeverHoldMoreThanThirtyTwo) {
    // Rows 1 to 18 in turn: the first 18 run and the 22 repeats queue.
    for (int n = 0; n < 40; ++n)
        up(n % 18 + 1);
    EXPECT_EQ(running().count(), 18);
    EXPECT_EQ(queue().count(), 22);
    for (int n = 0; n < 40; ++n)
        up(1);
    EXPECT_EQ(queue().count(), ExclusionPlaces);
    // Rows outside the roster still count down safely and show a blank number.
    for (int row : {0, 19, 40, -3, 99, 1000, 77, 55, 31, 32, 33, 34, 35, 36, 37})
        up(row);
    EXPECT_EQ(running().count(), ExclusionPlaces);
    ex.HomeTeamFoulTotal = 65; // the main game packet's totals never touch the lists
    // 600 steps (60 s) of expiry and promotion must keep both lists within ExclusionPlaces.
    steps(600);
    EXPECT_LE(running().count(), ExclusionPlaces);
    EXPECT_LE(queue().count(), ExclusionPlaces);
    EXPECT_EQ(ex.HomeTeamFoulTotal, 65);

    ex.reset();
    // Row 0 has no roster number, so the number in the caption is blank.
    up(0);
    EXPECT_EQ(ex.captions(Team::Home), shown(" ", "0:20"));
}

TEST_F(ExclusionFixture, TheTeamsAreKeptApart) {
    // Guest row 1 and home row 2.
    up(1, Team::Guest);
    up(2);
    EXPECT_EQ(players(running(Team::Guest)), std::vector<int>{1});
    EXPECT_EQ(players(running(Team::Home)), std::vector<int>{2});
    ex.DelAllFoulsClick(Team::Guest);
    EXPECT_TRUE(running(Team::Guest).isEmpty());
    EXPECT_EQ(running(Team::Home).count(), 1);
}

TEST(ExclusionList, KeepsItsPlacesWithoutGaps) {
    ExclusionList l;
    for (int p = 1; p <= 5; ++p)
        EXPECT_TRUE(l.append({0, p, p}));
    l.removeAt(1);
    // Indices outside the list are ignored.
    l.removeAt(7);
    l.removeAt(-1);
    ASSERT_EQ(l.count(), 4);
    EXPECT_EQ(l.at(1).Player, 3);
    EXPECT_EQ(l.indexOfPlayer(5), 3);
    // The second argument is where the search starts; player 3 sits at index 1, before it.
    EXPECT_EQ(l.indexOfPlayer(3, 2), -1);
    l.truncate(10);
    EXPECT_EQ(l.count(), 4);
    // A negative length empties the list.
    l.truncate(-1);
    EXPECT_TRUE(l.isEmpty());
}
