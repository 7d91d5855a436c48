// The main form's client adjustment, insert picture, housekeeping and the
// multisport console's game packets: what the operator's controls send and
// store, and a game arriving on a pseudo-terminal mapped as COM7 reaching
// the display commands, the Player tab and the export files.
#include "common/choose_work_dir_form.h"
#include "common/regtools.h"
#include "common/up_down.h"
#include "console/core/client_adjustment.h"
#include "console/core/player_tab_logic.h"
#include "console/core/settings_table.h"
#include "console/enter_foul.h"
#include "console/form_inputs.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_game.h"
#include "console/inputs/serial_port_device.h"
#include "tests/console/console_fixture.h"
#include "tests/console/console_language.h"
#include "tests/support/pty_pair.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <vector>

namespace vistrel::test {

namespace {

// A scoreboard: the game time, both scores, the period.
const QStringList kScoreboard = {
    "Label 0 Settings 0 55 0 0",
    "Label 1 Settings 0 58 6 0",
    "Label 2 Settings 0 58 7 0",
    "Label 3 Settings 0 59 0 0",
};

// A main game packet: the clock at min:sec (running or not), the scores
// and the period.
QByteArray mainPacket(int minutes, int seconds, int home, int guest, int period, bool running = false) {
    const char payload[] = {
        char(minutes), char(seconds), char(running ? 0x09 : 0x01), 24, 0, char(home), char(guest), char(period),
        char(0x80),    0,             0,
    };
    return console::mbx::consolePacket(0x16, QByteArrayView(payload, sizeof payload));
}

class GameForm : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(pty.isOpen());
        seed(QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Ports"), "COM7", pty.slavePath());
        seed(kSettingsKey, "Display Mode", 0);
        seed(kSettingsKey, "Com Port", 7);
        seed(kSettingsKey, "Baud", 3);
        writeFile("score.txt", kScoreboard);
        writeFile("game.dcp", projectLines({"score.txt"}));
        seed(kFilesKey, "Project File Name 1", "game.dcp");
        serialPort = [] { return std::make_unique<console::SerialPortDevice>(); };
        seed(kSettingsKey, "Send Client Size and Pos", 1);
    }

    // Starts and activates the scoreboard of slot F1.
    void startGame() {
        start();
        ASSERT_TRUE(form->MBXModeRB->isChecked());
        form->Project[1]->setChecked(true);
        sent();
    }

    // Writes the frame and collects the datagrams until one is there.
    QStringList until(const QByteArray& frame, const QString& expected) {
        EXPECT_TRUE(pty.write(frame));
        QStringList all;
        EXPECT_TRUE(pumpUntil([&] {
            all << sent();
            return all.contains(expected);
        })) << all.join(" | ").toStdString();
        return all;
    }

    // The mode's button of a settings key; Settings: the multisport mode.
    QRadioButton* modeButton(console::SettingsKey key) const {
        return key == console::SettingsKey::Master  ? form->MasterModeRB
               : key == console::SettingsKey::Zrq   ? form->ZRQModeRB
               : key == console::SettingsKey::Bosch ? form->BoschRB
                                                    : form->MBXModeRB;
    }

    // After the start: the swimming modes play swim.dcp, the matrix mode
    // matrix.dcp, none of them with a port.
    void seedModeProjects() {
        writeFile("swim.txt", {"Label 0 Settings 0 0 0 0"});
        writeFile("swim.dcp", projectLines({"swim.txt"}));
        writeFile("matrix.txt", {"Label 0 Settings 0 0 0 0"});
        writeFile("matrix.dcp", projectLines({"matrix.txt"}));
        for (const console::SettingsKey key : {console::SettingsKey::Master, console::SettingsKey::Zrq})
            vistrel::test::seed(console::settingsKeyPath(key), "Load Project", "swim.dcp");
        vistrel::test::seed(console::settingsKeyPath(console::SettingsKey::Bosch), "Load Project", "matrix.dcp");
        vistrel::test::seed(console::settingsKeyPath(console::SettingsKey::Master), "Master Com Port", 0);
        vistrel::test::seed(console::settingsKeyPath(console::SettingsKey::Zrq), "ZRQ Com Port", 0);
        vistrel::test::seed(console::settingsKeyPath(console::SettingsKey::Bosch), "BOSCH Com Port", 0);
    }

    // Each mode with the design its project shows and the Serial tab's
    // texts sent after it.
    struct ModeCase {
        console::SettingsKey key; // Settings: the multisport mode, playing slot F1
        QString design;
        QStringList texts;
    };
    static std::vector<ModeCase> modeCases() {
        return {
            {console::SettingsKey::Settings, "score.txt", {}},
            {console::SettingsKey::Master, "swim.txt", {"Label 0 Text Competition 1", "Label 1 Text Run 1"}},
            {console::SettingsKey::Zrq,
             "swim.txt",
             {"Label 0 Text Competition 1", "Label 1 Text Run 1", "Label 4 Text Name on Lane 1"}},
            {console::SettingsKey::Bosch, "matrix.txt", {}},
        };
    }

    // Enters the case's mode with its project shown, then the test picture.
    void showTestPictureIn(const ModeCase& c) {
        modeButton(c.key)->setChecked(true);
        if (c.key == console::SettingsKey::Settings)
            form->Project1Click(form.get());
        ASSERT_TRUE(form->Project[1]->isChecked());
        ASSERT_EQ(QFileInfo(run().project.DesignTable[0].FileName).fileName(), c.design);
        form->ShowTestCB->setChecked(true);
        ASSERT_TRUE(sent().contains("Client Repaint"));
        ASSERT_FALSE(run().project.DesignTable[0].inUse());
    }

    // Unchecking the test picture: "Client Clear", then the case's project
    // with its texts.
    void expectModesProjectBack(const ModeCase& c) {
        form->ShowTestCB->setChecked(false);
        const QStringList got = sent();
        ASSERT_GE(got.size(), 2) << got.join(" | ").toStdString();
        EXPECT_EQ(got[0], "Client Clear");
        EXPECT_EQ(got[1], "Client File " + c.design) << got.join(" | ").toStdString();
        for (const QString& text : c.texts)
            EXPECT_TRUE(got.contains(text)) << text.toStdString() << ": " << got.join(" | ").toStdString();
        EXPECT_EQ(QFileInfo(run().project.DesignTable[0].FileName).fileName(), c.design);
    }

    PtyPair pty;
};

TEST_F(GameForm, GeometryEditsSendWhileSendingIsOn) {
    seed(kSettingsKey, "Client Left", 10);
    seed(kSettingsKey, "Client Top", 20);
    seed(kSettingsKey, "Client Width", 640);
    seed(kSettingsKey, "Client Height", 360);
    start();
    // The creation sends the stored geometry: as the up-downs take their
    // positions, then once more in the order top, left, height, width.
    EXPECT_EQ(sent(), QStringList({"Client Width 640", "Client Height 360", "Client Y 20", "Client X 10", "Client Y 20",
                                   "Client X 10", "Client Height 360", "Client Width 640"}));
    struct Case {
        QLineEdit* console::TForm1::*edit;
        const char* text;
        const char* command;
    };
    const Case cases[] = {
        {&console::TForm1::ClientLeftE, "-1920", "Client X -1920"},
        {&console::TForm1::ClientTopE, "40", "Client Y 40"},
        {&console::TForm1::ClientWidthE, "1920", "Client Width 1920"},
        {&console::TForm1::ClientHeightE, "1080", "Client Height 1080"},
    };
    for (const Case& c : cases) {
        (form.get()->*c.edit)->setText(c.text);
        EXPECT_EQ(sent(), QStringList{c.command}) << c.text;
    }
    EXPECT_EQ(form->ClientWidthUD->position(), 1920);
    // An arrow sends the new value; its edit's change sends it again.
    form->ClientWidthUD->stepBy(1);
    EXPECT_EQ(sent(), QStringList({"Client Width 1921", "Client Width 1921"}));

    // Sending off: the controls are disabled and nothing goes out.
    form->SendSizeToDisplayCB->setChecked(false);
    EXPECT_FALSE(form->ClientLeftE->isEnabled());
    EXPECT_FALSE(form->ShowTestCB->isEnabled());
    form->ClientHeightE->setText("720");
    EXPECT_TRUE(sent().isEmpty());
    form->SendSizeToDisplayCB->setChecked(true);
    EXPECT_TRUE(form->ClientLeftE->isEnabled());

    // The positions are stored at closing.
    form->FormClose(form.get());
    EXPECT_EQ(storedInt(kSettingsKey, "Client Left"), -1920);
    EXPECT_EQ(storedInt(kSettingsKey, "Client Height"), 720);
}

TEST_F(GameForm, BrightnessIsSentStoredAndKeptForTheClockState) {
    start();
    sent();
    form->BrightnessTB->setValue(100);
    EXPECT_EQ(sent(), QStringList{"Client Brightness 100"});
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness"), 100);
    EXPECT_EQ(form->BrightnessNotRunning, 100);
    EXPECT_EQ(form->BrightnessRunning, 255);
    form->ClockRunning = true;
    form->BrightnessTB->setValue(30);
    EXPECT_EQ(sent(), QStringList{"Client Brightness 30"});
    EXPECT_EQ(form->BrightnessRunning, 30);
    EXPECT_EQ(form->BrightnessNotRunning, 100);
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness"), 30);
    // The close keeps each clock state's brightness.
    form->close();
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness not running"), 100);
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness running"), 30);
}

TEST_F(GameForm, TheTestPictureReplacesTheProjectUntilItIsSwitchedOff) {
    startGame();
    form->ClientWidthE->setText("300");
    form->ClientHeightE->setText("100");
    sent();
    form->ShowTestCB->setChecked(true);
    const QStringList picture = sent();
    ASSERT_EQ(picture.size(), 58);
    EXPECT_EQ(picture.first(), "Client Clear");
    EXPECT_TRUE(picture.contains("Shape 1 X 37"));
    EXPECT_TRUE(picture.contains("Line 0 Draw 300 0 0 100"));
    // The project is forgotten while the picture shows.
    EXPECT_EQ(run().project.DesignTable[0].FileName, QString());
    // A geometry change draws the whole picture again.
    form->ClientWidthE->setText("400");
    const QStringList again = sent();
    EXPECT_EQ(again.size(), 58);
    EXPECT_TRUE(again.contains("Line 0 Draw 400 0 0 100"));

    // Off: the display is cleared and slot F1's scoreboard comes back.
    form->ShowTestCB->setChecked(false);
    const QStringList back = sent();
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(back.first(), "Client Clear");
    EXPECT_EQ(QFileInfo(run().project.DesignTable[0].FileName).fileName(), "score.txt");
    until(mainPacket(9, 30, 1, 0, 1), "Label 0 Text 9:30");
}

TEST_F(GameForm, IdentLabelsNumbersTheLabels) {
    startGame();
    form->IdentifyB->click();
    const QStringList got = sent();
    EXPECT_TRUE(got.contains("Label 0 Text 0"));
    EXPECT_TRUE(got.contains("Label 3 Visible 1"));
}

// An event from the console shows the first design that starts on it, once;
// an event no design starts on changes nothing.
TEST_F(GameForm, AnEventPacketShowsItsDesignOnce) {
    writeFile("d2.txt", kScoreboard);
    writeFile("game.dcp", projectLines({"score.txt"}) +
                              QStringList{"Design 1 FileName d2.txt", "Design 1 StartEvent 24", "Design 1 StartTimer 0",
                                          "Design 1 StopEvent 0", "Design 1 StopTimer 0"});
    startGame();
    const QByteArray event24 = QByteArray::fromHex("D1000700300000000000000000000109");
    const QByteArray event63 = QByteArray::fromHex("D1000700300000000000000000002830");
    const QByteArray brightness3 = QByteArray::fromHex("D1000300220003F9");
    EXPECT_EQ(until(event24, "Client File d2.txt").filter("Client File"), QStringList{"Client File d2.txt"});
    const QStringList later = until(event24 + event63 + brightness3, "Client Brightness 85");
    EXPECT_EQ(later.filter("Client File"), QStringList()) << later.join(" | ").toStdString();
}

// With the automatic brightness the clock's state on the line sets the
// displays' brightness, which is stored.
TEST_F(GameForm, TheAutomaticBrightnessFollowsTheClockOnTheLine) {
    seed(kSettingsKey, "Client Auto Brightness", 1);
    seed(kSettingsKey, "Client Brightness running", 200);
    seed(kSettingsKey, "Client Brightness not running", 50);
    startGame();
    const QByteArray running = QByteArray::fromHex("D1000D0016000C00050009001800000003000100020080000400AA5A");
    const QByteArray stopped = QByteArray::fromHex("D1000D0016000C00050001001800000003000100020080000400AA52");
    until(running, "Client Brightness 200");
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness"), 200);
    until(stopped, "Client Brightness 50");
    EXPECT_EQ(storedInt(kSettingsKey, "Client Brightness"), 50);
}

// A store that holds only the test's seeds.
class GameFormFirstStart : public GameForm {
protected:
    bool storeWithDefaults() const override { return false; }
};

// A timeout that runs out on the line sounds the beep, whose file and
// length are stored with their defaults when they are first used.
TEST_F(GameFormFirstStart, ATimeoutRunningOutBeepsWithTheStoredSound) {
    startGame();
    // Timeouts left 3, 1 and 0 with the clock at 10:00.
    const QByteArray timeout3 = QByteArray::fromHex("D1000D0016000A0000000100180003000000000001000000000000" "1B");
    const QByteArray timeout1 = QByteArray::fromHex("D1000D0016000A0000000100180001000000000001000000000000" "19");
    const QByteArray timeout0 = QByteArray::fromHex("D1000D0016000A0000000100180000000000000001000000000000" "18");
    const QByteArray brightness3 = QByteArray::fromHex("D1000300220003F9");
    const QByteArray brightness6 = QByteArray::fromHex("D1000300220006FC");
    until(timeout3 + timeout1 + brightness3, "Client Brightness 85");
    EXPECT_EQ(storedString(kFilesKey, "Sound file for Horn manual"), std::nullopt);
    EXPECT_EQ(storedInt(kSettingsKey, "Beep on timeout 0 interval"), std::nullopt);
    until(timeout0 + brightness6, "Client Brightness 170");
    EXPECT_EQ(storedString(kFilesKey, "Sound file for Horn manual"), "horn.wav");
    EXPECT_EQ(storedInt(kSettingsKey, "Beep on timeout 0 interval"), 2000);
}

// A horn from the line stores the sound of its kind with its default.
TEST_F(GameFormFirstStart, AHornStoresItsSound) {
    startGame();
    EXPECT_EQ(storedString(kFilesKey, "Sound file for Horn 24"), std::nullopt);
    const QByteArray horn24 = QByteArray::fromHex("D10005001F000500000000FA");
    until(horn24 + QByteArray::fromHex("D1000300220003F9"), "Client Brightness 85");
    EXPECT_EQ(storedString(kFilesKey, "Sound file for Horn 24"), "660Hz.wav");
}

TEST_F(GameForm, AMainGamePacketOnTheSerialPortReachesTheDisplaysAndTheExportFiles) {
    seed(kSettingsKey, "Export of Time enabled", 1);
    seed(kSettingsKey, "Export of Time File Name", "export/time.txt");
    seed(kSettingsKey, "Export of Score Home enabled", 1);
    seed(kSettingsKey, "Export of Score Home File Name", work + "home.txt");
    QDir().mkpath(work + "export");
    startGame();
    ASSERT_NE(form->game(), nullptr);
    const QStringList got = until(mainPacket(12, 5, 3, 1, 2), "Label 0 Text 12:05");
    EXPECT_TRUE(got.contains("Label 1 Text 3")) << got.join(" | ").toStdString();
    EXPECT_TRUE(got.contains("Label 2 Text 1"));
    EXPECT_TRUE(got.contains("Label 3 Text 2"));
    EXPECT_NE(form->findChild<QLabel*>("Packet16L")->text(), "");

    // The export pairs of the Export tab, relative to the work directory.
    const auto contents = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(contents(work + "export/time.txt"), "12:05\r\n");
    EXPECT_EQ(contents(work + "home.txt"), "3\r\n");
    EXPECT_FALSE(QFileInfo::exists(work + "ScoreGuest.txt")); // not enabled

    // The operator switches a pair off: the file keeps its last value.
    form->ExportTimeCB->setChecked(false);
    until(mainPacket(12, 4, 3, 1, 2), "Label 0 Text 12:04");
    EXPECT_EQ(contents(work + "export/time.txt"), "12:05\r\n");
}

TEST_F(GameForm, TheLanguageReloadKeepsTheGameRunning) {
    startGame();
    form->EnterFoul = new console::TEnterFoul(form.get());
    const QString foulTitle = form->EnterFoul->windowTitle();
    until(mainPacket(10, 0, 0, 0, 1), "Label 0 Text 10:00");

    const QString file = writeLanguage("b.lng", markerLines(console::kConsoleLanguageLines, "B"));
    files.queue.push_back(file);
    form->LoadLanguageB->click();
    EXPECT_EQ(
        TRegTools().ReadString(QString::fromLatin1(ConsoleFilesKey), QString::fromLatin1(LanguageValueName), QString()),
        file);
    ASSERT_NE(form->run(), nullptr);
    ASSERT_NE(form->game(), nullptr);
    EXPECT_TRUE(form->Messages[38].startsWith("B")) << form->Messages[38].toStdString();
    EXPECT_EQ(form->EnterFoul->windowTitle(), foulTitle);
    // The slot's scoreboard is active again: the next packet fills it.
    EXPECT_TRUE(form->Project[1]->isChecked());
    until(mainPacket(9, 59, 2, 0, 1), "Label 0 Text 9:59");
}

// A language reload in the middle of a game: the running exclusions go on
// counting down and stay on the Player tab, the next packet (same score,
// "Clear Foul On Goal" on) clears none, and the insert picture the displays
// show is still the one the toggle hides.
TEST_F(GameForm, TheLanguageReloadKeepsThePenaltiesAndTheInsertPicture) {
    seed(kSettingsKey, "Personal Fouls in PC", 1);
    seed(kSettingsKey, "Clear Foul On Goal", 1);
    startGame();
    ASSERT_TRUE(form->DeleteFoulOnGoal->isChecked());
    until(mainPacket(10, 0, 2, 1, 1, true), "Label 0 Text 10:00");
    form->HomeNrE[3]->setText("23");
    form->GuestNrE[5]->setText("7");
    form->HomeFoulUD[3]->stepBy(1);
    form->GuestFoulUD[5]->stepBy(1);
    const console::Exclusions& before = form->playerTab()->exclusions;
    ASSERT_EQ(before.team(console::Team::Home).Exclusions.count(), 1);
    ASSERT_EQ(before.team(console::Team::Guest).Exclusions.count(), 1);
    until(mainPacket(9, 59, 2, 1, 1, true), "Label 0 Text 9:59");
    ASSERT_TRUE(pumpUntil([&] { return form->FoulTimer->enabled(); }));
    const auto remaining = [&](console::Team team) {
        const console::ExclusionList& list = form->playerTab()->exclusions.team(team).Exclusions;
        return list.isEmpty() ? -1 : list.at(0).Remaining;
    };
    ASSERT_TRUE(pumpUntil([&] { return remaining(console::Team::Home) < console::Exclusion20sTime; }));

    const QString png = testRoot() + "/logo.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    files.queue.push_back(png);
    form->LoadInsertB->click();
    form->InsertHideB->click();
    ASSERT_TRUE(form->InsertShown);

    files.queue.push_back(writeLanguage("b.lng", markerLines(console::kConsoleLanguageLines, "B")));
    const int left = remaining(console::Team::Home);
    form->LoadLanguageB->click();
    ASSERT_NE(form->playerTab(), nullptr);
    ASSERT_TRUE(form->Messages[39].startsWith("B"));
    // The penalties, shown and counting down.
    EXPECT_GT(remaining(console::Team::Home), 0);
    EXPECT_LE(remaining(console::Team::Home), left);
    EXPECT_GT(remaining(console::Team::Guest), 0);
    EXPECT_EQ(form->FoulsHomeNr1->text(), "23");
    EXPECT_EQ(form->FoulsGuestNr1->text(), "7");
    EXPECT_TRUE(form->FoulTimer->enabled());
    // The insert: shown, the toggle says so and hides it.
    EXPECT_TRUE(form->InsertShown);
    EXPECT_EQ(form->InsertHideB->text(), form->Messages[39]);
    EXPECT_FALSE(form->LoadInsertB->isEnabled());

    const int afterReload = remaining(console::Team::Home);
    until(mainPacket(9, 58, 2, 1, 1, true), "Label 0 Text 9:58");
    EXPECT_EQ(form->playerTab()->exclusions.team(console::Team::Guest).Exclusions.count(), 1);
    EXPECT_TRUE(pumpUntil([&] { return remaining(console::Team::Home) < afterReload; }));
    // A goal still clears the other side's.
    until(mainPacket(9, 57, 3, 1, 1, true), "Label 1 Text 3");
    EXPECT_EQ(form->playerTab()->exclusions.team(console::Team::Guest).Exclusions.count(), 0);
    EXPECT_EQ(form->playerTab()->exclusions.team(console::Team::Home).Exclusions.count(), 1);

    sent();
    form->InsertHideB->click();
    EXPECT_EQ(sent(), QStringList{"Image 24 Visible 0"});
    EXPECT_FALSE(form->InsertShown);
    EXPECT_TRUE(form->LoadInsertB->isEnabled());
}

// A swimming mode loads its own project; the slot still checked from the
// multisport game before must not replace it after a language reload.
TEST_F(GameForm, TheLanguageReloadInASwimmingModeKeepsTheModesProject) {
    startGame();
    const QString masterKey = console::settingsKeyPath(console::SettingsKey::Master);
    vistrel::test::seed(masterKey, "Master Com Port", 0);
    writeFile("swim.txt", {"Label 0 Settings 0 0 0 0"});
    writeFile("swim.dcp", projectLines({"swim.txt"}));
    vistrel::test::seed(masterKey, "Load Project", "swim.dcp");
    form->MasterModeRB->setChecked(true);
    ASSERT_TRUE(sent().contains("Client File swim.txt"));
    ASSERT_TRUE(form->Project[1]->isChecked());

    files.queue.push_back(writeLanguage("b.lng", markerLines(console::kConsoleLanguageLines, "B")));
    form->LoadLanguageB->click();
    ASSERT_NE(form->run(), nullptr);
    ASSERT_TRUE(form->MasterModeRB->isChecked());
    const QStringList designs = sent().filter(QStringLiteral("Client File "));
    ASSERT_FALSE(designs.isEmpty());
    EXPECT_EQ(designs.last(), "Client File swim.txt") << designs.join(" | ").toStdString();
    EXPECT_FALSE(designs.contains("Client File score.txt")) << designs.join(" | ").toStdString();
}

// The test picture replaced the project; a language reload keeps it so in
// every mode: the wall gets nothing but the test picture (no mode's project,
// no Serial tab text). Unchecking then brings the mode's project back.
TEST_F(GameForm, TheLanguageReloadKeepsTheTestPicture) {
    startGame();
    seedModeProjects();
    for (const ModeCase& c : modeCases()) {
        SCOPED_TRACE(c.design.toStdString());
        ASSERT_NO_FATAL_FAILURE(showTestPictureIn(c));

        files.queue.push_back(writeLanguage("b.lng", markerLines(console::kConsoleLanguageLines, "B")));
        form->LoadLanguageB->click();
        ASSERT_NE(form->run(), nullptr);
        ASSERT_TRUE(modeButton(c.key)->isChecked());
        ASSERT_TRUE(form->ShowTestCB->isChecked());
        EXPECT_FALSE(run().project.DesignTable[0].inUse());
        const QStringList picture =
            console::testPictureCommands({form->ClientLeftUD->position(), form->ClientTopUD->position(),
                                          form->ClientWidthUD->position(), form->ClientHeightUD->position()});
        const QStringList got = sent();
        ASSERT_GE(got.size(), picture.size());
        EXPECT_TRUE(got.mid(got.size() - picture.size()) == picture);
        QStringList others;
        for (const QString& command : got)
            if (!picture.contains(command))
                others << command;
        EXPECT_TRUE(others.isEmpty()) << others.join(" | ").toStdString();

        ASSERT_NO_FATAL_FAILURE(expectModesProjectBack(c));
    }
}

// Taking the test picture off brings back the project the mode plays: the
// slot's in the multisport mode, the mode's own in the swimming and matrix
// modes (with the Serial tab's texts), never the slot left checked.
TEST_F(GameForm, UncheckingTheTestPictureBringsTheModesProjectBack) {
    startGame();
    seedModeProjects();
    for (const ModeCase& c : modeCases()) {
        SCOPED_TRACE(c.design.toStdString());
        ASSERT_NO_FATAL_FAILURE(showTestPictureIn(c));
        ASSERT_NO_FATAL_FAILURE(expectModesProjectBack(c));
    }
}

TEST_F(GameForm, InsertPictureShowsTheCopyAndKeepsItWhenACopyFails) {
    start();
    const QString png = testRoot() + "/logo.png";
    const QString bmp = testRoot() + "/other.bmp";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    ASSERT_TRUE(image.save(bmp));

    files.queue.push_back(png);
    form->LoadInsertB->click();
    EXPECT_TRUE(QFileInfo::exists(work + "InsertTempImage.png"));
    EXPECT_TRUE(boxes.messages.empty());

    // The copy of the next picture cannot replace its target: an error
    // box, and the picture in use stays.
    QDir().mkpath(work + "InsertTempImage.bmp/inside");
    files.queue.push_back(bmp);
    form->LoadInsertB->click();
    EXPECT_EQ(boxes.messages.size(), 1u);

    form->ClientWidthE->setText("640");
    form->ClientHeightE->setText("480");
    sent();
    form->InsertHideB->click();
    EXPECT_EQ(sent(), QStringList({"Image 24 X 0", "Image 24 Y 0", "Image 24 Height 480", "Image 24 Width 640",
                                   "Image 24 Transparent 0", "Image 24 Stretch 1", "Image 24 ReloadTime 0",
                                   "Image 24 File InsertTempImage.png", "Image 24 Visible 1"}));
    EXPECT_TRUE(form->InsertShown);
    EXPECT_EQ(form->InsertHideB->text(), form->Messages[39]);
    EXPECT_FALSE(form->LoadInsertB->isEnabled());
    form->InsertHideB->click();
    EXPECT_EQ(sent(), QStringList{"Image 24 Visible 0"});
    EXPECT_FALSE(form->InsertShown);
    EXPECT_TRUE(form->LoadInsertB->isEnabled());
}

TEST_F(GameForm, ASlideshowOverAFolderWithoutPicturesEnds) {
    start();
    QDir().mkpath(work + "empty");
    form->PathForSlideshowL->setText(work + "empty");
    form->InsertSlideshowRB->setChecked(true);
    sent();
    form->InsertHideB->click();
    const QStringList got = sent();
    EXPECT_EQ(got.last(), "Image 24 Visible 0");
    EXPECT_FALSE(form->InsertShown);
    EXPECT_FALSE(form->Slideshowtimer->enabled());
    EXPECT_TRUE(form->LoadpathB->isEnabled());
}

// Receives the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const char* scheme : {"mailto", "https"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"mailto", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(GameForm, HousekeepingLinksAndTheUpdateCheck) {
    start();
    UrlCatcher catcher;
    QTest::mouseClick(form->BugreportsL, Qt::LeftButton);
    QTest::mouseClick(form->Image1, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].scheme(), "mailto");
    EXPECT_TRUE(catcher.urls[0].toString(QUrl::FullyEncoded).contains("subject=Bugreport%20"));
    // The link shows the address the mail goes to.
    EXPECT_EQ(form->BugreportsL->text(), catcher.urls[0].path());
    EXPECT_EQ(catcher.urls[1].scheme(), "https");
    // No runtime for the outside updater here: the message says so, and
    // nothing is started.
    form->UpdateCheckB->click();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains(".NET"));
}

TEST_F(GameForm, TheWorkDirectoryChangeStoresAnAbsoluteFolder) {
    start();
    form->ChooseWorkDirForm = new TChooseWorkDirForm(VistrelProgram::Console, nullptr, form.get());
    QTimer::singleShot(0, form.get(), [&] {
        form->ChooseWorkDirForm->WorkDirE->setText("sub");
        form->ChooseWorkDirForm->AllAppRB->setChecked(true);
        form->ChooseWorkDirForm->done(1);
    });
    const QString before = form->WorkDir;
    form->SetWorkDir->click();
    EXPECT_EQ(form->WorkDir, before + "sub/");
    EXPECT_TRUE(QFileInfo(before + "sub").isDir());
    EXPECT_EQ(storedString(kFilesKey, "Work Directory"), before + "sub");
    EXPECT_EQ(storedString(QString::fromLatin1(ClientFilesKey), "Work Directory"), before + "sub/");
    EXPECT_EQ(form->OpenPrjDlg->InitialDir, before + "sub/");
}

} // namespace

} // namespace vistrel::test

#include "game_form_test.moc"

namespace vistrel::test {
namespace {

// The personal fouls the multisport console counts come to the Player tab's
// rows: the game packets drive the form's own foul model, and no exclusion
// starts from a packet.
TEST_F(GameForm, PersonalFoulsFromTheConsoleReachThePlayerTab) {
    seed(kSettingsKey, "Personal Fouls in PC", 0);
    startGame();
    const QString noPenalty = form->FoulsHomeNr1->text();
    QByteArray payload(16, '\0');
    payload[0] = char(0x21); // row 1: home 2, guest 1
    payload[15] = char(0x30); // row 16: home 3
    ASSERT_TRUE(pty.write(console::mbx::consolePacket(0x02, payload)));
    EXPECT_TRUE(pumpUntil([&] { return form->HomeFoulE[1]->text() == "2"; })) << form->HomeFoulE[1]->text().toStdString();
    EXPECT_EQ(form->GuestFoulE[1]->text(), "1");
    EXPECT_EQ(form->HomeFoulE[16]->text(), "3");
    EXPECT_EQ(form->GuestFoulE[16]->text(), "0");
    EXPECT_EQ(form->FoulsHomeNr1->text(), noPenalty);
}

} // namespace
} // namespace vistrel::test
