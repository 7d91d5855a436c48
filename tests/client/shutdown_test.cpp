// The three ways the program ends and "Application Exit": what each stores,
// frees and whether the program is told to end. Each road runs inside the
// application's event loop, which ends with exit code 0 when the program
// terminates.
#include "client/udp_receiver.h"
#include "common/up_down.h"
#include "client_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace vistrel;
using namespace vistrel::test;

namespace {

// Runs action inside the event loop; returns the loop's exit code (99 when
// nothing ended it within the time).
int runLoop(const std::function<void()>& action, int timeoutMs = 5000) {
    QTimer::singleShot(0, action);
    QTimer::singleShot(timeoutMs, [] { QCoreApplication::exit(99); });
    return QCoreApplication::exec();
}

} // namespace

class ShutdownTest : public ClientTest {
protected:
    void prepare() {
        ASSERT_EQ(model()->EvaluateCommand("Client Width 200"), 0);
        ASSERT_EQ(model()->EvaluateCommand("Client Height 100"), 0);
        control->SaveScriptDlg.FileName = workDir + "/script.txt";
        control->InsertFileOpenDialog.FileName = workDir + "/logo.png";
        control->EnableBrightnessCB->setChecked(false);
        control->RestoreControl1->trigger();
        control->setGeometry(30, 40, 333, 344); // the inner window, without the frame
    }
    void expectStored(int alwaysOnTop, int state) {
        EXPECT_EQ(storedSetting("Always on Top"), alwaysOnTop);
        EXPECT_EQ(storedSetting("Control Window State"), state);
        EXPECT_EQ(storedSetting("Client Window Width"), 200);
        EXPECT_EQ(storedSetting("Client Window Height"), 100);
        EXPECT_EQ(storedSetting("Client Window Left"), 0);
        EXPECT_EQ(storedSetting("Client Window Top"), 0);
        EXPECT_EQ(storedSetting("Control Window Left"), 30);
        EXPECT_EQ(storedSetting("Control Window Top"), 40);
        EXPECT_EQ(storedSetting("Control Window Width"), 333);
        EXPECT_EQ(storedSetting("Control Window Height"), 344);
        EXPECT_EQ(storedSetting("UDP Port"), port);
        EXPECT_EQ(storedSetting("Enable Brightness Control"), 0);
        EXPECT_EQ(storedString(client::settings::FilesKey, "Last Script File"), workDir + "/script.txt");
        EXPECT_EQ(storedString(client::settings::FilesKey, "Last Insert File"), workDir + "/logo.png");
    }
};

TEST_F(ShutdownTest, CloseBoxStoresAlwaysOnTopAsTheOperatorLeftIt) {
    prepare();
    ASSERT_TRUE(control->AlwaysOnTop->isChecked());
    EXPECT_EQ(runLoop([&] { control->close(); }), 0);
    expectStored(1, 0);
    EXPECT_FALSE(control->Client);
    EXPECT_FALSE(control->UDPServer);
    EXPECT_FALSE(control->StandbyTimer->enabled());
    EXPECT_FALSE(control->AlwaysOnTop->isChecked()); // unchecked on the way out, stored as it was
}

TEST_F(ShutdownTest, CloseBoxWithAlwaysOnTopOff) {
    prepare();
    control->AlwaysOnTop->setChecked(false);
    EXPECT_EQ(runLoop([&] { control->close(); }), 0);
    EXPECT_EQ(storedSetting("Always on Top"), 0);
}

TEST_F(ShutdownTest, ExitButtonStoresTheBoxesState) {
    prepare();
    control->AlwaysOnTop->setChecked(false);
    EXPECT_EQ(runLoop([&] { control->Exit->click(); }), 0);
    expectStored(0, 0);
    EXPECT_FALSE(control->Client);
    EXPECT_FALSE(control->UDPServer);
    EXPECT_FALSE(control->StandbyTimer->enabled());
}

TEST_F(ShutdownTest, ClosingTheDisplayWindowStoresAndEnds) {
    prepare();
    control->setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(runLoop([&] { window()->close(); }), 0);
    expectStored(1, 2);
    // On this road nothing is freed before the program ends.
    EXPECT_TRUE(control->Client);
    EXPECT_NE(control->boundPort(), 0);
}

TEST_F(ShutdownTest, ClosingAHiddenDisplayWindowDoesNothing) {
    ASSERT_EQ(model()->EvaluateCommand("Client Width 200"), 0);
    ASSERT_EQ(model()->EvaluateCommand("Client Visible 0"), 0);
    EXPECT_EQ(runLoop([&] { window()->close(); }, 300), 99);
    EXPECT_EQ(storedSetting("Client Window Width"), 320);
}

TEST_F(ShutdownTest, ApplicationExitStoresNothing) {
    send("Client Width 200");
    sync();
    EXPECT_EQ(runLoop([&] { send("Application Exit"); }), 0);
    EXPECT_EQ(storedSetting("Client Window Width"), 320);
    EXPECT_FALSE(storedSetting("Always on Top") != 1); // only the default written at start
}

// A first start on a fresh machine (only the port is set) ended with the
// Exit button leaves every value of the panel stored, the file names empty,
// and no work directory, so that the start folder stays in use.
class FreshStartShutdownTest : public ShutdownTest {
protected:
    void SetUpSettings() override {
        QFile::remove(Registry::settingsFilePath());
        seedSetting("UDP Port", reserveTestPort());
    }
};

TEST_F(FreshStartShutdownTest, ExitButtonStoresEveryValue) {
    // The display window of a first start: 20 x 20 at the desktop's origin,
    // its overlay over it at full brightness.
    EXPECT_EQ(window()->geometry(), QRect(0, 0, 20, 20));
    EXPECT_EQ(control->Brightness()->geometry(), QRect(0, 0, 20, 20));
    EXPECT_EQ(control->Brightness()->AlphaBlendValue(), 0);
    EXPECT_EQ(runLoop([&] { control->Exit->click(); }), 0);
    for (const char* name : {"Client Window Top", "Client Window Left", "Client Window Width", "Client Window Height",
                             "Control Window Top", "Control Window Left", "Control Window Width",
                             "Control Window Height", "Control Window State", "UDP Port", "Always on Top",
                             "Enable Brightness Control"})
        EXPECT_TRUE(storedSetting(name).has_value()) << name;
    EXPECT_EQ(storedSetting("Client Window Width"), 20);
    EXPECT_EQ(storedSetting("Always on Top"), 1);
    EXPECT_EQ(storedSetting("Avoid Standby"), 1);
    EXPECT_EQ(storedString(client::settings::FilesKey, "Last Script File"), QString());
    EXPECT_EQ(storedString(client::settings::FilesKey, "Last Insert File"), QString());
    EXPECT_FALSE(storedString(client::settings::FilesKey, "Work Directory").has_value());
}
