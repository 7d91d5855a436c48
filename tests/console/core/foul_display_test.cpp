// The foul labels: personal fouls with their warning colours and the blink
// at the maximum, the penalty captions, and which labels receive them.
#include "console/core/foul_display.h"
#include "qstring_print.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <map>

using namespace vistrel::console;

namespace {

// Serves personal fouls from a map keyed by side and row, where a pair never set counts as zero;
// the text is that count in decimal, so each label's text and colour follow one number. max starts
// at 3, which the colour cases build on: 2 is one below it, 3 and 4 are at or above it.
class FakeFouls : public PersonalFoulSource {
public:
    std::map<std::pair<Team, int>, int> fouls;
    int max = 3;
    QString foulText(Team team, int row) const override { return QString::number(foulPosition(team, row)); }
    int foulPosition(Team team, int row) const override {
        const auto it = fouls.find({team, row});
        return it == fouls.end() ? 0 : it->second;
    }
    int maxPersonalFouls() const override { return max; }
};

// Blink timers that only record their state; the test fires them.
class FakeBlinkTimers : public LabelBlink::Timers {
public:
    // Keeps the last on or off switch of each timer by kind and label; on() treats a timer never
    // switched as off, which is what ends runBlink.
    std::map<std::pair<TimerKind, int>, bool> enabled;
    void setBlinkTimer(TimerKind kind, int label, bool on) override { enabled[{kind, label}] = on; }
    bool on(TimerKind kind, int label) const {
        const auto it = enabled.find({kind, label});
        return it != enabled.end() && it->second;
    }
};

// Both LabelBlink and FoulDisplay append their commands to sent, so a test compares the whole
// sequence in the order sent. counts is the blink count per label that LabelBlink reads and
// writes; a test clears it to let a label blink again.
struct FoulDisplayFixture : ::testing::Test {
    DesignBindings bindings;
    QStringList sent;
    Roster roster{bindings, [](const QString&) {}};
    Exclusions ex{roster};
    FakeFouls fouls;
    std::array<int, LabelCount> counts{};
    FakeBlinkTimers timers;
    LabelBlink blink{counts, timers, [this](const QString& c) { sent << c; }};
    FoulDisplay display{bindings, fouls, ex, blink, [this](const QString& c) { sent << c; }};

    // Only the content and position fields are set, the others stay zero; MaxLabelIndex is raised
    // so it reaches the bound label.
    void bind(int label, int content, int position) {
        bindings.DesignLabelTable[size_t(label)] = {0, content, position, 0};
        bindings.MaxLabelIndex = std::max(bindings.MaxLabelIndex, label);
    }
    // Fires whichever blink timer of the label runs, until none does.
    int runBlink(int label) {
        int fired = 0;
        // The cap of 100 firings ends a blink that never stops; the counts the tests expect stay
        // far below it.
        while (fired < 100) {
            // When the label is visible its off timer runs, so that timer is tried first; each
            // firing sends one visibility change and hands over to the other timer, so the count
            // returned equals the changes sent.
            if (timers.on(TimerKind::LabelBlinkOff, label))
                blink.LabelBlinkOffTimerOnTimer(label);
            else if (timers.on(TimerKind::LabelBlinkOn, label))
                blink.LabelBlinkOnTimerOnTimer(label);
            else
                break;
            ++fired;
        }
        return fired;
    }
};

} // namespace

TEST_F(FoulDisplayFixture, ColoursWarnBeforeTheMaximumAndMarkIt) {
    bind(20, 64, 6); // player 3 fouls, home
    struct Case {
        int fouls;
        QStringList expected;
    };
    // 0 and 1 keep the plain colour, 2 gets the warning colour one below the maximum of 3, and 3
    // as well as 4 get the maximum's colour.
    const std::vector<Case> cases = {
        {0, {"Label 20 Text 0", "Label 20 FontColor 16777215"}},
        {1, {"Label 20 Text 1", "Label 20 FontColor 16777215"}},
        {2, {"Label 20 Text 2", "Label 20 FontColor 65535"}},
        {3, {"Label 20 Text 3", "Label 20 FontColor 255"}},
        {4, {"Label 20 Text 4", "Label 20 FontColor 255"}},
    };
    for (const Case& c : cases) {
        fouls.fouls[{Team::Home, 3}] = c.fouls;
        sent.clear();
        display.SendFoulLabels();
        EXPECT_EQ(sent, c.expected) << c.fouls;
    }
    // A changed warning colour is sent at 2 fouls, the count one below the maximum.
    display.settings.PersonalFoulWarningColor = 65280;
    fouls.fouls[{Team::Home, 3}] = 2;
    sent.clear();
    display.SendFoulLabels();
    EXPECT_EQ(sent.last(), "Label 20 FontColor 65280");
}

TEST_F(FoulDisplayFixture, ALabelAtTheMaximumBlinksItsCountOnceAndEndsVisible) {
    bind(20, 64, 6);
    fouls.fouls[{Team::Home, 3}] = 3;
    display.SendFoulLabels();
    EXPECT_EQ(counts[20], 1);
    EXPECT_TRUE(timers.on(TimerKind::LabelBlinkOff, 20)); // visible now, the off timer runs
    sent.clear();
    // 10 firings are five pairs of hidden and visible, the last one leaving the label shown.
    EXPECT_EQ(runBlink(20), 10);
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << "Label 20 Visible 0" << "Label 20 Visible 1";
    EXPECT_EQ(sent, expected);

    // Below the maximum and back: the colour, but no second blink.
    fouls.fouls[{Team::Home, 3}] = 2;
    display.SendFoulLabels();
    fouls.fouls[{Team::Home, 3}] = 3;
    sent.clear();
    display.SendFoulLabels();
    EXPECT_EQ(sent, (QStringList{"Label 20 Text 3", "Label 20 FontColor 255"}));
    // counts[20] is still 1, so no blink timer was started and nothing fires.
    EXPECT_EQ(runBlink(20), 0);

    // After a reset it blinks again, as often as the setting says.
    counts.fill(0);
    // A blink count of 2 gives two pairs, so four firings.
    blink.PersonalFoulBlinkCount = 2;
    display.SendFoulLabels();
    sent.clear();
    EXPECT_EQ(runBlink(20), 4);
    EXPECT_EQ(sent, (QStringList{"Label 20 Visible 0", "Label 20 Visible 1", "Label 20 Visible 0",
                                 "Label 20 Visible 1"}));
}

TEST_F(FoulDisplayFixture, ZeroAsBlankAppliesToHomeLabelsOnly) {
    // Blanking applies to position 6, the home side; the position 7 label keeps its 0, and both
    // still get their colour.
    display.settings.ZeroFoulsAsBlank = true;
    bind(20, 64, 6);
    bind(21, 64, 7);
    display.SendFoulLabels();
    EXPECT_EQ(sent, (QStringList{"Label 20 Text ", "Label 20 FontColor 16777215", "Label 21 Text 0",
                                 "Label 21 FontColor 16777215"}));
}

TEST_F(FoulDisplayFixture, OnlyTheTwoSidesAndTheFoulContentsReceive) {
    // Labels at positions 0 to 5 and 8, and the position 6 labels with contents 61 and 79, send
    // nothing; only label 11 does, with content 74 at position 7. 9 fouls lie above the maximum of
    // 3, so the maximum's colour follows.
    for (int position : {0, 1, 2, 3, 4, 5, 8})
        bind(position, 62, position);
    bind(9, 61, 6);
    bind(10, 79, 6);
    bind(11, 74, 7); // player 13
    fouls.fouls[{Team::Guest, 13}] = 9;
    display.SendFoulLabels();
    EXPECT_EQ(sent, (QStringList{"Label 11 Text 9", "Label 11 FontColor 255"}));
}

TEST_F(FoulDisplayFixture, PenaltyLabelsShowTheCaptions) {
    roster.setText(RosterField::number(Team::Home, 3), "33");
    // Contents 75 to 78 at position 6 and 75 at position 7; with no exclusion each sends a single
    // space. After home row 3 is excluded, label 10 shows 0:20 and label 11 the number 33 set for
    // row 3, while the rest stay blank.
    bind(10, 75, 6);
    bind(11, 76, 6);
    bind(12, 77, 6);
    bind(13, 78, 6);
    bind(14, 75, 7);
    ex.ShowExclusions(Team::Home);
    display.SendFoulLabels();
    EXPECT_EQ(sent, (QStringList{"Label 10 Text  ", "Label 11 Text  ", "Label 12 Text  ", "Label 13 Text  ",
                                 "Label 14 Text  "}));
    ex.FoulUDClick(Team::Home, 3, StepDirection::Up);
    sent.clear();
    display.SendFoulLabels();
    EXPECT_EQ(sent, (QStringList{"Label 10 Text 0:20", "Label 11 Text 33", "Label 12 Text  ", "Label 13 Text  ",
                                 "Label 14 Text  "}));
}

TEST_F(FoulDisplayFixture, BlinkHandlersIgnoreLabelsOutsideTheTable) {
    // -1, 150 and 100000 lie outside the label table: neither start nor the handlers send anything
    // or switch a timer.
    for (int label : {-1, 150, 100000}) {
        blink.start(label);
        blink.LabelBlinkOnTimerOnTimer(label);
        blink.LabelBlinkOffTimerOnTimer(label);
    }
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(timers.enabled.empty());
}

TEST(FoulCount, IsTheDecimalValueOrZero) {
    // Only a plain decimal string is read: empty text, a letter and a leading space all give 0.
    EXPECT_EQ(FoulDisplay::foulCount("3"), 3);
    EXPECT_EQ(FoulDisplay::foulCount(""), 0);
    EXPECT_EQ(FoulDisplay::foulCount("x"), 0);
    EXPECT_EQ(FoulDisplay::foulCount(" 3"), 0);
}
