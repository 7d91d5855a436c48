// The roster's fields and the labels its values go to: player names and
// numbers by Content/Position/Number, team names, the change flag.
#include "console/core/roster.h"
#include "qstring_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

// Each test gets fresh bindings and a roster whose send callback appends every command to sent.
// bindings is declared before roster because members are built in declaration order and the roster
// is constructed from it.
struct RosterFixture : ::testing::Test {
    DesignBindings bindings;
    QStringList sent;
    Roster roster{bindings, [this](const QString& c) { sent << c; }};

    // Writes one table entry as {changeEvent, content, position, number} and raises MaxLabelIndex
    // to cover the label, never lowering it: bind(5, …) then bind(3, …) leaves it at 5. The tests
    // call it after the roster exists and expect the roster to see the new entry.
    void bind(int label, int content, int position, int number, int changeEvent = 0) {
        bindings.DesignLabelTable[size_t(label)] = {changeEvent, content, position, number};
        bindings.MaxLabelIndex = std::max(bindings.MaxLabelIndex, label);
    }
};

} // namespace

// A new roster holds the default texts: team names Home and Guest, each row's number equal to its
// row, and empty player names. Object names join team, kind, E and row, as in GuestNrE7.
TEST_F(RosterFixture, StartsWithTheFormsTexts) {
    EXPECT_EQ(roster.teamName(Team::Home), "Home");
    EXPECT_EQ(roster.teamName(Team::Guest), "Guest");
    for (int row = 1; row <= RosterRows; ++row) {
        EXPECT_EQ(roster.number(Team::Home, row), QString::number(row));
        EXPECT_EQ(roster.number(Team::Guest, row), QString::number(row));
        EXPECT_TRUE(roster.name(Team::Guest, row).isEmpty());
    }
    EXPECT_FALSE(roster.DataChanged);
    EXPECT_EQ(RosterField::number(Team::Guest, 7).objectName(), "GuestNrE7");
    EXPECT_EQ(RosterField::name(Team::Home, 18).objectName(), "HomeNameE18");
    EXPECT_EQ(RosterField::teamName(Team::Guest).objectName(), "NameTeamGuestE");
}

TEST_F(RosterFixture, PlayerLabelsFollowContentPositionAndNumber) {
    roster.setText(RosterField::name(Team::Home, 18), "Miller");
    roster.setText(RosterField::name(Team::Guest, 1), "Doe");
    roster.setText(RosterField::number(Team::Home, 1), "7");
    sent.clear();
    struct Case {
        int content, position, number;
        QString expected; // empty: nothing is sent
    };
    // Position 6 is the home side and 7 the guest side, and Number is the row minus one, so 17
    // reaches row 18. Contents 4 to 7 carry player names and 86 player numbers. For example,
    // 86/7/17 sends guest row 18's number, still its default 18.
    const std::vector<Case> cases = {
        {5, 6, 17, "Label 0 Text Miller"}, // Number 17 names row 18
        {4, 7, 0, "Label 0 Text Doe"},
        {6, 7, 0, "Label 0 Text Doe"},
        {7, 6, 0, "Label 0 Text "}, // an empty name empties the label
        {5, 6, 18, ""},             // no row 19
        {5, 6, -1, ""},
        {5, 5, 0, ""},              // neither side
        {5, 8, 17, ""},
        {86, 6, 0, "Label 0 Text 7"},
        {86, 7, 17, "Label 0 Text 18"},
        {86, 5, 0, ""},
        {86, 8, 0, ""},
        {8, 6, 0, ""}, // not a roster content
        {85, 6, 0, ""}, // team names are not player values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.content << "/" << c.position << "/" << c.number);
        bind(0, c.content, c.position, c.number);
        sent.clear();
        // Only a home name changed, yet the handler sends every bound player value, which is why
        // the guest name Doe comes out too.
        roster.HomeNameEChange();
        EXPECT_EQ(sent, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
}

// A team name binding (content 85) goes by Position alone: label 3 with Number 40 still gets the
// home name and position 8 gets nothing. A guest change resends the home label as well.
TEST_F(RosterFixture, TeamNamesGoToBothTeamsLabelsWhicheverChanged) {
    bind(3, 85, 6, 40);
    bind(5, 85, 7, 0, 1); // ChangeEvent is not looked at here
    bind(6, 85, 8, 0);
    roster.setText(RosterField::teamName(Team::Guest), "Tigers");
    EXPECT_EQ(sent, (QStringList{"Label 3 Text Home", "Label 5 Text Tigers"}));
    EXPECT_TRUE(roster.DataChanged);
}

TEST_F(RosterFixture, ChangeRunsTheHandlerOnlyWhenTheTextChanges) {
    bind(1, 5, 6, 0);
    std::vector<std::pair<QString, QString>> mirrored;
    roster.fieldChanged = [&](const RosterField& f, const QString& t) { mirrored.emplace_back(f.objectName(), t); };

    // Row 3's number already is 3, so setText reports no change, sends nothing and leaves
    // DataChanged false.
    EXPECT_FALSE(roster.setText(RosterField::number(Team::Home, 3), "3"));
    EXPECT_FALSE(roster.DataChanged);
    EXPECT_TRUE(sent.isEmpty());

    EXPECT_TRUE(roster.setText(RosterField::name(Team::Home, 1), "A"));
    EXPECT_TRUE(roster.DataChanged);
    EXPECT_EQ(sent, QStringList{"Label 1 Text A"});
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0].first, "HomeNameE1");

    // Rows outside 1 to 18 are refused and nothing is stored for them.
    EXPECT_FALSE(roster.setText(RosterField::name(Team::Home, 0), "x"));
    EXPECT_FALSE(roster.setText(RosterField::name(Team::Home, 19), "x"));
    EXPECT_TRUE(roster.name(Team::Home, 19).isEmpty());
}

TEST_F(RosterFixture, AnEditHoldsAtMostItsMaximumLength) {
    const QString huge(RosterFieldMaxLength + 100, u'x');
    roster.setText(RosterField::name(Team::Guest, 2), huge);
    // The text is cut to RosterFieldMaxLength before it is compared, so repeating the long text
    // counts as no change.
    EXPECT_EQ(roster.name(Team::Guest, 2).size(), RosterFieldMaxLength);
    EXPECT_FALSE(roster.setText(RosterField::name(Team::Guest, 2), huge)); // the same text once cut
}

TEST_F(RosterFixture, SendNamesToLabelsSkipsTimedLabelsAndMarksNoChange) {
    bind(0, 85, 6, 0);
    bind(1, 85, 7, 0, 1);
    bind(2, 4, 7, 1);
    bind(3, 86, 6, 17, 2);
    bind(4, 86, 6, 17);
    bind(5, 55, 6, 0);
    roster.SendNamesToLabels();
    // Labels 1 and 3 have a nonzero change event and are skipped. Label 2 gets guest row 2's empty
    // name, label 4 gets home row 18's number, and content 55 sends nothing.
    EXPECT_EQ(sent, (QStringList{"Label 0 Text Home", "Label 2 Text ", "Label 4 Text 18"}));
    EXPECT_FALSE(roster.DataChanged);
}

TEST_F(RosterFixture, LabelsAboveMaxLabelIndexGetNothing) {
    bind(10, 85, 6, 0);
    // Label 10 now lies above MaxLabelIndex 9, so none of the three senders reach it.
    bindings.MaxLabelIndex = 9;
    roster.NameTeamChange();
    roster.HomeNameEChange();
    roster.SendNamesToLabels();
    EXPECT_TRUE(sent.isEmpty());
    bindings.MaxLabelIndex = 100000; // never past the table
    roster.NameTeamChange();
    EXPECT_EQ(sent, QStringList{"Label 10 Text Home"});
}

TEST_F(RosterFixture, FileOrderHasTheSeventyFourFields) {
    const auto& order = Roster::fileOrder();
    // The order is the two team names, then each home row's number before its name, then the guest
    // rows likewise: 2 + 18 × 2 × 2 = 74. Home rows sit at 2 to 37 and guest rows at 38 to 73.
    ASSERT_EQ(order.size(), 74u);
    EXPECT_EQ(order[0], RosterField::teamName(Team::Home));
    EXPECT_EQ(order[1], RosterField::teamName(Team::Guest));
    EXPECT_EQ(order[2], RosterField::number(Team::Home, 1));
    EXPECT_EQ(order[3], RosterField::name(Team::Home, 1));
    EXPECT_EQ(order[37], RosterField::name(Team::Home, 18));
    EXPECT_EQ(order[38], RosterField::number(Team::Guest, 1));
    EXPECT_EQ(order[73], RosterField::name(Team::Guest, 18));
}

// A roster kept while the form's run is built again: its texts go into a new
// roster, whose edits follow, without a send or a change mark.
TEST_F(RosterFixture, KeptTextsComeBackWithoutASendOrAChangeMark) {
    roster.setText(RosterField::teamName(Team::Home), "Lions");
    roster.setText(RosterField::number(Team::Guest, 18), "99");
    roster.setText(RosterField::name(Team::Home, 3), "Miller");
    const std::vector<QString> kept = roster.texts();
    ASSERT_EQ(kept.size(), Roster::fileOrder().size());

    bind(1, 85, 6, 0);
    Roster rebuilt{bindings, [this](const QString& c) { sent << c; }};
    QStringList edits;
    rebuilt.fieldChanged = [&](const RosterField& f, const QString& t) { edits << f.objectName() + '=' + t; };
    sent.clear();
    // fieldChanged fires only for texts that differ from the new roster's defaults, and in file
    // order; the guest row 18 number 99 differs from its default 18. Label 1 is bound to the home
    // team name, yet nothing is sent.
    rebuilt.takeTexts(kept);
    EXPECT_EQ(rebuilt.texts(), kept);
    EXPECT_EQ(edits, (QStringList{"NameTeamHomeE=Lions", "HomeNameE3=Miller", "GuestNrE18=99"}));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(rebuilt.DataChanged);
}
