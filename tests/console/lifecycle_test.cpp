// The main form's life: creation, showing, the close questions, what closing
// writes, destruction, and the creation run again on the same form.
#include "common/qestring.h"
#include "console/core/settings_table.h"
#include "console/radio_group.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "common/choose_work_dir_form.h"
#include "platform/timer.h"
#include "tests/console/console_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <functional>
#include <sched.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vistrel::test {

using console::TForm1;
using platform::IdCancel;
using platform::IdNo;
using platform::IdYes;

class Lifecycle : public ConsoleTest {};

// The very first start: the store holds only the test's seeds.
class FirstStart : public ConsoleTest {
protected:
    bool storeWithDefaults() const override { return false; }
};

TEST_F(FirstStart, StoresTheDefaultsAndClearsTheDisplaysWhenShown) {
    startAndShow();
    EXPECT_TRUE(form->created());
    EXPECT_FALSE(form->terminateRequested());
    EXPECT_TRUE(boxes.messages.empty());
    // Nothing goes out before the form is shown; then the displays are
    // cleared, as no project is remembered.
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
    EXPECT_EQ(form->windowTitle(), "Vistrel Varudaruro Console V" + QStringLiteral(VISTREL_VERSION));
    // Every value read at start exists with its default (or the seed).
    EXPECT_EQ(storedInt(kSettingsKey, "Send only changed Text"), 1);
    EXPECT_EQ(storedInt(kSettingsKey, "Time Precision"), 2);
    EXPECT_EQ(storedInt(kSettingsKey, "Maximum personal fouls"), 5);
    EXPECT_EQ(storedInt(kSettingsKey, "Client Width"), 160);
    EXPECT_EQ(storedInt(kSettingsKey, "Set to high prioity"), 0);
    EXPECT_EQ(storedInt(kSettingsKey, "Score Tennnis Guest5"), 0);
    EXPECT_EQ(storedInt(kSettingsKey, "Delay Time for lane time"), 5000);
    EXPECT_EQ(storedString(kSettingsKey, "Char for 5th team foul basketball"), QString(QChar(0x258C)));
    EXPECT_EQ(storedString(kSettingsKey, "Export of foul time Guest 2 File Name"), "FoulTimeGuest2.txt");
    EXPECT_EQ(storedString(kFilesKey, "Load Language File"), std::nullopt);
    EXPECT_EQ(storedString(kSettingsKey, "Path for slide show"), "c:\\");
    // The form's controls hold them.
    EXPECT_EQ(form->MaxPersonalFoulsE->text(), "5");
    EXPECT_EQ(form->ClientWidthE->text(), "160");
    EXPECT_EQ(form->ExportPeriodE->text(), "Period.txt");
    EXPECT_EQ(form->KWTBD->count(), 4);
    // The run-time state exists, stopped.
    ASSERT_NE(form->run(), nullptr);
    EXPECT_EQ(run().Competitors.size(), size_t(console::CompetitorCount));
    EXPECT_EQ(run().timers.timer(console::TimerKind::DelayTimeLaneTimeImage, 24)->objectName(),
              "DelayTimeLaneTimeImageTimer24");
    EXPECT_FALSE(run().timers.timer(console::TimerKind::LabelEvent, 0)->enabled());
    EXPECT_EQ(form->WorkDir, work);
    EXPECT_EQ(QDir::currentPath() + "/", work);
}

TEST_F(Lifecycle, NetworkDisplayModeShowsGeneralAndClosesThePort) {
    startAndShow();
    EXPECT_TRUE(form->DisplayDLLRB->isChecked());
    EXPECT_FALSE(form->MasterModeRB->isChecked());
    EXPECT_TRUE(form->tabShown(form->General));
    EXPECT_FALSE(form->tabShown(form->Master));
    EXPECT_FALSE(form->tabShown(form->DataTS));
    EXPECT_FALSE(form->tabShown(form->ExportTS));
    EXPECT_EQ(form->KWTCB->currentIndex(), 0);
    EXPECT_EQ(form->KWTCB->currentText(), "None");
    EXPECT_FALSE(form->KWTCB->isEnabled());
    EXPECT_FALSE(form->PersonalFoulsPCCB->isEnabled());
    EXPECT_TRUE(run().serverBound());
    EXPECT_TRUE(bool(run().onUDPRead));
}

TEST_F(Lifecycle, MultisportModeWithoutTheStoredPortSaysSoAndSelectsNone) {
    seed(kSettingsKey, "Display Mode", 0);
    seed(kSettingsKey, "Com Port", 3);
    startAndShow();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Could not find serial port");
    EXPECT_EQ(boxes.messages[0].caption, "Port open error");
    EXPECT_EQ(boxes.messages[0].flags, 0u);
    EXPECT_EQ(form->KWTCB->currentIndex(), 0);
    EXPECT_EQ(form->KWTBD->currentText(), "9600");
    EXPECT_TRUE(form->MBXModeRB->isChecked());
    EXPECT_TRUE(form->tabShown(form->DataTS));
    EXPECT_TRUE(form->tabShown(form->ExportTS));
    EXPECT_FALSE(form->tabShown(form->Master));
    EXPECT_EQ(run().WComThread->receiver(), console::SerialPortObject::Receiver::Mbx);
    EXPECT_FALSE(bool(run().onUDPRead));
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
}

TEST_F(Lifecycle, AModeOutsideTheListRestoresNoneAndIsStoredAsTheFormHasIt) {
    seed(kSettingsKey, "Display Mode", 7);
    startAndShow();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(form->MBXModeRB->isChecked());
    form->close();
    EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), 0);
}

// A mode's own project that is missing is reported once with its path; the
// mode's remaining steps and the start-up finish and the console runs with
// an empty project. Chosen while running, it is reported once too.
TEST_F(Lifecycle, SwimmingModeWithoutItsProjectReportsItAndFinishesTheStartUp) {
    struct Case {
        int mode;
        const char* project;
        bool serialTab;
        // The free texts go out, and in the lane-oriented ZRQ mode the
        // lane names (each at least once: the handlers run when the mode is
        // checked and again when the start-up restores it).
        QStringList sent;
    };
    QStringList zrqTexts{"Label 0 Text Competition 1", "Label 1 Text Run 1"};
    for (int lane = 1; lane <= 8; ++lane)
        zrqTexts << QStringLiteral("Label %1 Text Name on Lane %2").arg(4 * lane).arg(lane);
    const Case cases[] = {
        {1, "Kavrel Master/Swimming.dcp", true, {"Label 0 Text Competition 1", "Label 1 Text Run 1"}},
        {2, "ZRQ/Swimming.dcp", true, zrqTexts},
        {3, "176x96 bw/Runvex.dcp", false, {}},
    };
    // The work directory is the test program's: a mode project another
    // test wrote must not be found.
    QDir(work + "Varudaruro").removeRecursively();
    for (const Case& c : cases) {
        seed(kSettingsKey, "Display Mode", c.mode);
        // No port: only the project's report comes, whatever ports the
        // machine has.
        seed(console::settingsKeyPath(console::SettingsKey::Master), "Master Com Port", 0);
        seed(console::settingsKeyPath(console::SettingsKey::Zrq), "ZRQ Com Port", 0);
        seed(console::settingsKeyPath(console::SettingsKey::Bosch), "BOSCH Com Port", 0);
        seed(kSettingsKey, "Export of Time File Name", "clock.txt");
        seed(kSettingsKey, "Score Tennnis Home3", 4);
        boxes.messages.clear();
        startAndShow();
        // Reported once, although checking the mode's button runs its handler.
        ASSERT_EQ(boxes.messages.size(), 1u) << c.mode;
        EXPECT_TRUE(QString(boxes.messages[0].text).replace('\\', '/').contains(c.project))
            << boxes.messages[0].text.toStdString();
        if (c.serialTab) {
            EXPECT_EQ(form->MasterText1E->text(), "Competition 1");
            EXPECT_EQ(form->CompetitorL10E->text(), "Name on Lane 10");
        }
        EXPECT_EQ(form->tabShown(form->Master), c.serialTab) << c.mode;
        EXPECT_EQ(form->tabShown(form->General), !c.serialTab) << c.mode;
        EXPECT_FALSE(form->tabShown(form->ExportTS)) << c.mode;
        // The steps after the mode ran.
        EXPECT_EQ(form->ExportTimeE->text(), "clock.txt");
        EXPECT_EQ(form->TennisGames[2], 4);
        EXPECT_TRUE(form->KWTRecTimer->enabled());
        EXPECT_FALSE(run().project.DesignTable[0].inUse());
        const QStringList got = sent();
        for (const QString& command : c.sent)
            EXPECT_TRUE(got.contains(command)) << c.mode << " " << command.toStdString();
        if (c.mode != 2) {
            EXPECT_EQ(got, c.sent) << c.mode;
        }
        // Chosen again while running: one report more.
        form->MBXModeRB->setChecked(true);
        form->DisplayDLLRB->setChecked(true);
        QRadioButton* const buttons[] = {form->MasterModeRB, form->ZRQModeRB, form->BoschRB};
        buttons[c.mode - 1]->setChecked(true);
        EXPECT_EQ(boxes.messages.size(), 2u) << c.mode;
        (void)sent();
        form->close();
        EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), c.mode);
        EXPECT_EQ(storedString(kSettingsKey, "Export of Time File Name"), "clock.txt");
        form.reset();
    }
}

// Showing the form runs the update check in every mode; the game modes put
// the Manual Control memo's top at 24 on its tab.
TEST_F(Lifecycle, ShowingTheFormPlacesTheScriptAndChecksForUpdates) {
    for (const int mode : {4, 0, 1}) {
        seed(kSettingsKey, "Display Mode", mode);
        seed(kSettingsKey, "Show manual control", 1);
        start();
        int checks = 0;
        form->options.startupUpdateCheck = [&] { ++checks; };
        form->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(checks, 1) << mode;
        form->PageControl1->setCurrentWidget(form->ManualControl);
        QCoreApplication::processEvents();
        const int top = form->Script->mapTo(form->ManualControl, QPoint(0, 0)).y();
        if (mode == 1)
            EXPECT_NE(top, 24);
        else
            EXPECT_EQ(top, 24) << mode;
        form.reset();
        boxes.messages.clear();
        ConsoleTest::SetUp();
    }
}

TEST_F(Lifecycle, TheRememberedSlotIsLoadedWhenTheFormIsShown) {
    writeFile("Designs/Score.txt", {"Label 3 Text 0:00", "Label 3 Settings 0 58 6 0", "Label 3 Visible 1"});
    writeFile("show.dcp", projectLines({"Designs\\Score.txt"}));
    seed(kSettingsKey, "Remember Last Project", 1);
    seed(kSettingsKey, "Last Project", 2);
    seed(kFilesKey, "Project File Name 2", "show");
    startAndShow();
    EXPECT_TRUE(form->Project[2]->isChecked());
    EXPECT_EQ(sent(), QStringList{"Client File Designs/Score.txt"});
    EXPECT_EQ(run().bindings.MaxLabelIndex, 3);
    EXPECT_EQ(run().bindings.DesignLabelTable[3].Content, 58);
    form->close();
    EXPECT_EQ(storedInt(kSettingsKey, "Last Project"), 2);
}

// A value of the wrong type reads as its default, which replaces it.
TEST_F(Lifecycle, SettingsOfTheWrongTypeReadAsTheirDefaults) {
    seed(kSettingsKey, "Maximum personal fouls", "abc");
    seed(kSettingsKey, "Show manual control", "yes");
    seed(kSettingsKey, "Display Mode", "four");
    seed(kHostsKey, "Local IP", 7);
    seed(kFilesKey, "Project File Name 1", 12);
    seed(kSettingsKey, "Poss String Home to display", 3);
    seed(kFilesKey, "Sound file for Horn 24", 7);
    startAndShow();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(form->MBXModeRB->isChecked());
    EXPECT_EQ(form->MaxPersonalFoulsE->text(), "5");
    EXPECT_FALSE(form->tabShown(form->ManualControl));
    EXPECT_EQ(run().sender.LocalIP, "127.0.0.1");
    EXPECT_EQ(form->ProjectFile[1]->text(), "");
    EXPECT_EQ(form->PossessionHomeText, "<");
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
    EXPECT_EQ(storedInt(kSettingsKey, "Maximum personal fouls"), 5);
    EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), 0);
    EXPECT_EQ(storedString(kHostsKey, "Local IP"), "127.0.0.1");
}

TEST_F(Lifecycle, RememberedSlotOutsideOneToNineLoadsNothingAndSendsNothing) {
    seed(kSettingsKey, "Remember Last Project", 1);
    seed(kSettingsKey, "Last Project", 10);
    startAndShow();
    EXPECT_EQ(form->checkedSlot(), 0);
    EXPECT_EQ(sent(), QStringList{});
}

TEST_F(Lifecycle, CloseWritesWhatTheControlsHoldAndKeepsTheFinishTimeDelay) {
    seed(kSettingsKey, "Maximum personal fouls", 7);
    seed(kSettingsKey, "Client Left", -1920);
    seed(kSettingsKey, "Time for slide show", 45);
    seed(kSettingsKey, "Export of Time File Name", "t.txt");
    seed(kSettingsKey, "Color for personal fouls", 65535);
    seed(kFilesKey, "Project File Name 3", "x.dcp");
    seed(kFilesKey, "Last Script File", "s.txt");
    seed(kSettingsKey, "Delay Time for finish time", 4000);
    seed(kSettingsKey, "Delay Time for lane time", 3000);
    seed(kSettingsKey, "Last Project", 7);
    startAndShow();
    // A "Settings" record of the network display sets the lane-time and
    // flag timers; each kind is written back from its own timers.
    run().delays.setInterval(console::TimerKind::DelayTimeLaneTime, 2500);
    form->ProjectFile[5]->setText("y.dcp");
    form->close();
    EXPECT_EQ(form->run(), nullptr);
    EXPECT_EQ(storedInt(kSettingsKey, "Maximum personal fouls"), 7);
    EXPECT_EQ(storedInt(kSettingsKey, "Client Left"), -1920);
    EXPECT_EQ(storedInt(kSettingsKey, "Time for slide show"), 45);
    EXPECT_EQ(storedString(kSettingsKey, "Export of Time File Name"), "t.txt");
    EXPECT_EQ(storedInt(kSettingsKey, "Color for personal fouls"), 65535);
    EXPECT_EQ(storedString(kFilesKey, "Project File Name 3"), "x.dcp");
    EXPECT_EQ(storedString(kFilesKey, "Project File Name 5"), "y.dcp");
    EXPECT_EQ(storedString(kFilesKey, "Last Script File"), "s.txt");
    EXPECT_EQ(storedInt(kSettingsKey, "Delay Time for finish time"), 4000);
    EXPECT_EQ(storedInt(kSettingsKey, "Delay Time for lane time"), 2500);
    EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), 4);
    EXPECT_EQ(storedInt(kHostsKey, "Send local only"), 1);
    EXPECT_EQ(storedInt(kSettingsKey, "Remember Last Project"), 0);
    // No slot checked: "Last Project" is not written.
    EXPECT_EQ(storedInt(kSettingsKey, "Last Project"), 7);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Really close Application?");
    EXPECT_EQ(boxes.messages[0].caption, "Close Application?");
    EXPECT_EQ(boxes.messages[0].flags, 36u);
    // Destruction stores the window.
    form->FormDestroy(form.get());
    EXPECT_EQ(storedInt(kSettingsKey, "Control Window State"), 0);
    EXPECT_EQ(storedInt(kSettingsKey, "Control Window Width"), form->geometry().width());
}

TEST_F(Lifecycle, CloseQuestionsAboutAChangedProject) {
    writeFile("a.txt", {"Label 1 Text a"});
    writeFile("p.dcp", projectLines({"a.txt"}));
    seed(kFilesKey, "Project File Name 1", "p.dcp");
    startAndShow();
    form->Project[1]->setChecked(true);
    run().project.ProjectChanged = true;
    // Cancel: the console stays open and nothing is written.
    boxes.setAnswer(IdCancel);
    EXPECT_FALSE(form->close());
    EXPECT_NE(form->run(), nullptr);
    EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), 4); // the seed, not rewritten
    EXPECT_EQ(storedString(kFilesKey, "Project File Name 1"), "p.dcp");
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Project changed. Save?");
    EXPECT_EQ(boxes.messages[0].caption, "Save Project?");
    EXPECT_EQ(boxes.messages[0].flags, 35u);
    // Yes saves; No to closing keeps it open with the project saved.
    boxes.messages.clear();
    files.queue.push_back(work + "saved.dcp");
    int answers = 0;
    platform::setMessageBoxAnswerer([&](const QString&, const QString& text, unsigned) {
        boxes.messages.push_back({QString(), text, 0});
        return ++answers == 1 ? IdYes : IdNo;
    });
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(QFile::exists(work + "saved.dcp"));
    EXPECT_FALSE(run().project.ProjectChanged);
    EXPECT_EQ(form->ProjectFile[1]->text(), "saved.dcp");
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1].text, "Really close Application?");
    platform::setMessageBoxAnswerer({});
}

TEST_F(Lifecycle, ExitAsksAndEndsTheProgram) {
    startAndShow();
    boxes.setAnswer(IdNo);
    form->Exit->click();
    EXPECT_FALSE(form->terminateRequested());
    EXPECT_NE(form->run(), nullptr);
    boxes.setAnswer(IdYes);
    form->Exit->click();
    EXPECT_TRUE(form->terminateRequested());
    EXPECT_EQ(form->run(), nullptr);
    EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), 4);
    // Nothing is sent after closing.
    form->SendDisplayCommand("Label 1 Text late");
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
}

// With the geometry sent, the start-up moves the displays' window to the
// stored place (each control on its way from the form's own values) before
// it clears them; every datagram is the bare command text.
TEST_F(FirstStart, SendsTheClientGeometryBeforeClearingTheDisplays) {
    seed(kSettingsKey, "Send Client Size and Pos", 1);
    startAndShow();
    const QStringList geometry = {"Client Width 160", "Client Height 128", "Client Y 113", "Client X 129",
                                  "Client Y 113",     "Client X 129",      "Client Height 128", "Client Width 160"};
    EXPECT_EQ(sent(), geometry + QStringList{"Client Clear"});
}

// The brightness reaches the displays at start: the stored one, or with the
// automatic brightness the one for a standing clock; either is stored.
TEST_F(Lifecycle, TheBrightnessIsSentAtStart) {
    struct Case {
        int automatic;
        int stored;
        int standing;
        int sent;
    };
    for (const Case& c : {Case{0, 128, 50, 128}, Case{1, 128, 50, 50}}) {
        seed(kSettingsKey, "Client Auto Brightness", c.automatic);
        seed(kSettingsKey, "Client Brightness", c.stored);
        seed(kSettingsKey, "Client Brightness running", 200);
        seed(kSettingsKey, "Client Brightness not running", c.standing);
        startAndShow();
        EXPECT_TRUE(sent().contains(QStringLiteral("Client Brightness %1").arg(c.sent))) << c.automatic;
        EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness"), c.sent) << c.automatic;
        form.reset();
        ConsoleTest::SetUp();
    }
}

// With the automatic brightness on, no fixed brightness is stored at a
// first start or at close.
TEST_F(FirstStart, AutomaticBrightnessStoresNoFixedBrightness) {
    seed(kSettingsKey, "Client Auto Brightness", 1);
    startAndShow();
    form->close();
    EXPECT_EQ(storedInt(kSettingsKey, "Client Auto Brightness"), 1);
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness"), std::nullopt);
}

// The displays are reached at the stored local address and port.
TEST_F(Lifecycle, DatagramsGoToTheStoredLocalAddressAndPort) {
    Recorder other(QHostAddress(QStringLiteral("127.0.0.2")));
    seed(kHostsKey, "Local IP", "127.0.0.2");
    seed(kHostsKey, "Remote Port", other.port());
    startAndShow();
    EXPECT_TRUE(pumpUntil([&] { return other.texts().contains("Client Clear"); }));
    EXPECT_EQ(recorder.texts(), QStringList());
}

// After a first start and close in the network-display mode every value
// the form reads or writes is stored with its default, except those that
// stay unset until the operator or the game sets them.
TEST_F(FirstStart, AfterStartAndCloseEveryValueIsStoredWithItsDefault) {
    startAndShow();
    form->close();
    // Read in other modes or while remembering a slot only, or never read.
    const QSet<QString> unset = {"Load Language File", "Baud", "Last Project"};
    // The test's own seeds.
    const QSet<QString> seeded = {"Send local only", "Local IP", "Remote Port", "Display DLL Port", "Display Mode",
                                  "Com Port", "Remember Last Project", "Work Directory", "Send Client Size and Pos"};
    for (const console::SettingDef& row : console::ConsoleSettings()) {
        const bool modeKey = row.key == console::SettingsKey::Master || row.key == console::SettingsKey::Zrq ||
                             row.key == console::SettingsKey::Bosch;
        const bool used = row.in(console::GroupStart) || row.in(console::GroupShow) ||
                          row.in(console::GroupClose) || row.in(console::GroupDestroy);
        const std::string name = row.name.toStdString();
        if (seeded.contains(row.name) || row.runtimeDefault)
            continue;
        if (modeKey || !used || unset.contains(row.name)) {
            EXPECT_EQ(storedString(row.keyPath(), row.name), std::nullopt) << name;
            EXPECT_EQ(storedInt(row.keyPath(), row.name), std::nullopt) << name;
        } else if (const int* n = std::get_if<int>(&row.defaultValue)) {
            EXPECT_EQ(storedInt(row.keyPath(), row.name), *n) << name;
        } else {
            EXPECT_EQ(storedString(row.keyPath(), row.name), std::get<QString>(row.defaultValue)) << name;
        }
    }
}

TEST_F(FirstStart, ASecondInstanceIsRefusedAndStoresNothing) {
    writeStore();
    form = std::make_unique<TForm1>();
    form->options.isOtherInstanceRunning = [] { return true; };
    form->options.createSerialPort = [] { return std::make_unique<console::SerialPortObject>(); };
    form->FormCreate(form.get());
    EXPECT_TRUE(form->startupRefused());
    EXPECT_FALSE(form->created());
    EXPECT_TRUE(form->terminateRequested());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "An other instance of this Program is already running.");
    EXPECT_EQ(storedInt(kSettingsKey, "Time Precision"), std::nullopt);
    EXPECT_EQ(storedInt(kSettingsKey, "Control Window Top"), std::nullopt);
    form->show();
    form->close();
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(storedInt(kSettingsKey, "Control Window Top"), std::nullopt);
}

TEST_F(Lifecycle, AWorkDirectoryThatCannotBeMadeEndsTheProgramAfterTheQuestion) {
    const QString wanted = testRoot() + "/missing-parent/wd/";
    seed(kFilesKey, "Work Directory", wanted);
    boxes.setAnswer(IdNo);
    start();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].caption, "Error opening work directory");
    EXPECT_EQ(boxes.messages[0].text, "Could not open: " + wanted + "! Retry?");
    EXPECT_EQ(boxes.messages[0].flags, 4u);
    EXPECT_TRUE(form->terminateRequested());
    // The creation went on to its end.
    EXPECT_TRUE(form->created());
    EXPECT_TRUE(form->DisplayDLLRB->isChecked());
}

// A fresh account has no ~/.local/share yet: the default work directory is
// made with its parents, without a question.
TEST_F(Lifecycle, OnAFreshAccountTheDefaultWorkDirectoryIsMadeWithItsParents) {
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QString fresh = testRoot() + "/fresh-account/.local/share";
    qputenv("XDG_DATA_HOME", fresh.toUtf8());
    seed(kFilesKey, "Work Directory", "");
    boxes.setAnswer(IdNo); // no retries, should the question come
    start();
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.size();
    EXPECT_EQ(form->WorkDir, fresh + "/Vistrel/");
    EXPECT_TRUE(QFileInfo(fresh + "/Vistrel").isDir());
    EXPECT_FALSE(form->terminateRequested());
}

// Without a stored work directory the default one is made and used, and
// it is not stored: it is worked out again at every start.
TEST_F(FirstStart, TheDefaultWorkDirectoryIsNotStored) {
    writeStore();
    QFile file(platform::Registry::settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArrayList lines = file.readAll().split('\n');
    file.close();
    lines.removeIf([](const QByteArray& line) { return line.startsWith("\"Work Directory\""); });
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
    file.close();
    ASSERT_EQ(storedString(kFilesKey, "Work Directory"), std::nullopt);

    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QString fresh = testRoot() + "/default-work/share";
    qputenv("XDG_DATA_HOME", fresh.toUtf8());
    startAndShow();
    EXPECT_TRUE(boxes.messages.empty());
    form->close();
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(form->WorkDir, fresh + "/Vistrel/");
    EXPECT_TRUE(QFileInfo(fresh + "/Vistrel").isDir());
    EXPECT_EQ(storedString(kFilesKey, "Work Directory"), std::nullopt);
}

TEST_F(Lifecycle, RetryCreatesTheWorkDirectoryOnceItsParentExists) {
    const QString parent = testRoot() + "/later";
    seed(kFilesKey, "Work Directory", parent + "/wd");
    int asked = 0;
    platform::setMessageBoxAnswerer([&](const QString&, const QString&, unsigned) {
        ++asked;
        QDir().mkpath(parent);
        return IdYes;
    });
    start();
    platform::setMessageBoxAnswerer({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->WorkDir, parent + "/wd/");
    EXPECT_TRUE(QFileInfo(parent + "/wd").isDir());
    EXPECT_FALSE(form->terminateRequested());
}

struct LanguageCase {
    const char* name;
    int lines; // -1: the file does not exist
    QString text;
    QString caption;
    QString title;
};
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageFile : public ConsoleTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageFile, IsLoadedOrReported) {
    const LanguageCase& c = GetParam();
    const QString path = work + "lang.txt";
    if (c.lines >= 0) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("line %1").arg(i);
        if (c.lines > 51) {
            lines[3] = "Gesendet!";
            lines[51] = "Konsole";
        }
        platform::writeLines(path, lines, platform::TextEncoding::Utf8Bom);
    }
    seed(kFilesKey, "Load Language File", path);
    startAndShow();
    if (c.text.isEmpty()) {
        EXPECT_TRUE(boxes.messages.empty());
        EXPECT_EQ(form->Messages[3], "Gesendet!");
    } else {
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, c.text);
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(boxes.messages[0].caption, c.caption);
        }
        EXPECT_EQ(form->Messages[3], "Data Sent!");
    }
    EXPECT_EQ(form->windowTitle(), c.title + " V" + QStringLiteral(VISTREL_VERSION));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFile,
                         ::testing::Values(LanguageCase{"Missing", -1, "Could not load Language File",
                                                        "Error Loading Language File", "Vistrel Varudaruro Console"},
                                           LanguageCase{"OneLineShort", 809,
                                                        "Wrong Language File, not completely loaded", "",
                                                        "Vistrel Varudaruro Console"},
                                           LanguageCase{"Complete", 914, "", "", "Konsole"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad language file at the program's start. The main form, the project
// editor, the work-directory dialog and the foul dialog are created in this
// order, each loads its block of the file, and each that does not get its
// block says so in a box of its own. A folder is no file: the dialogs load
// nothing and say nothing, the main form says it cannot load the file.
struct BadLanguageCase {
    const char* name;
    std::function<QString(const QString& work)> make; // the file's path
    std::vector<std::pair<QString, QString>> boxes;   // the form that shows it, its text
    int loaded;                                       // forms, in creation order, that take their block
};
void PrintTo(const BadLanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class BadLanguageFileAtStart : public ConsoleTest, public ::testing::WithParamInterface<BadLanguageCase> {
protected:
    // The form whose creation shows a box: the dialog created last, the main
    // form before any of them.
    QString formBeingCreated() const {
        QString name = QStringLiteral("Form1");
        for (QObject* child : form->children())
            if (child->isWidgetType() && kDialogs.contains(child->objectName()))
                name = child->objectName();
        return name;
    }
    const QStringList kDialogs = {"EditProject", "ChooseWorkDirForm", "EnterFoul"};
};

TEST_P(BadLanguageFileAtStart, EachFormReportsWhatItCannotLoad) {
    const BadLanguageCase& c = GetParam();
    seed(kFilesKey, "Load Language File", c.make(work));
    std::vector<std::pair<QString, QString>> shown;
    std::vector<QString> captions;
    platform::MessageBoxAnswerer previous =
        platform::setMessageBoxAnswerer([&](const QString& caption, const QString& text, unsigned) {
            shown.emplace_back(formBeingCreated(), text);
            captions.push_back(caption);
            return platform::IdOk;
        });
    startAsProgram();
    platform::setMessageBoxAnswerer(std::move(previous));
    ASSERT_TRUE(form->EditProject && form->ChooseWorkDirForm && form->EnterFoul);
    EXPECT_EQ(shown, c.boxes);
    for (size_t i = 0; i < captions.size() && i < c.boxes.size(); ++i)
        EXPECT_EQ(captions[i], c.boxes[i].second == "Could not load Language File" ? "Error Loading Language File"
                                                                                     : QCoreApplication::applicationName());
    // The forms that get their blocks show the file's captions, the others
    // their built-in ones.
    const QString titles[] = {form->windowTitle(), form->EditProject->windowTitle(),
                              form->ChooseWorkDirForm->windowTitle(), form->EnterFoul->windowTitle()};
    const QString markers[] = {"L51 V" + QStringLiteral(VISTREL_VERSION), "L811", "L875", "L896"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(titles[i] == markers[i], i < c.loaded) << titles[i].toStdString();
    if (c.loaded == 0) {
        EXPECT_EQ(form->Messages[3], "Data Sent!");
    }
}

namespace {

QString writtenLanguage(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// Line k holds "L" + k.
std::function<QString(const QString&)> markerLanguageFile(int count) {
    return [count](const QString& work) {
        QByteArray bytes;
        for (int k = 0; k < count; ++k)
            bytes += "L" + QByteArray::number(k) + "\r\n";
        return writtenLanguage(work + QStringLiteral("n%1.lng").arg(count), bytes);
    };
}

const QString kWrongLanguageFile = QStringLiteral("Wrong Language File, not completely loaded");
const QString kErrorLoadingLanguageFile = QStringLiteral("Error Loading Language File");

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLanguageFileAtStart,
    ::testing::Values(
        BadLanguageCase{"Lines894", markerLanguageFile(894),
                        {{"ChooseWorkDirForm", kWrongLanguageFile}, {"EnterFoul", kWrongLanguageFile}},
                        2},
        BadLanguageCase{"Lines873", markerLanguageFile(873),
                        {{"EditProject", kWrongLanguageFile},
                         {"ChooseWorkDirForm", kWrongLanguageFile},
                         {"EnterFoul", kWrongLanguageFile}},
                        1},
        BadLanguageCase{"Lines809", markerLanguageFile(809),
                        {{"Form1", kWrongLanguageFile},
                         {"EditProject", kWrongLanguageFile},
                         {"ChooseWorkDirForm", kWrongLanguageFile},
                         {"EnterFoul", kWrongLanguageFile}},
                        0},
        BadLanguageCase{"Empty", markerLanguageFile(0),
                        {{"Form1", kWrongLanguageFile},
                         {"EditProject", kWrongLanguageFile},
                         {"ChooseWorkDirForm", kWrongLanguageFile},
                         {"EnterFoul", kWrongLanguageFile}},
                        0},
        // Reading it from its start fails even for root.
        BadLanguageCase{"Unreadable", [](const QString&) { return QStringLiteral("/proc/self/mem"); },
                        {{"Form1", kErrorLoadingLanguageFile},
                         {"EditProject", kErrorLoadingLanguageFile},
                         {"ChooseWorkDirForm", kErrorLoadingLanguageFile},
                         {"EnterFoul", kErrorLoadingLanguageFile}},
                        0},
        BadLanguageCase{"Folder",
                        [](const QString& work) {
                            QDir().mkpath(work + "folder.lng");
                            return work + "folder.lng";
                        },
                        {{"Form1", "Could not load Language File"}},
                        0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, APortThatCannotBeBoundIsReportedAndTheStartUpGoesOn) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    seed(kHostsKey, "Display DLL Port", holder.localPort());
    startAndShow();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains(QString::number(holder.localPort())));
    EXPECT_TRUE(boxes.messages[0].text.contains("Display DLL Port"));
    EXPECT_EQ(boxes.messages[0].caption, "Port open error");
    EXPECT_FALSE(run().serverBound());
    EXPECT_TRUE(form->DisplayDLLRB->isChecked());
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
    form->close();
    EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), 4);
}

// The creation runs again on the same form after closing and destroying it
// (a new language file is loaded so): nothing of the old run fires in the
// boxes of the new creation, and the new run is whole.
TEST_F(Lifecycle, CreationRunsAgainAfterCloseAndDestroyWithTimersRunning) {
    writeFile("a.txt", {"Label 1 Text a", "Label 1 Settings 1 1 0 0"});
    writeFile("b.txt", {"Label 2 Text b"});
    writeFile("p.dcp", projectLines({"a.txt", "b.txt"}, 20));
    seed(kFilesKey, "Project File Name 1", "p.dcp");
    startAndShow();
    form->Project[1]->setChecked(true);
    pumpFor(80);
    EXPECT_TRUE(form->StopScriptTimer->enabled());
    // The reload's own sequence; its language file is missing, so the new
    // creation shows a box, during which the event loop runs.
    seed(kFilesKey, "Load Language File", work + "missing-language.txt");
    bool canClose = false;
    form->FormCloseQuery(form.get(), canClose);
    ASSERT_TRUE(canClose);
    form->FormClose(form.get());
    form->FormDestroy(form.get());
    EXPECT_EQ(form->run(), nullptr);
    EXPECT_FALSE(form->StopScriptTimer->enabled());
    sent();
    int boxesDuringCreate = 0;
    platform::setMessageBoxAnswerer([&](const QString&, const QString&, unsigned) {
        ++boxesDuringCreate;
        pumpFor(60); // timers of the old run would fire here
        return IdYes;
    });
    form->FormCreate(form->LoadLanguageB);
    platform::setMessageBoxAnswerer({});
    EXPECT_EQ(boxesDuringCreate, 1);
    ASSERT_NE(form->run(), nullptr);
    EXPECT_NE(run().timers.timer(console::TimerKind::LabelEvent, 149), nullptr);
    EXPECT_EQ(run().timers.timer(console::TimerKind::LabelBlinkOff, 7)->objectName(), "LabelBlinkOffTimer7");
    EXPECT_TRUE(run().sender.isOpen());
    EXPECT_TRUE(form->DisplayDLLRB->isChecked());
    // The version follows the form's caption once, also after a second creation.
    EXPECT_EQ(form->windowTitle().count(" V" + QStringLiteral(VISTREL_VERSION)), 1);
    pumpFor(60);
    EXPECT_EQ(sent(), QStringList{});
    // The new run works.
    form->SendDisplayCommand("Label 5 Text again");
    EXPECT_EQ(sent(), QStringList{"Label 5 Text again"});
}

TEST_F(Lifecycle, AStoredPlacementOffTheDesktopIsMovedOnIt) {
    seed(kSettingsKey, "Control Window Top", 5000);
    seed(kSettingsKey, "Control Window Left", 40);
    seed(kSettingsKey, "Control Window Width", 1000);
    seed(kSettingsKey, "Control Window Height", 700);
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    ASSERT_LT(desktop.bottom(), 5000);
    // The window's frame comes to the desktop's top. What closing stores
    // puts the window at the same place at the next start, and is stored
    // unchanged again.
    std::optional<int> firstTop;
    for (int run = 0; run < 2; ++run) {
        startAndShow();
        EXPECT_EQ(form->frameGeometry().top(), desktop.top()) << run;
        EXPECT_EQ(form->geometry().size(), QSize(1000, 700)) << run;
        form->close();
        form->FormDestroy(form.get());
        const std::optional<int> top = storedInt(kSettingsKey, "Control Window Top");
        ASSERT_TRUE(top.has_value());
        EXPECT_LT(*top, 20) << run;
        if (run == 0)
            firstTop = top;
        EXPECT_EQ(top, firstTop) << run;
        EXPECT_EQ(storedInt(kSettingsKey, "Control Window Left"), 40) << run;
        EXPECT_EQ(storedInt(kSettingsKey, "Control Window Width"), 1000) << run;
        EXPECT_EQ(storedInt(kSettingsKey, "Control Window State"), 0) << run;
        form.reset();
    }
}

TEST_F(Lifecycle, HandlersTolerateAMissingRun) {
    // Controls used before the creation and after closing change nothing
    // and raise nothing.
    writeStore();
    form = std::make_unique<TForm1>();
    form->SendScript->click();
    form->ResetProject->click();
    form->MasterModeRB->setChecked(true);
    form->DisplayDLLRB->setChecked(true);
    QTest::keyClick(form->General, Qt::Key_F12);
    EXPECT_EQ(form->run(), nullptr);
    EXPECT_TRUE(boxes.messages.empty());
}

// With no network address (a namespace with loopback only) the console
// serves only this PC, whatever "Send local only" holds.
TEST_F(Lifecycle, WithoutANetworkAddressOnlyTheLocalHostIsServed) {
    if (geteuid() != 0 || unshare(CLONE_NEWNET) != 0)
        GTEST_SKIP() << "needs a network namespace of its own (root)";
    ASSERT_EQ(QProcess::execute("ip", {"link", "set", "lo", "up"}), 0);
    Recorder inside;
    seed(kHostsKey, "Remote Port", inside.port());
    seed(kHostsKey, "Send local only", 0);
    startAndShow();
    EXPECT_TRUE(form->SendOnlyLocalRB->isChecked());
    EXPECT_FALSE(form->BroadcastRB->isEnabled());
    EXPECT_TRUE(pumpUntil([&] { return inside.texts().contains("Client Clear"); }));
    form->close();
    EXPECT_EQ(storedInt(kHostsKey, "Send local only"), 1);
}

} // namespace vistrel::test
