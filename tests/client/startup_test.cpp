// Start-up from stored settings, with the sound fall-backs.
#include "common/up_down.h"
#include "client_fixture.h"
#include "common/choose_work_dir_form.h"
#include "tests/support/event_loop.h"
#include "display/form_placement.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <stdexcept>

using namespace vistrel;
using namespace vistrel::test;

namespace {
QString dataHome() {
    return testRoot() + "/data";
}
} // namespace

class UnusableWorkDirTest : public ClientTest {
    void SetUpSettings() override {
        // Two missing levels: only one is created, so this fails.
        Registry::writeString(RegistryRoot::CurrentUser, client::settings::FilesKey, "Work Directory",
                              testRoot() + "/missing/deeper");
    }
};

TEST_F(UnusableWorkDirTest, IsReportedAndStartUpFinishesInAUsableFolder) {
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_TRUE(recorder->messages[0].text.startsWith("Cannot create " + testRoot() + "/missing/deeper/"));
    EXPECT_EQ(control->WorkDir, dataHome() + "/Vistrel/");
    EXPECT_TRUE(QFileInfo(control->WorkDir).isDir());
    EXPECT_EQ(control->OpenScriptDlg.InitialDir, control->WorkDir);
    EXPECT_EQ(control->SaveMessagesDialog.InitialDir, control->WorkDir);
    // The rest of start-up ran: the port is bound and commands run there.
    ASSERT_NE(port, 0);
    ASSERT_TRUE(sendAndWait("Label 1 Text up", 1, "up"));
    EXPECT_EQ(QDir::currentPath() + "/", control->WorkDir);
    EXPECT_TRUE(control->StandbyTimer->enabled());
}

class StoredSettingsTest : public ClientTest {
    void SetUpSettings() override {
        seedSetting("Client Window Top", -5);
        seedSetting("Client Window Left", 7);
        seedSetting("Always on Top", 0);
        seedSetting("Avoid Standby", 0);
        seedSetting("Enable Brightness Control", 0);
        seedSetting("Control Window Left", 11);
        seedSetting("Control Window Top", 12);
        seedSetting("Control Window Width", 400);
        seedSetting("Control Window Height", 300);
        seedSetting("Control Window State", 2);
        Registry::writeString(RegistryRoot::CurrentUser, client::settings::FilesKey, "Last Script File", "/a/s.txt");
        Registry::writeString(RegistryRoot::CurrentUser, client::settings::FilesKey, "Last Insert File", "/a/i.png");
    }
};

TEST_F(StoredSettingsTest, AreApplied) {
    EXPECT_EQ(window()->geometry(), QRect(7, 0, 320, 180)); // top -5 is above the desktop
    EXPECT_FALSE(control->AlwaysOnTop->isChecked());
    EXPECT_FALSE(control->AlwaysOnTop1->isChecked());
    EXPECT_FALSE(control->StandbyTimer->enabled());
    EXPECT_FALSE(control->EnableBrightnessCB->isChecked());
    EXPECT_TRUE(control->BrightnessTB->isEnabled());
    // The inner window's position and size, as they are stored at the end.
    EXPECT_EQ(control->geometry(), QRect(11, 12, 400, 300));
    EXPECT_NE(control->frameGeometry(), control->geometry()); // this platform draws a frame too
    EXPECT_TRUE(control->windowState() & Qt::WindowMinimized); // always starts minimised
    EXPECT_EQ(control->OpenScriptDlg.FileName, "/a/s.txt");
    EXPECT_EQ(control->SaveScriptDlg.FileName, "/a/s.txt");
    EXPECT_EQ(control->InsertFileOpenDialog.FileName, "/a/i.png");
    // Brightness lines go to the interpreter while the box is unchecked.
    control->ProtMessages->setChecked(true);
    send("Client Brightness 10");
    sync();
    EXPECT_EQ(control->BrightnessTB->value(), 255);
}

class PanelPositionTest : public ClientTest {
    void SetUpSettings() override {
        seedSetting("Control Window Left", 374);
        seedSetting("Control Window Top", 223);
    }
};

// What is stored at the end is what was applied, so the panel stays put
// from start to start (also when a frame surrounds it).
TEST_F(PanelPositionTest, StoredAsApplied) {
    control->RestoreControl1->trigger();
    EXPECT_EQ(control->geometry().topLeft(), QPoint(374, 223));
    control->FormClose(control.get());
    EXPECT_EQ(storedSetting("Control Window Left"), 374);
    EXPECT_EQ(storedSetting("Control Window Top"), 223);
}

class LowWindowTest : public ClientTest {
    void SetUpSettings() override {
        const QRect desktop = display::desktopRect();
        seedSetting("Client Window Top", desktop.bottom() + 1 - 19);
        seedSetting("Client Window Left", desktop.right() + 1 - 20);
    }
};

TEST_F(LowWindowTest, WindowTooCloseToTheDesktopsBottomMovesUp) {
    const QRect desktop = display::desktopRect();
    EXPECT_EQ(window()->y(), desktop.top());
    EXPECT_EQ(window()->x(), desktop.right() + 1 - 20); // exactly 20 pixels stays
}

class StoredPortAboveTheRangeTest : public ClientTest {
    void SetUpSettings() override { seedSetting("UDP Port", 100000); }
};

TEST_F(StoredPortAboveTheRangeTest, ShowsAndStoresTheHighestPort) {
    EXPECT_EQ(control->PortNumberE->text(), "32767");
    EXPECT_EQ(control->PortNumberUD->position(), 32767);
    control->FormClose(control.get());
    EXPECT_EQ(storedSetting("UDP Port"), 32767);
}

class PortInUseAtStartTest : public ClientTest {
    void SetUpSettings() override {
        ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, reserveTestPort(), QAbstractSocket::DontShareAddress));
        seedSetting("UDP Port", holder.localPort());
    }

protected:
    QUdpSocket holder;
};

TEST_F(PortInUseAtStartTest, IsShownAtOnce) {
    // The port the program set from the settings is the one it ends up with.
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_TRUE(recorder->messages[0].text.startsWith(
        QStringLiteral("Could not bind UDP Port %1: ").arg(holder.localPort())));
    EXPECT_EQ(memo().size(), 1);
    EXPECT_EQ(control->boundPort(), 0);
    QTest::qWait(1500);
    EXPECT_EQ(recorder->messages.size(), 1u);
}

class WorkDirectoryOfTheWrongTypeTest : public ClientTest {
    void SetUpSettings() override {
        QDir::setCurrent(startFolder());
        seedInt(client::settings::FilesKey, "Work Directory", 5);
        seedInt(client::settings::FilesKey, "Last Script File", 6);
    }

protected:
    static QString startFolder() {
        const QString folder = testRoot() + "/start";
        QDir().mkpath(folder);
        return folder;
    }
};

TEST_F(WorkDirectoryOfTheWrongTypeTest, ReadsAsItsDefault) {
    EXPECT_TRUE(recorder->messages.empty());
    EXPECT_EQ(control->WorkDir, startFolder() + "/");
    EXPECT_EQ(control->OpenScriptDlg.FileName, QString());
    ASSERT_NE(port, 0);
    ASSERT_TRUE(sendAndWait("Label 1 Text up", 1, "up"));
    EXPECT_TRUE(control->StandbyTimer->enabled());
}

// An error inside the start-up is shown; its remaining steps are skipped
// and the panel still works.
TEST(StartUpError, IsShownAndTheProgramGoesOn) {
    MessageRecorder recorder;
    client::TControl1::Options options;
    options.isOtherInstanceRunning = []() -> bool { throw std::runtime_error("Instance check failed"); };
    options.raisePriority = false;
    client::TControl1 control(options);
    EXPECT_FALSE(control.startupRefused());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Instance check failed");
    EXPECT_FALSE(control.Client);
    EXPECT_FALSE(control.UDPServer);
    control.show();
    EXPECT_TRUE(control.isVisible());
    control.ProtMessages->setChecked(true);
    control.Script->setPlainText("Label 1 Text x");
    control.SendScipt->click(); // no display window: the line fails and is logged
    EXPECT_TRUE(control.MessageMemo->toPlainText().contains("Could not process CommandLabel 1 Text x"));
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST(SecondInstance, IsRefused) {
    MessageRecorder recorder;
    client::TControl1::Options options;
    options.isOtherInstanceRunning = [] { return true; };
    options.raisePriority = false;
    client::TControl1 control(options);
    EXPECT_TRUE(control.startupRefused());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "An other instance of this Program is already running.");
    EXPECT_FALSE(control.Client);
    EXPECT_FALSE(control.UDPServer);
    // The refusal ended the program; the later tests of this process need
    // their dialogs' event loops back.
    test::settlePendingExit();
}

TEST_F(ClientTest, WorkDirectoryChange) {
    const QString old = control->WorkDir;
    const QString typed = testRoot() + "/newdir";
    const QString common = dataHome() + "/Vistrel/";
    using client::WorkDirChoice;
    const auto designerValue = [] { return storedString(client::settings::EditorFilesKey, "Work Directory"); };
    const auto clientValue = [] { return storedString(client::settings::FilesKey, "Work Directory"); };

    // Designer: only the editor's key.
    control->ApplyWorkDirChoice(WorkDirChoice::Designer, typed);
    EXPECT_EQ(designerValue(), typed);
    EXPECT_EQ(control->WorkDir, old);
    EXPECT_EQ(clientValue(), workDir);

    // Client with a folder that does not exist: the common folder, the key keeps the text.
    control->ApplyWorkDirChoice(WorkDirChoice::Client, typed);
    EXPECT_EQ(control->WorkDir, common);
    EXPECT_EQ(clientValue(), typed);
    EXPECT_EQ(control->OpenScriptDlg.InitialDir, common);

    // All applications: created, and the editor gets the new folder.
    control->ApplyWorkDirChoice(WorkDirChoice::AllApplications, typed);
    EXPECT_EQ(control->WorkDir, typed + "/");
    EXPECT_TRUE(QFileInfo(typed).isDir());
    EXPECT_EQ(designerValue(), typed + "/");
    EXPECT_EQ(clientValue(), typed);
    EXPECT_TRUE(recorder->messages.empty());

    // A folder that cannot be created: reported, the client keeps its folder.
    const QString bad = testRoot() + "/x/y";
    control->ApplyWorkDirChoice(WorkDirChoice::AllApplications, bad);
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0].text, "Could not create" + bad + "/");
    EXPECT_EQ(control->WorkDir, typed + "/");
    EXPECT_EQ(designerValue(), typed + "/");
    EXPECT_EQ(control->OpenScriptDlg.InitialDir, typed + "/");
    ASSERT_TRUE(sendAndWait("Label 1 Text here", 1, "here"));
    EXPECT_EQ(QDir::currentPath() + "/", typed + "/");
}

TEST_F(ClientTest, WorkDirectoryDialog) {
    TChooseWorkDirForm dialog(VistrelProgram::Client, nullptr, control.get());
    control->ChooseWorkDirForm = &dialog;
    const QString typed = testRoot() + "/viaDialog";
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.WorkDirE->text(), control->WorkDir);
        EXPECT_FALSE(dialog.ControlRB->isEnabled());
        dialog.AllAppRB->setChecked(true);
        dialog.WorkDirE->setText(typed);
        dialog.done(1);
    });
    control->ChWDir->click();
    EXPECT_EQ(control->WorkDir, typed + "/");
    // Cancel changes nothing.
    QTimer::singleShot(0, [&] {
        dialog.WorkDirE->setText(testRoot() + "/other");
        dialog.done(2);
    });
    control->ChWDir->click();
    EXPECT_EQ(control->WorkDir, typed + "/");
}
