// Foul entry from the keyboard: which keys, which side, the dialog's list
// with the rows its items stand for, and what OK and Cancel do.
#include "console/core/foul_entry.h"
#include "qstring_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

// The show function counts how often the dialog opens and lets operatorDoes act on it; 1 stands
// for OK and 2 for Cancel, and by default the operator presses OK without changing anything.
// MaxTeamFouls is raised to 99 before any test runs.
struct FoulEntryFixture : ::testing::Test {
    DesignBindings bindings;
    Roster roster{bindings, [](const QString&) {}};
    Exclusions ex{roster};
    FoulEntryDialogModel dialog{roster};
    // What the operator does in the dialog; returns 1 (OK) or 2 (Cancel).
    std::function<int(FoulEntryDialogModel&)> operatorDoes = [](FoulEntryDialogModel&) { return 1; };
    int shown = 0;
    FoulKeyEntry entry{ex, dialog, [this](FoulEntryDialogModel& d) {
                           ++shown;
                           return operatorDoes(d);
                       }};

    FoulEntryFixture() { ex.options.MaxTeamFouls = 99; }
    const ExclusionList& running(Team t) const { return ex.team(t).Exclusions; }
    // texts lists the dialog's item texts in list order.
    QStringList texts() const {
        QStringList t;
        for (const auto& item : dialog.items())
            t << item.text;
        return t;
    }
};

} // namespace

TEST(FoulKeys, UpAndKeypadPlusAddDownAndKeypadMinusRemoveShiftMeansGuest) {
    using M = Qt::KeyboardModifiers;
    struct Case {
        int key;
        M modifiers;
        std::optional<FoulKey> expected;
    };
    // Up and Down count with or without the keypad flag, + and - only with it, and Shift turns the
    // side to Guest; any other key gives no foul key.
    const std::vector<Case> cases = {
        {Qt::Key_Up, {}, FoulKey{StepDirection::Up, Team::Home}},
        {Qt::Key_Up, Qt::KeypadModifier, FoulKey{StepDirection::Up, Team::Home}},
        {Qt::Key_Up, Qt::ShiftModifier, FoulKey{StepDirection::Up, Team::Guest}},
        {Qt::Key_Down, {}, FoulKey{StepDirection::Down, Team::Home}},
        {Qt::Key_Down, Qt::ShiftModifier | Qt::KeypadModifier, FoulKey{StepDirection::Down, Team::Guest}},
        {Qt::Key_Plus, Qt::KeypadModifier, FoulKey{StepDirection::Up, Team::Home}},
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, FoulKey{StepDirection::Up, Team::Guest}},
        {Qt::Key_Minus, Qt::KeypadModifier, FoulKey{StepDirection::Down, Team::Home}},
        {Qt::Key_Plus, {}, std::nullopt}, // the main keyboard's + and - are no foul keys
        {Qt::Key_Minus, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Left, {}, std::nullopt},
        {Qt::Key_Shift, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_PageUp, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(foulKeyOf(c.key, c.modifiers), c.expected) << c.key << " " << c.modifiers.toInt();
}

TEST_F(FoulEntryFixture, TheListCarriesTheRowOfEveryItem) {
    // The home side has 18 rows; an item pairs its text with the row it stands for, here index 6
    // with row 7, and the first item starts selected, so the chosen row is 1.
    dialog.prepare(Team::Home, FoulKind::Min4);
    ASSERT_EQ(dialog.items().size(), 18);
    EXPECT_EQ(dialog.items()[6], (FoulEntryDialogModel::Item{"7", 7}));
    EXPECT_EQ(dialog.selected(), 0);
    EXPECT_EQ(dialog.chosenRow(), 1);
    EXPECT_EQ(dialog.kind, FoulKind::Min4);

    // Switching the side refills the list with that side's rows 1..13.
    roster.setText(RosterField::number(Team::Guest, 1), "4");
    std::vector<Team> sides;
    dialog.sideChanged = [&](Team t) { sides.push_back(t); };
    dialog.setSide(Team::Guest);
    EXPECT_EQ(dialog.items().size(), 13);
    EXPECT_EQ(dialog.items()[0], (FoulEntryDialogModel::Item{"4", 1}));
    EXPECT_EQ(dialog.selected(), 0);
    dialog.setSide(Team::Guest); // no change: the list stays
    EXPECT_EQ(sides, std::vector<Team>{Team::Guest});

    // The caller's preparation for the other side: the side's refill, then
    // its 18 rows appended.
    dialog.prepare(Team::Home, FoulKind::Sec20);
    EXPECT_EQ(dialog.items().size(), 13 + 18);
    EXPECT_EQ(dialog.chosenRow(), 1);
    // On the side it already shows, prepare fills in only that side's 18 rows.
    dialog.prepare(Team::Home, FoulKind::Sec20);
    EXPECT_EQ(dialog.items().size(), 18);
    // An index past the last item names no row, so chosenRow is 0.
    dialog.select(40);
    EXPECT_EQ(dialog.chosenRow(), 0);
}

TEST_F(FoulEntryFixture, DuplicateOrEmptyNumbersStillNameTheChosenPlayer) {
    // Rows 1 and 2 both carry "7" and all others are empty, so the text cannot tell them apart;
    // the entry takes the row the selected item carries.
    for (int row = 1; row <= RosterRows; ++row)
        roster.setText(RosterField::number(Team::Home, row), row <= 2 ? "7" : "");
    operatorDoes = [](FoulEntryDialogModel& d) {
        d.select(1); // the second "7"
        return 1;
    };
    // true means the key was taken as a foul key.
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Up, {}, true));
    ASSERT_EQ(running(Team::Home).count(), 1);
    EXPECT_EQ(running(Team::Home).at(0).Player, 2);

    operatorDoes = [](FoulEntryDialogModel& d) {
        d.select(10); // an empty number text
        return 1;
    };
    // Index 10 with an empty text still names row 11.
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Up, {}, true));
    EXPECT_EQ(running(Team::Home).at(1).Player, 11);
}

TEST_F(FoulEntryFixture, OkAppliesTheDialogsSideAndKindOnce) {
    roster.setText(RosterField::number(Team::Guest, 3), "9");
    // Shift opens the dialog on the guest side, its list holding 13 + 18 items as in a preparation
    // from the other side; index 2 names guest row 3.
    operatorDoes = [&](FoulEntryDialogModel& d) {
        EXPECT_EQ(d.side(), Team::Guest); // Shift
        EXPECT_EQ(texts().size(), 13 + 18);
        d.kind = FoulKind::Min4;
        d.select(2);
        for (int i = 0; i < 50; ++i) // the game clock runs while the dialog is open
            ex.FoulTimerTimer(1000, true);
        return 1;
    };
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Up, Qt::ShiftModifier, true));
    ASSERT_EQ(running(Team::Guest).count(), 1);
    // Fifty ticks of 1000 while the dialog was open are taken from the four minutes at OK, which
    // the caption shows as 3:55; the open time is then cleared.
    EXPECT_EQ(running(Team::Guest).at(0), (ExclusionEntry{1, 3, Exclusion4minTime - 50000}));
    EXPECT_EQ(ex.captions(Team::Guest).Nr1, "9");
    EXPECT_EQ(ex.captions(Team::Guest).Time1, "3:55");
    EXPECT_EQ(ex.FoulDialogTime, 0);
    EXPECT_EQ(ex.foulKind(), FoulKind::Sec20); // falls back after the 4-minute one

    // The time counted once: a later click starts with the full time, even
    // when the clock stopped while the dialog was open.
    ex.FoulUDClick(Team::Home, 5, StepDirection::Up);
    EXPECT_EQ(running(Team::Home).at(0).Remaining, Exclusion20sTime);
}

TEST_F(FoulEntryFixture, TheOperatorMaySwitchTheSideInTheDialog) {
    // The side switched inside the dialog wins over the key's side, so index 4 names guest row 5
    // and home gets nothing.
    operatorDoes = [](FoulEntryDialogModel& d) {
        d.setSide(Team::Guest);
        d.select(4);
        return 1;
    };
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Plus, Qt::KeypadModifier, true));
    EXPECT_TRUE(running(Team::Home).isEmpty());
    ASSERT_EQ(running(Team::Guest).count(), 1);
    EXPECT_EQ(running(Team::Guest).at(0).Player, 5);
}

TEST_F(FoulEntryFixture, CancelChangesNothingAndDropsTheOpenTime) {
    ex.setFoulKind(FoulKind::Min4);
    // Cancel drops the dialog's own kind change: the form keeps Min4, nothing is added, and the 30
    // ticks counted while open are discarded.
    operatorDoes = [&](FoulEntryDialogModel& d) {
        EXPECT_EQ(d.kind, FoulKind::Min4); // the dialog starts with the form's choice
        d.kind = FoulKind::Sec20;
        for (int i = 0; i < 30; ++i)
            ex.FoulTimerTimer(1000, true);
        return 2;
    };
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Up, {}, true));
    EXPECT_TRUE(running(Team::Home).isEmpty());
    EXPECT_EQ(ex.FoulDialogTime, 0);
    EXPECT_EQ(ex.foulKind(), FoulKind::Min4);
}

TEST_F(FoulEntryFixture, DownRemovesTheChosenPlayersLatestExclusion) {
    // Two clicks on home row 1: one runs and one waits in the queue.
    ex.FoulUDClick(Team::Home, 1, StepDirection::Up);
    ex.FoulUDClick(Team::Home, 1, StepDirection::Up);
    // The selection stays at index 0, row 1, and one tick passes while the dialog is open.
    operatorDoes = [&](FoulEntryDialogModel&) {
        ex.FoulTimerTimer(1000, true);
        return 1;
    };
    // The queued exclusion, the later one, goes first and the open time is dropped as well; a
    // second Down then removes the running one.
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Minus, Qt::KeypadModifier, true));
    EXPECT_EQ(ex.team(Team::Home).Queue.count(), 0);
    EXPECT_EQ(running(Team::Home).count(), 1);
    EXPECT_EQ(ex.FoulDialogTime, 0);
    EXPECT_TRUE(entry.keyPressed(Qt::Key_Down, {}, true));
    EXPECT_TRUE(running(Team::Home).isEmpty());
}

TEST_F(FoulEntryFixture, OtherKeysAndOtherPagesAreNotHandled) {
    // Not handled when the third argument is false, for a letter, or for the main keyboard's +;
    // the dialog never opens.
    EXPECT_FALSE(entry.keyPressed(Qt::Key_Up, {}, false));
    EXPECT_FALSE(entry.keyPressed(Qt::Key_A, {}, true));
    EXPECT_FALSE(entry.keyPressed(Qt::Key_Plus, {}, true));
    EXPECT_EQ(shown, 0);
}
