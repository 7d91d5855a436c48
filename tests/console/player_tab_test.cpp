// The Player tab on the real main form: the roster through its edits, its
// file buttons and the close question; exclusions from the foul up-downs,
// counted down by FoulTimer; the foul entry dialog opened by keys; and the
// names that the multisport console sends on a pseudo-terminal mapped as
// COM7 reaching the bound labels.
#include "common/file_dialog.h"
#include "common/language_file.h"
#include "common/up_down.h"
#include "console/core/player_tab_logic.h"
#include "console/enter_foul.h"
#include "console/form1_language.h"
#include "console/language_table.h"
#include "console/inputs/game_foul_model.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/serial_port_device.h"
#include "tests/console/console_fixture.h"
#include "tests/support/pty_pair.h"
#include "tests/support/time_bounds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <map>

namespace vistrel::test {

namespace {

using console::StepDirection;
using console::Team;

class PlayerTab : public ConsoleTest {
protected:
    // A design whose labels show the team names (1, 2), home row 3's name
    // (3) and number (4), guest row 1's name (5), the home penalty time and
    // number (6, 7) and home row 3's personal fouls (8); made the active one
    // through slot F1.
    void activateDesign() {
        writeFile("Designs/Names.txt",
                  {"Label 1 Settings 0 85 6 0", "Label 2 Settings 0 85 7 0", "Label 3 Settings 0 4 6 2",
                   "Label 4 Settings 0 86 6 2", "Label 5 Settings 0 5 7 0", "Label 6 Settings 0 75 6 0",
                   "Label 7 Settings 0 76 6 0", "Label 8 Settings 0 64 6 0"});
        writeFile("names.dcp", projectLines({"Designs\\Names.txt"}));
        form->ProjectFile[1]->setText("names");
        form->Project[1]->setChecked(true);
        ASSERT_EQ(run().bindings.MaxLabelIndex, 8);
    }
    console::Exclusions& exclusions() { return form->playerTab()->exclusions; }
    // The operator's click on a foul up-down's arrow.
    static void arrow(common::TUpDown* upDown, int steps) { upDown->stepBy(steps); }
};

TEST_F(PlayerTab, TheRosterGoesToItsFileAndBackThroughTheButtons) {
    startAndShow();
    activateDesign();
    sent();
    EXPECT_FALSE(form->DataChanged);
    // Typing reaches the bound labels at once and marks the roster changed.
    form->NameTeamHomeE->setText("Lions");
    form->HomeNameE[3]->setText(" Miller = Jr");
    form->HomeNrE[3]->setText("23");
    EXPECT_TRUE(form->DataChanged);
    const QStringList typed = sent();
    for (const char* c : {"Label 1 Text Lions", "Label 3 Text  Miller = Jr", "Label 4 Text 23"})
        EXPECT_TRUE(typed.contains(c)) << c << "\n" << typed.join('\n').toStdString();

    // Save asks for a file (the button always does) and clears the mark.
    const QString path = work + "match.ply";
    files.queue.emplace_back(path);
    form->SaveData->click();
    EXPECT_EQ(files.asked, QStringList{"SaveDataDlg"});
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(form->SaveDataDlg->FileName, path);
    EXPECT_EQ(form->OpenDataDlg->FileName, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(bytes.count(QByteArrayView("\r\0\n\0", 4)), 74);

    // The roster changes, then the file comes back: the fields, the labels
    // and an unchanged roster.
    form->NameTeamHomeE->setText("Bears");
    form->HomeNameE[3]->clear();
    sent();
    files.queue.emplace_back(path);
    form->OpenDataFile->click();
    EXPECT_EQ(form->NameTeamHomeE->text(), "Lions");
    EXPECT_EQ(form->HomeNameE[3]->text(), " Miller = Jr");
    EXPECT_EQ(form->HomeNrE[3]->text(), "23");
    EXPECT_FALSE(form->DataChanged);
    const QStringList loaded = sent();
    EXPECT_TRUE(loaded.contains("Label 1 Text Lions"));
    EXPECT_TRUE(loaded.contains("Label 3 Text  Miller = Jr"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(PlayerTab, TheCloseQuestionSavesAndTheNextStartLoadsTheRosterAgain) {
    seed(kSettingsKey, "Load last Data File", 1);
    startAndShow();
    const QString path = work + "last.ply";
    files.queue.emplace_back(path);
    form->SaveData->click();
    form->GuestNameE[1]->setText("Okafor");
    ASSERT_TRUE(form->DataChanged);
    // Every question answered Yes: the roster goes to its file without a dialog.
    form->close();
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1].text, "Data changed. Save?");
    EXPECT_EQ(boxes.messages[1].caption, "Save Data?");
    EXPECT_EQ(files.asked, QStringList{"SaveDataDlg"});
    EXPECT_EQ(storedString(kSettingsKey, "Last Data File Name"), path);

    startAndShow();
    EXPECT_EQ(form->GuestNameE[1]->text(), "Okafor");
    EXPECT_FALSE(form->DataChanged);
    EXPECT_EQ(form->SaveDataDlg->FileName, path);
}

// "Load Language" with a file whose roster samples differ from what the
// operator entered: the rebuilt console keeps the operator's roster, so the
// activation after the reload sends it and a save writes it.
TEST_F(PlayerTab, ALanguageReloadKeepsTheOperatorsRosterForTheDisplaysAndTheFile) {
    QStringList lines = console::englishLanguageLines();
    ASSERT_EQ(lines.size(), console::kConsoleLanguageLines);
    const std::map<QString, QString> samples = {
        {"NameTeamHomeE", "Heim"}, {"NameTeamGuestE", "Gast"}, {"HomeNrE3", "33"}, {"GuestNrE1", "11"}};
    for (const console::LanguageRow& row : console::form1LanguageBlock().rows) {
        const auto it = samples.find(QString::fromLatin1(row.component));
        if (it != samples.end() && row.entry == console::Entry::Text)
            lines[row.line] = it->second;
    }
    const QString language = writeFile("new.lng", {});
    common::writeLanguageFile(language, lines);

    startAndShow();
    activateDesign();
    form->NameTeamHomeE->setText("Lions");
    form->NameTeamGuestE->setText("Bears");
    form->HomeNrE[3]->setText("23");
    form->GuestNrE[1]->setText("4");
    form->HomeNameE[3]->setText("Miller");
    sent();

    // Every question answered Yes; the save the close asks for is cancelled.
    files.queue = {language, std::nullopt};
    form->LoadLanguageB->click();
    ASSERT_EQ(files.asked, (QStringList{"OpenLanguageDlg", "SaveDataDlg"}));
    ASSERT_NE(form->run(), nullptr);
    EXPECT_EQ(form->NameTeamHomeE->text(), "Lions");
    EXPECT_EQ(form->HomeNrE[3]->text(), "23");
    EXPECT_EQ(form->HomeNrE[4]->text(), "4");
    EXPECT_FALSE(form->DataChanged);

    // The reload activated slot 1 again: its labels show the operator's
    // roster, never the language file's samples.
    const QStringList shown = sent();
    for (const char* c : {"Label 1 Text Lions", "Label 2 Text Bears", "Label 3 Text Miller", "Label 4 Text 23"})
        EXPECT_TRUE(shown.contains(c)) << c << "\n" << shown.join('\n').toStdString();
    for (const char* sample : {"Heim", "Gast", "33"})
        EXPECT_FALSE(shown.join('\n').contains(sample)) << sample;
    // The foul dialog's list is the roster's numbers too.
    form->playerTab()->dialog.prepare(Team::Guest, console::FoulKind::Sec20);
    EXPECT_EQ(form->playerTab()->dialog.items().at(0).text, "4");

    const QString path = work + "after.ply";
    files.queue = {path};
    form->SaveData->click();
    const QStringList saved = platform::readLines(path);
    for (const char* line : {"HomeTeam=Lions", "GuestTeam=Bears", "HomePlayerNumber3=23", "HomePlayerName3=Miller",
                             "GuestPlayerNumber1=4"})
        EXPECT_TRUE(saved.contains(line)) << line << "\n" << saved.join('\n').toStdString();
}

// Showing a design sends the roster's team names, shirt numbers and player
// names to the labels bound to them, an empty name too (the clients would
// go on showing the label's own name "LabelN"); the points wait for their
// values.
TEST_F(PlayerTab, ShowingADesignSendsTheRosterToItsLabels) {
    startAndShow();
    sent();
    writeFile("c.txt", {"Label 0 Settings 0 85 6 0", "Label 1 Settings 0 85 7 0", "Label 2 Settings 0 86 6 0",
                        "Label 3 Settings 0 86 7 2", "Label 4 Settings 0 4 6 2", "Label 5 Settings 0 5 7 0",
                        "Label 6 Settings 0 120 6 0", "Label 7 Settings 0 120 7 12"});
    writeFile("c.dcp", projectLines({"c.txt"}));
    form->ProjectFile[1]->setText("c");
    form->Project[1]->setChecked(true);
    EXPECT_EQ(sent(), (QStringList{"Client File c.txt", "Label 0 Text Home", "Label 1 Text Guest", "Label 2 Text 1",
                                   "Label 3 Text 3", "Label 4 Text ", "Label 5 Text "}));
}

// The four foul colour buttons take the colour chosen in the dialog; the
// labels use it and the close stores it.
TEST_F(PlayerTab, ChosenFoulColoursAreShownAndStored) {
    seed(kSettingsKey, "Personal Fouls in PC", 1);
    startAndShow();
    activateDesign();
    struct Row {
        QPushButton* button;
        const char* name;
        int colour;
    };
    const std::vector<Row> rows = {{form->PersonalFoulWarningB, "Color for personal fouls warning", 65280},
                                   {form->PersonalFoulMaxB, "Color for maximum personal fouls", 128},
                                   {form->TeamFoulWarningB, "Color for team fouls warning", 4096},
                                   {form->TeamFoulMaxB, "Color for maximum team fouls", 8192}};
    for (const Row& r : rows) {
        common::TColorDialog::setAnswerer([&] { return std::optional<qint32>(r.colour); });
        r.button->click();
    }
    // A cancelled dialog keeps the colour.
    common::TColorDialog::setAnswerer([] { return std::optional<qint32>(); });
    form->PersonalFoulWarningB->click();
    common::TColorDialog::setAnswerer({});
    sent();
    // Home row 3 to one below the maximum of five: the warning colour.
    arrow(form->HomeFoulUD[3], 4);
    EXPECT_TRUE(sent().contains("Label 8 FontColor 65280"));
    arrow(form->HomeFoulUD[3], 1);
    EXPECT_TRUE(sent().contains("Label 8 FontColor 128"));
    form->close();
    for (const Row& r : rows)
        EXPECT_EQ(storedInt(kSettingsKey, r.name), r.colour) << r.name;
}

// The maximum edits move their own up-down only; a text that is no number
// gives the default maximum.
TEST_F(PlayerTab, MaximumEditsSetTheirOwnUpDown) {
    startAndShow();
    struct Case {
        QLineEdit* edit;
        const char* text;
        int team, personal;
    };
    const std::vector<Case> cases = {{form->MaxTeamFoulsE, "7", 7, 5},
                                     {form->MaxTeamFoulsE, "x", 5, 5},
                                     {form->MaxPersonalFoulsE, "4", 5, 4},
                                     {form->MaxPersonalFoulsE, "x", 5, 3}};
    for (const Case& c : cases) {
        c.edit->setText(c.text);
        EXPECT_EQ(form->MaxTeamFoulsUD->position(), c.team) << c.text;
        EXPECT_EQ(form->MaxPersonalFoulsUD->position(), c.personal) << c.text;
        EXPECT_EQ(form->HomeFoulUD[1]->max(), c.personal) << c.text;
        EXPECT_EQ(form->GuestFoulUD[18]->max(), c.personal) << c.text;
    }
}

TEST_F(PlayerTab, AnUpClickStartsAnExclusionAndFoulTimerEndsIt) {
    seed(kSettingsKey, "Personal Fouls in PC", 1);
    seed(kSettingsKey, "Maximum personal fouls", 2);
    startAndShow();
    activateDesign();
    form->HomeNrE[3]->setText("23");
    sent();
    ASSERT_TRUE(form->HomeFoulUD[3]->isEnabled());

    // The console reports a count and the maximum changes: positions move,
    // no exclusion starts.
    console::GameFoulModel& game = form->gameFoulModel();
    game.setPersonalFouls(console::Side::Home, 3, 2);
    EXPECT_EQ(form->HomeFoulE[3]->text(), "2");
    form->MaxPersonalFoulsE->setText("1");
    EXPECT_EQ(form->HomeFoulUD[3]->position(), 1);
    EXPECT_EQ(form->HomeFoulE[3]->text(), "1");
    EXPECT_EQ(exclusions().team(Team::Home).Exclusions.count(), 0);
    // At the maximum the arrow does not move: no click, no exclusion.
    arrow(form->HomeFoulUD[3], 1);
    EXPECT_EQ(exclusions().team(Team::Home).Exclusions.count(), 0);

    // The operator's steps: down, then up (a 20 s exclusion of row 3).
    form->MaxPersonalFoulsE->setText("3");
    arrow(form->HomeFoulUD[3], -1);
    arrow(form->HomeFoulUD[3], 1);
    EXPECT_EQ(form->FoulsHomeNr1->text(), "23");
    EXPECT_EQ(form->FoulsHomeTime1->text(), "0:20");
    EXPECT_EQ(form->TeamFoulsHomeL->text(), "1");
    const QStringList shown = sent();
    for (const char* c : {"Label 6 Text 0:20", "Label 7 Text 23", "Label 8 Text 1", "Label 8 FontColor 16777215"})
        EXPECT_TRUE(shown.contains(c)) << c << "\n" << shown.join('\n').toStdString();

    // A second exclusion of the same player waits; the "D" button takes it.
    arrow(form->HomeFoulUD[3], 1);
    EXPECT_EQ(exclusions().team(Team::Home).Queue.count(), 1);
    form->DeleteFoulsHomePlayer[3]->click();
    EXPECT_EQ(exclusions().team(Team::Home).Queue.count(), 0);
    EXPECT_EQ(exclusions().team(Team::Home).Exclusions.count(), 0);

    // One with a short time left: the game clock runs, FoulTimer counts it
    // down and ends it.
    exclusions().FoulDialogTime = 195000; // 19.5 s served while a dialog was open
    arrow(form->HomeFoulUD[3], -1);
    arrow(form->HomeFoulUD[3], 1);
    exclusions().FoulDialogTime = 0;
    EXPECT_EQ(form->FoulsHomeNr1->text(), "23");
    sent();
    game.setFoulTimerEnabled(true);
    EXPECT_TRUE(form->FoulTimer->enabled());
    ASSERT_TRUE(pumpUntil([&] { return form->FoulsHomeNr1->text() == " "; }, vistrel::test::HangMs));
    EXPECT_EQ(form->FoulsHomeTime1->text(), " ");
    const QStringList ended = sent();
    EXPECT_TRUE(ended.contains("Label 6 Text  ")) << ended.join('\n').toStdString();
    EXPECT_TRUE(ended.contains("Label 7 Text  "));
    // Switching the option off stops the count-down.
    form->PersonalFoulsPCCB->setChecked(false);
    EXPECT_FALSE(form->FoulTimer->enabled());
    EXPECT_FALSE(game.foulTimerEnabled());
    EXPECT_FALSE(form->HomeFoulUD[3]->isEnabled());
}

// The game clock starts as the main game packet starts it: one step at
// once, then the timer. That first step takes 0.1 s off; the timer's steps
// count on from there.
TEST_F(PlayerTab, TheFirstStepAtTheClocksStartTakesATenthOfASecond) {
    seed(kSettingsKey, "Personal Fouls in PC", 1);
    startAndShow();
    form->HomeFoulUD[3]->stepBy(1);
    const console::ExclusionList& running = exclusions().team(Team::Home).Exclusions;
    ASSERT_EQ(running.count(), 1);
    console::GameFoulModel& game = form->gameFoulModel();
    ASSERT_FALSE(game.foulTimerEnabled());
    game.foulTimerTick();
    game.setFoulTimerEnabled(true);
    EXPECT_EQ(running.at(0).Remaining, console::Exclusion20sTime - 1000);
    EXPECT_TRUE(form->FoulTimer->enabled());
    game.setFoulTimerEnabled(false);
    EXPECT_LE(running.at(0).Remaining, console::Exclusion20sTime - 1000);
}

class FoulKeys : public PlayerTab {
protected:
    void SetUp() override {
        PlayerTab::SetUp();
        seed(kSettingsKey, "Personal Fouls in PC", 1);
        seed(kSettingsKey, "Display Mode", 0);
    }
    void TearDown() override {
        delete dialog.data();
        PlayerTab::TearDown();
    }
    void startWithDialog() {
        // A form closed by an earlier test ended the application's loops, so
        // a modal loop would return at once; the application's own loop,
        // once run, lets them run again.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        startAndShow();
        dialog = new console::TEnterFoul(form.get());
        form->EnterFoul = dialog;
        form->PageControl1->setCurrentWidget(form->DataTS);
    }
    // Presses the key on the Player tab; while the dialog shows, waits
    // `waitMs`, then `choose` runs and the dialog gets `answer`.
    bool press(int key, Qt::KeyboardModifiers mods, int waitMs, std::function<void()> choose, int answer) {
        bool opened = false;
        QTimer::singleShot(waitMs, [&] {
            opened = QApplication::activeModalWidget() == dialog;
            if (choose)
                choose();
            QTest::keyClick(dialog->PlayerNumberCB, Qt::Key(answer));
        });
        QTest::keyClick(form->HomeNameE[1], Qt::Key(key), mods);
        return opened && !dialog->isVisible();
    }
    const console::ExclusionList& running(Team team) { return exclusions().team(team).Exclusions; }

    // The dialog's open time as the count-down had counted it when the
    // answer was given, and the time since its last step then.
    struct OpenTime {
        int counted = -1;
        int sinceStep = 0;
        QElapsedTimer clock; // from then on
    };
    // While the dialog shows: runs the loop until the count-down has counted
    // `units` (1/10000 s) of open time, then notes the open time.
    void holdOpen(OpenTime& open, int units) {
        ASSERT_TRUE(pumpUntil([&] { return exclusions().FoulDialogTime >= units; }, HangMs));
        open.counted = exclusions().FoulDialogTime;
        open.sinceStep = exclusions().timeSinceStep();
        open.clock.start();
    }
    // A new exclusion served the dialog's open time once: its remaining time
    // is the full time less the open time, plus the part of the running
    // step that the next step counts down again. The open time is at least
    // what was counted as the answer was given, and at most that with the
    // time up to now, as steps may come between the answer and the foul.
    void expectServedOnce(const OpenTime& open, int remaining) {
        ASSERT_GE(open.counted, 0) << "the dialog was not held open";
        const int served = console::Exclusion20sTime - remaining + exclusions().timeSinceStep();
        const int upTo = open.counted + open.sinceStep + int(open.clock.nsecsElapsed() / 100000) + 2;
        EXPECT_GE(served, open.counted) << "the open time was not counted as served";
        EXPECT_LE(served, upTo) << "more than the open time was counted (open " << open.counted << ")";
    }

    QPointer<console::TEnterFoul> dialog;
};

TEST_F(FoulKeys, TheDialogPutsTheFoulOnTheChosenRowAndItsOpenTimeCountsOnce) {
    startWithDialog();
    // Two players with the same number: the list item names its row.
    form->HomeNrE[2]->setText("7");
    form->HomeNrE[5]->setText("7");
    console::GameFoulModel& game = form->gameFoulModel();
    game.setFoulTimerEnabled(true); // the game clock runs

    // Up opens the home list of 18 rows with the form's foul kind; Enter
    // applies the foul to row 5 once the count-down has counted half a
    // second of the dialog's open time.
    OpenTime open;
    ASSERT_TRUE(press(Qt::Key_Up, Qt::NoModifier, 0, [&] {
        EXPECT_TRUE(dialog->HomeRB->isChecked());
        EXPECT_TRUE(dialog->Foul20secRB->isChecked());
        ASSERT_EQ(dialog->PlayerNumberCB->count(), 18);
        dialog->PlayerNumberCB->setCurrentIndex(4);
        holdOpen(open, 5000);
    }, Qt::Key_Return));
    ASSERT_EQ(running(Team::Home).count(), 1);
    EXPECT_EQ(running(Team::Home).at(0).Player, 5);
    expectServedOnce(open, running(Team::Home).at(0).Remaining);
    EXPECT_EQ(exclusions().FoulDialogTime, 0);

    // The next exclusion, by the arrow, starts with its full time.
    form->HomeFoulUD[6]->stepBy(1);
    ASSERT_EQ(running(Team::Home).count(), 2);
    EXPECT_GE(running(Team::Home).at(1).Remaining, console::Exclusion20sTime - 1000);

    // Shift+Up offers the guest side; Escape changes nothing and drops the
    // open time.
    ASSERT_TRUE(press(Qt::Key_Up, Qt::ShiftModifier, 300, [&] { EXPECT_TRUE(dialog->GuestRB->isChecked()); },
                      Qt::Key_Escape));
    EXPECT_EQ(running(Team::Guest).count(), 0);
    EXPECT_EQ(exclusions().FoulDialogTime, 0);

    // The operator switches to 4 min and to the guest side in the dialog:
    // the list holds the guest rows, the exclusion is a 4-minute one of
    // guest row 2, and the form's choice falls back to 20 s.
    ASSERT_TRUE(press(Qt::Key_Plus, Qt::KeypadModifier, 50, [&] {
        dialog->GuestRB->setChecked(true);
        EXPECT_EQ(dialog->PlayerNumberCB->itemText(1), form->GuestNrE[2]->text());
        dialog->PlayerNumberCB->setCurrentIndex(1);
        dialog->Foul4minRB->setChecked(true);
    }, Qt::Key_Return));
    ASSERT_EQ(running(Team::Guest).count(), 1);
    EXPECT_EQ(running(Team::Guest).at(0).Player, 2);
    EXPECT_EQ(running(Team::Guest).at(0).Kind, 1);
    EXPECT_TRUE(form->Foul20secRB->isChecked());

    // Down removes row 5's exclusion again.
    ASSERT_TRUE(press(Qt::Key_Down, Qt::NoModifier, 50, [&] { dialog->PlayerNumberCB->setCurrentIndex(4); },
                      Qt::Key_Return));
    ASSERT_EQ(running(Team::Home).count(), 1);
    EXPECT_EQ(running(Team::Home).at(0).Player, 6);
}

// The event pass that closes the dialog may run a count-down step after the
// dialog is hidden and before the foul is applied: the step adds to the
// open time, which the new exclusion still serves.
TEST_F(FoulKeys, AStepAsTheDialogClosesStillCountsItsOpenTime) {
    startWithDialog();
    form->gameFoulModel().setFoulTimerEnabled(true);
    OpenTime open;
    ASSERT_TRUE(press(Qt::Key_Up, Qt::NoModifier, 0, [&] {
        dialog->PlayerNumberCB->setCurrentIndex(2);
        holdOpen(open, 2000);
        QObject::connect(dialog, &QDialog::finished, form.get(), [&] {
            EXPECT_FALSE(dialog->isVisible());
            form->FoulTimerTimer(nullptr);
        }, Qt::SingleShotConnection);
    }, Qt::Key_Return));
    ASSERT_EQ(running(Team::Home).count(), 1);
    EXPECT_EQ(running(Team::Home).at(0).Player, 3);
    expectServedOnce(open, running(Team::Home).at(0).Remaining);
    EXPECT_EQ(exclusions().FoulDialogTime, 0);
}

// The keys run the foul click of the chosen row directly: the exclusion is
// added or removed whatever the personal foul count, and the count stays.
TEST_F(FoulKeys, TheKeysAddAndRemoveExclusionsWithoutSteppingTheFoulCount) {
    seed(kSettingsKey, "Maximum personal fouls", 2);
    startWithDialog();
    console::GameFoulModel& game = form->gameFoulModel();
    const std::map<int, int> counts = {{4, 2}, {5, 1}, {6, 0}}; // row 4 at the maximum
    for (auto [row, fouls] : counts)
        game.setPersonalFouls(console::Side::Home, row, fouls);
    ASSERT_EQ(form->HomeFoulUD[4]->position(), 2);
    struct Case {
        int key;
        int row;
        std::vector<int> runningAfter;
    };
    const Case cases[] = {
        {Qt::Key_Up, 4, {4}},       // at the maximum
        {Qt::Key_Up, 5, {4, 5}},    // below it
        {Qt::Key_Up, 6, {4, 5, 6}}, // at 0
        {Qt::Key_Down, 4, {5, 6}},
        {Qt::Key_Down, 6, {5}}, // at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 row %2").arg(c.key).arg(c.row).toStdString());
        ASSERT_TRUE(press(c.key, Qt::NoModifier, 50, [&] { dialog->PlayerNumberCB->setCurrentIndex(c.row - 1); },
                          Qt::Key_Return));
        std::vector<int> players;
        for (int i = 0; i < running(Team::Home).count(); ++i)
            players.push_back(running(Team::Home).at(i).Player);
        EXPECT_EQ(players, c.runningAfter);
        for (auto [row, fouls] : counts) {
            EXPECT_EQ(form->HomeFoulUD[row]->position(), fouls) << "row " << row;
            EXPECT_EQ(form->HomeFoulE[row]->text(), QString::number(fouls)) << "row " << row;
        }
    }
}

class NamesOnTheLine : public PlayerTab {
protected:
    void SetUp() override {
        PlayerTab::SetUp();
        ASSERT_TRUE(pty.isOpen());
        seed("Software\\ZELK-TIMING\\Vistrel\\Ports", "COM7", pty.slavePath());
        seed(kSettingsKey, "Display Mode", 0);
        seed(kSettingsKey, "Com Port", 7);
        seed(kSettingsKey, "Baud", 3);
        serialPort = [] { return std::make_unique<console::SerialPortDevice>(); };
    }
    static QByteArray text(const char* s, int size) {
        QByteArray b(s);
        b.resize(size, '\0');
        return b;
    }
    PtyPair pty;
};

TEST_F(NamesOnTheLine, TeamAndPlayerPacketsReachTheEditsAndTheLabels) {
    startAndShow();
    ASSERT_TRUE(form->MBXModeRB->isChecked());
    activateDesign();
    sent();
    // Team names (0x0A), then home player 3 (0x44: index 2, number 23, a
    // name in Windows-1252) and the home numbers (0x17).
    ASSERT_TRUE(pty.write(console::mbx::consolePacket(0x0A, text("Lions", 12) + text("Bears", 12))));
    ASSERT_TRUE(pty.write(console::mbx::consolePacket(0x44, QByteArray("\x02\x17", 2) + text("M\xFCller", 20))));
    QByteArray numbers;
    for (int k = 1; k <= 16; ++k)
        numbers.append(char(k == 3 ? 23 : k + 10));
    ASSERT_TRUE(pty.write(console::mbx::consolePacket(0x17, numbers)));
    ASSERT_TRUE(pumpUntil([&] { return form->HomeNrE[16]->text() == "26"; }));
    EXPECT_EQ(form->NameTeamHomeE->text(), "Lions");
    EXPECT_EQ(form->NameTeamGuestE->text(), "Bears");
    EXPECT_EQ(form->HomeNameE[3]->text(), QString::fromUtf8("Müller"));
    EXPECT_EQ(form->HomeNrE[3]->text(), "23");
    EXPECT_EQ(form->HomeNrE[17]->text(), "17");
    EXPECT_TRUE(form->DataChanged);
    const QStringList got = sent();
    for (const QString& c : {QString("Label 1 Text Lions"), QString("Label 2 Text Bears"),
                            QString::fromUtf8("Label 3 Text Müller"), QString("Label 4 Text 23")})
        EXPECT_TRUE(got.contains(c)) << c.toStdString() << "\n" << got.join('\n').toStdString();

    // With the names kept by the PC, the console's team names are ignored;
    // the secondary names packet still sets row 1 and the team names.
    form->ControlTeamAndPlayerNamesPCOnlyCB->setChecked(true);
    ASSERT_TRUE(pty.write(console::mbx::consolePacket(0x0A, text("Wolves", 12) + text("Hawks", 12))));
    ASSERT_TRUE(pty.write(console::mbx::secondaryPacket(0x0A, text("Smith", 9) + text("Jones", 9) + "ABCDEF")));
    ASSERT_TRUE(pumpUntil([&] { return form->GuestNameE[1]->text() == "Jones"; }));
    EXPECT_EQ(form->HomeNameE[1]->text(), "Smith");
    EXPECT_EQ(form->NameTeamHomeE->text(), "ABC");
    EXPECT_EQ(form->NameTeamGuestE->text(), "DEF");
    const QStringList second = sent();
    EXPECT_TRUE(second.contains("Label 1 Text ABC"));
    EXPECT_TRUE(second.contains("Label 5 Text Jones"));
    EXPECT_FALSE(second.join('\n').contains("Wolves"));
    EXPECT_TRUE(boxes.messages.empty());
}

} // namespace

} // namespace vistrel::test
