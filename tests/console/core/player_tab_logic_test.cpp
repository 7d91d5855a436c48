// The Player tab's logic wired as the form uses it: a foul step on an up-down
// reaches the displays through the sender on 127.0.0.1, the count-down moves
// the penalty time, a label at the maximum blinks through the run-time
// timers, and the keyboard entry goes through the dialog.
#include "common/regtools.h"
#include "console/core/player_tab_logic.h"
#include "console/core/settings_table.h"
#include "datagram_recorder.h"
#include "platform/registry.h"
#include "qstring_print.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

using namespace vistrel::console;
using vistrel::test::LoopbackSender;
using vistrel::test::waitFor;

namespace {

class FormStandIn : public PlayerTabHost {
public:
    // A position that was never set reads as 0 fouls.
    std::map<std::pair<Team, int>, int> fouls;
    int max = 3;
    std::map<Team, PenaltyCaptions> penalties;
    std::map<Team, int> teamFouls;
    std::vector<bool> foulTimer;
    // Answers 2 unless a test replaces it; the keyboard test makes it choose a row and answer 1.
    std::function<int(FoulEntryDialogModel&)> dialog = [](FoulEntryDialogModel&) { return 2; };
    bool dialogOpen = false;

    QString saveDialog(const QString&) override { return {}; }
    QString openDialog(const QString&) override { return {}; }
    int showMessageBox(const QString&, const QString&, unsigned) override { return 7; }
    QString foulText(Team t, int row) const override { return QString::number(foulPosition(t, row)); }
    int foulPosition(Team t, int row) const override {
        const auto it = fouls.find({t, row});
        return it == fouls.end() ? 0 : it->second;
    }
    int maxPersonalFouls() const override { return max; }
    void rosterFieldChanged(const RosterField&, const QString&) override {}
    void penaltiesShown(Team t, const PenaltyCaptions& c) override { penalties[t] = c; }
    void teamFoulsCounted(Team t, int n) override { teamFouls[t] = n; }
    void foulKindChanged(FoulKind) override {}
    // Every switch of the foul timer is appended, so the order of starts and stops can be
    // compared.
    void setFoulTimerEnabled(bool on) override { foulTimer.push_back(on); }
    bool foulDialogVisible() const override { return dialogOpen; }
    // The dialog counts as visible only while the function runs.
    int showFoulDialog(FoulEntryDialogModel& d) override {
        dialogOpen = true;
        const int result = dialog(d);
        dialogOpen = false;
        return result;
    }
};

struct PlayerTabFixture : ::testing::Test {
    LoopbackSender l;
    DesignBindings bindings;
    TRegTools reg;
    RunTimeTimers timers;
    FormStandIn form;
    qint64 now = 0;
    // Declared after everything it refers to, so that the bindings, sender, timers and form exist
    // before it is built.
    PlayerTabLogic logic{bindings, l.sender, timers, form, [this] { return now; }};

    PlayerTabFixture() {
        // Starts from an empty settings file so that only the two blink intervals written below
        // are set.
        QFile::remove(vistrel::platform::Registry::settingsFilePath());
        for (const char* name : {"Blink On Interval for maximum personal fouls",
                                 "Blink Off Interval for maximum personal fouls"})
            reg.WriteInteger(settingsKeyPath(SettingsKey::Settings), name, 20);
        // The timers send their firings back into the logic, so a blink step goes through
        // blinkTimerFired.
        timers.create(reg, [this](TimerKind kind, int label) { logic.blinkTimerFired(kind, label); });
        // Labels 10 to 13 and 20 get contents 75 to 78 and 64 with the third field 6. Label 14
        // repeats content 75 with 7 and, in the keyboard test, takes the guest's penalty time.
        const std::pair<int, int> labels[] = {{10, 75}, {11, 76}, {12, 77}, {13, 78}, {20, 64}};
        for (auto [label, content] : labels)
            bindings.DesignLabelTable[size_t(label)] = {0, content, 6, 0};
        bindings.DesignLabelTable[14] = {0, 75, 7, 0};
        bindings.MaxLabelIndex = 20;
        // The team-foul maximum of 5 stays above the three fouls these tests give.
        logic.exclusions.options.MaxTeamFouls = 5;
    }
    // The operator's up step on HomeFoulUD3: the position moves, then the click.
    void stepUp(int row, Team team = Team::Home) {
        // The position is raised before the click, as the up-down control would have done.
        ++form.fouls[{team, row}];
        logic.exclusions.FoulUDClick(team, row, StepDirection::Up);
    }
};

} // namespace

TEST_F(PlayerTabFixture, AFoulReachesTheDisplaysAndCountsDown) {
    stepUp(3);
    // Each unused caption label gets a single space. Label 20 takes the count 1 together with its
    // font colour.
    EXPECT_EQ(l.take(), (QStringList{"Label 10 Text 0:20", "Label 11 Text 3", "Label 12 Text  ", "Label 13 Text  ",
                                     "Label 14 Text  ", "Label 20 Text 1", "Label 20 FontColor 16777215"}));
    EXPECT_EQ(form.penalties[Team::Home].Nr1, "3");
    EXPECT_EQ(form.teamFouls[Team::Home], 1);

    // Starting the count-down sends nothing, because no time has passed yet.
    logic.countdown.start();
    EXPECT_EQ(form.foulTimer, std::vector<bool>{true});
    EXPECT_TRUE(l.take().isEmpty()); // nothing counted yet, nothing changed
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 100 ms add up to one second, so 0:20 becomes 0:19, and that label is sent
        // only once.
        now += 100000000; // 100 ms
        logic.countdown.FoulTimerTimer();
    }
    EXPECT_EQ(l.take(), QStringList{"Label 10 Text 0:19"}); // once, though ten steps sent labels
    // 190 more seconds end the 20-second penalty, which blanks the time and the number.
    now += 190000000000LL;
    logic.countdown.FoulTimerTimer();
    EXPECT_EQ(l.take(), (QStringList{"Label 10 Text  ", "Label 11 Text  "}));
    logic.countdown.stop();
    EXPECT_EQ(form.foulTimer, (std::vector<bool>{true, false}));
}

TEST_F(PlayerTabFixture, ALabelAtTheMaximumBlinksThroughTheRunTimeTimers) {
    stepUp(3);
    stepUp(3);
    l.take();
    stepUp(3);
    QStringList got = l.take();
    EXPECT_TRUE(got.contains("Label 20 FontColor 255"));
    // Blinking runs on the run-time timers, so the test waits until ten Visible lines have
    // arrived.
    ASSERT_TRUE(waitFor([&] {
        got += l.take();
        return got.filter("Visible").size() >= 10;
    }));
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << "Label 20 Visible 0" << "Label 20 Visible 1";
    EXPECT_EQ(got.filter("Visible"), expected);
    // Five off-and-on pairs leave the blink count at 6 for label 20.
    EXPECT_EQ(timers.LabelBlinkCount[20], 6);
    // A LabelEvent firing for this label returns false.
    EXPECT_FALSE(logic.blinkTimerFired(TimerKind::LabelEvent, 20));
}

TEST_F(PlayerTabFixture, TheKeyboardEntryGoesThroughTheDialog) {
    // The guest's number 4 is set to "44" first, and its send is discarded.
    logic.roster.setText(RosterField::number(Team::Guest, 4), "44");
    l.take();
    // The dialog picks row 3 and answers 1, which counts as confirmed.
    form.dialog = [](FoulEntryDialogModel& d) {
        d.select(3);
        return 1;
    };
    // Shift+Up is handled and returns true.
    EXPECT_TRUE(logic.keys.keyPressed(Qt::Key_Up, Qt::ShiftModifier, true));
    EXPECT_EQ(form.penalties[Team::Guest].Nr1, "44");
    // Label 14 displays the guest's penalty time of 0:20.
    EXPECT_TRUE(l.take().contains("Label 14 Text 0:20"));
}
