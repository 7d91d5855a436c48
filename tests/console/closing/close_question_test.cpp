// The console's close question in every input mode that ./run.sh starts:
// VXQMultisport as a process on an X server of its own, seeded as the run
// scripts seed it (the demo's projects in its work directory, the mode's
// port COM7 on a pseudo-terminal, display commands to 127.0.0.1), its
// message boxes answered and logged. Exit (the key Alt+X, as the Exit
// button) and SIGTERM ask "Really close Application?": answered No the
// console runs on and writes nothing, answered Yes it ends with status 0.
// A SIGTERM while the console starts (and loads the mode's project) asks it
// too, once the start is done. Run as root, each case first moves into a
// network namespace of its own with only the loopback device up; its
// console runs in a process namespace of its own.
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/support/own_processes.h"
#include "tests/support/pty_pair.h"
#include "tests/support/settings_lock_hold.h"
#include "tests/support/test_env.h"
#include "tests/support/test_ports.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUdpSocket>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::waitUntil;

namespace {

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
const QString kHosts = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts");
const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files");
const QByteArray kTitle = QByteArrayLiteral("Vistrel Varudaruro Console");
const QString kQuestion = QStringLiteral("Close Application?\tReally close Application?\n");
// A start, a close or an end on a busy machine (a hang takes minutes).
constexpr int kWaitMs = 60000;

// An input mode as ./run.sh starts it: "Display Mode", the project of slot
// F1 (the multisport and network-display modes play it; the others load
// their own from the demo's folders), and the key and name prefix of the
// mode's serial port (none: the mode needs no port).
struct Mode {
    const char* name;
    int displayMode;
    const char* project;
    const char* portKey;
    const char* portPrefix;
};

const Mode kModes[] = {
    {"Game", 0, "Game.dcp", "Settings", ""},
    {"Demo", 4, "Demo.dcp", nullptr, nullptr},
    {"Swim", 4, "Swim.dcp", nullptr, nullptr},
    {"Bosch", 3, "Varudaruro/176x96 bw/Runvex.dcp", "BOSCH", "BOSCH "},
    {"Master", 1, "Varudaruro/240x112 bw/Kavrel Master/Swimming.dcp", "MASTER", "Master "},
    {"Zrq", 2, "Varudaruro/240x112 bw/ZRQ/Swimming.dcp", "ZRQ", "ZRQ "},
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

// How the close is asked for, and when.
enum class Close { TerminateWhileStarting, TerminateWhileRunning, ExitWhileRunning };

struct CloseCase {
    const char* name;
    Close close;
};

const CloseCase kCloses[] = {
    {"TerminateWhileStarting", Close::TerminateWhileStarting},
    {"TerminateWhileRunning", Close::TerminateWhileRunning},
    {"ExitWhileRunning", Close::ExitWhileRunning},
};

void PrintTo(const CloseCase& close, std::ostream* out) { *out << close.name; }

bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

class ConsoleClosing : public ::testing::Test {
protected:
    void seedMode(const Mode& mode) {
        ASSERT_TRUE(namesakes.running());
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        vistrel::test::enterOwnNetwork();
        // A folder of this case's own (the test program may run every case).
        static int cases = 0;
        root = vistrel::test::testRoot() + "/case" + QString::number(++cases);
        logPath = root + "/messages.log";
        work = root + "/work/";
        ASSERT_TRUE(QDir().mkpath(root + "/start"));
        ASSERT_TRUE(copyFolder(QStringLiteral(DEMO_DIR) + u'/', work));
        ASSERT_TRUE(recorder.bind(QHostAddress::LocalHost, 0));
        // The destination first: the console's default is the broadcast
        // address of the LAN.
        const auto integer = [](const QString& key, const QString& name, int value) {
            Registry::writeInteger(RegistryRoot::CurrentUser, key, name, value);
        };
        integer(kHosts, "Send local only", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kHosts, "Local IP", "127.0.0.1");
        integer(kHosts, "Remote Port", recorder.localPort());
        integer(kHosts, "Display DLL Port", vistrel::test::reserveTestPort());
        integer(kSettings, "Display Mode", mode.displayMode);
        integer(kSettings, "Remember Last Project", 1);
        integer(kSettings, "Last Project", 1);
        integer(kSettings, "Send Client Size and Pos", 0);
        // Off the screen: the start puts the window on it, and only closing
        // writes where it stands.
        integer(kSettings, "Control Window Left", 5000);
        integer(kSettings, "Control Window Top", 4000);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Project File Name 1", mode.project);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", work);
        if (mode.portKey) {
            ASSERT_TRUE(line.isOpen());
            line.mapAs(7);
            line.removeStaleLocks();
            const QString key = "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\" + QString::fromLatin1(mode.portKey);
            const QString prefix = QString::fromLatin1(mode.portPrefix);
            integer(key, prefix + "Com Port", 7);
            // 9,600 baud for the swimming devices, 19,200 for the multisport.
            integer(key, prefix + "Baud", mode.displayMode == 0 ? 3 : 2);
        }
        display = vistrel::test::startXvfb(xserver, "1280x1024x24");
        ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
        x = std::make_unique<vistrel::test::XScreen>(display);
        ASSERT_TRUE(x->ok());
    }

    void TearDown() override {
        for (QProcess* p : {&console, &xserver})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        // A killed console leaves its port's lock behind.
        if (line.isOpen())
            line.removeStaleLocks();
    }

    // answer 0: every box is shown (and logged), for the test to answer.
    QProcessEnvironment environment(int answer) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        if (answer != 0)
            env.insert("VISTREL_MESSAGE_ANSWER", QString::number(answer));
        else
            env.remove("VISTREL_MESSAGE_ANSWER");
        env.insert("VISTREL_MESSAGE_LOG", logPath);
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test-bus");
        return env;
    }

    // Starts the console with every message box answered so (0: shown).
    void start(int answer) {
        console.setProcessEnvironment(environment(answer));
        console.setWorkingDirectory(root + "/start");
        console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        own.start(console, VXQMULTISPORT_PATH);
        ASSERT_TRUE(console.waitForStarted(kWaitMs));
    }

    // Starts the console and sends SIGTERM while it starts: at its first
    // write of a setting, which waits for the lock this test holds.
    void startAndTerminateWhileStarting(int answer) {
        vistrel::test::SettingsLockHold lock;
        ASSERT_TRUE(lock.held());
        ASSERT_NO_FATAL_FAILURE(start(answer));
        ASSERT_TRUE(waitUntil(
            [&] { return lock.awaitedBy(console.processId()) || ended(); }, kWaitMs))
            << "the console did not wait for the settings lock";
        ASSERT_EQ(console.state(), QProcess::Running);
        terminate();
    }

    // The console has ended (its state is read anew).
    bool ended() { return console.state() == QProcess::NotRunning || console.waitForFinished(1); }

    void terminate() { ASSERT_EQ(::kill(pid_t(console.processId()), SIGTERM), 0); }

    // The console's main window once it is on the screen (its start is done
    // then: the window is mapped after its show handler ran), or 0.
    xcb_window_t shownWindow() {
        xcb_window_t found = 0;
        waitUntil(
            [&] {
                found = mappedConsoleWindow();
                return found != 0 || ended();
            },
            kWaitMs);
        return found;
    }

    xcb_window_t mappedConsoleWindow() { return mappedWindow(kTitle); }

    // A box of the console, titled so, once it shows, or 0.
    xcb_window_t shownBox(const QByteArray& caption) {
        xcb_window_t found = 0;
        waitUntil(
            [&] {
                found = mappedWindow(caption, true);
                return found != 0 || ended();
            },
            kWaitMs);
        return found;
    }

    // The mapped top-level window whose title starts so (exact: is so), or 0.
    xcb_window_t mappedWindow(const QByteArray& title, bool exact = false) {
        using vistrel::test::reply;
        auto tree = reply(xcb_query_tree_reply(x->c, xcb_query_tree(x->c, x->screen->root), nullptr));
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const QByteArray name = x->nameOf(children[i]);
            if (exact ? name != title : !name.startsWith(title))
                continue;
            auto attributes = reply(
                xcb_get_window_attributes_reply(x->c, xcb_get_window_attributes(x->c, children[i]), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                return children[i];
        }
        return 0;
    }

    // Real X input through the XTest extension.
    bool xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment(1));
        tool.start(QStandardPaths::findExecutable("xdotool"), arguments);
        return tool.waitForFinished(kWaitMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    // The keyboard to the window (there is no window manager to give it),
    // then the key.
    void press(xcb_window_t window, const QString& key) {
        ASSERT_TRUE(waitUntil([&] { return xdotool({"windowfocus", "--sync", QString::number(window)}); }, kWaitMs));
        ASSERT_TRUE(xdotool({"key", key}));
    }
    // Exit: Alt+X, which runs the Exit button's click.
    void pressExit(xcb_window_t window) { press(window, "alt+x"); }

    void expectEnds() {
        ASSERT_TRUE(console.waitForFinished(kWaitMs)) << "still running; messages: " << log().toStdString();
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(console.exitCode(), 0);
    }

    // The console runs on: it is still there a while after the question.
    void expectRunsOn() {
        EXPECT_FALSE(console.waitForFinished(500));
        EXPECT_EQ(console.state(), QProcess::Running);
    }

    int questions() const { return int(log().count(kQuestion)); }
    bool asked(int count) {
        return waitUntil([&] { return questions() >= count || ended(); }, kWaitMs) && questions() == count;
    }

    QString log() const {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QByteArray storeBytes() {
        QFile store(Registry::settingsFilePath());
        return store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray();
    }
    static std::optional<qint32> stored(const QString& key, const char* name) {
        return Registry::readInteger(RegistryRoot::CurrentUser, key, name);
    }

    QString root, logPath, work, display;
    vistrel::test::FreshSettingsFolders settings;
    QUdpSocket recorder;
    vistrel::test::PtyPair line;
    vistrel::test::RunningNamesakes namesakes{{"VXQClient", "VXQMultisport"}};
    vistrel::test::OwnProcesses own;
    QProcess xserver, console;
    std::unique_ptr<vistrel::test::XScreen> x;
};

class ConsoleCloseAnsweredYes : public ConsoleClosing,
                                public ::testing::WithParamInterface<std::tuple<Mode, CloseCase>> {};

class ConsoleCloseAnsweredNo : public ConsoleClosing, public ::testing::WithParamInterface<Mode> {};

// Where the console loads a project that shows a box: at its start (the
// remembered project of slot F1), or when the operator chooses slot F2.
struct BoxCase {
    const char* name;
    bool atStart;
};

void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }

class ConsoleCloseDuringABox : public ConsoleClosing, public ::testing::WithParamInterface<BoxCase> {};

} // namespace

// Answered Yes, every close ends the console with status 0, after exactly
// one question, and writes its settings (the window's position among them).
TEST_P(ConsoleCloseAnsweredYes, AsksOnceAndEnds) {
    const auto& [mode, close] = GetParam();
    ASSERT_NO_FATAL_FAILURE(seedMode(mode));
    if (IsSkipped())
        return;
    if (close.close == Close::TerminateWhileStarting) {
        ASSERT_NO_FATAL_FAILURE(startAndTerminateWhileStarting(6));
    } else {
        ASSERT_NO_FATAL_FAILURE(start(6));
        const xcb_window_t window = shownWindow();
        ASSERT_NE(window, 0u) << "the console's window does not show; messages: " << log().toStdString();
        if (close.close == Close::ExitWhileRunning)
            ASSERT_NO_FATAL_FAILURE(pressExit(window));
        else
            ASSERT_NO_FATAL_FAILURE(terminate());
    }
    expectEnds();
    EXPECT_EQ(log().toStdString(), kQuestion.toStdString());
    EXPECT_EQ(stored(kSettings, "Display Mode"), mode.displayMode);
    EXPECT_EQ(stored(kSettings, "Control Window Left"), 0);
    EXPECT_EQ(stored(kSettings, "Control Window Top"), 0);
}

// Answered No, every close leaves the console running and its settings as
// they were; a SIGTERM during the start is asked once the start is done,
// then Exit and SIGTERM are asked again.
TEST_P(ConsoleCloseAnsweredNo, AsksEveryTimeAndRunsOn) {
    const Mode& mode = GetParam();
    ASSERT_NO_FATAL_FAILURE(seedMode(mode));
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(startAndTerminateWhileStarting(7));
    ASSERT_TRUE(asked(1)) << log().toStdString();
    const xcb_window_t window = shownWindow();
    ASSERT_NE(window, 0u) << "the console's window does not show; messages: " << log().toStdString();
    expectRunsOn();
    const QByteArray before = storeBytes();

    ASSERT_NO_FATAL_FAILURE(pressExit(window));
    ASSERT_TRUE(asked(2)) << log().toStdString();
    expectRunsOn();

    ASSERT_NO_FATAL_FAILURE(terminate());
    ASSERT_TRUE(asked(3)) << log().toStdString();
    expectRunsOn();
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(log().toStdString(), QString(kQuestion + kQuestion + kQuestion).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Modes, ConsoleCloseAnsweredYes,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kCloses)),
                         [](const ::testing::TestParamInfo<std::tuple<Mode, CloseCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Modes, ConsoleCloseAnsweredNo, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

// A SIGTERM while the console shows a box of the project it loads waits for
// the box: the load goes on beneath it, so the close comes once the box is
// answered and the load is done; then the question is asked, and answered
// Yes the console ends with status 0.
TEST_P(ConsoleCloseDuringABox, WaitsForTheBoxThenAsks) {
    const BoxCase& box = GetParam();
    ASSERT_NO_FATAL_FAILURE(seedMode(kModes[1]));
    if (IsSkipped())
        return;
    // Its first design is missing; more lines follow.
    QFile project(work + "Broken.dcp");
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("Design 0 FileName Designs\\Missing.txt\r\nDesign 0 StartEvent 0\r\n"
                  "Design 1 FileName Designs\\Clock.txt\r\nDesign 1 StartEvent 0\r\n");
    project.close();
    Registry::writeString(RegistryRoot::CurrentUser, kFiles, box.atStart ? "Project File Name 1" : "Project File Name 2",
                          "Broken.dcp");
    ASSERT_NO_FATAL_FAILURE(start(0));
    if (!box.atStart) {
        const xcb_window_t window = shownWindow();
        ASSERT_NE(window, 0u) << "the console's window does not show; messages: " << log().toStdString();
        ASSERT_NO_FATAL_FAILURE(press(window, "F2"));
    }
    const xcb_window_t error = shownBox("Error loading Design File");
    ASSERT_NE(error, 0u) << "no box; messages: " << log().toStdString();
    ASSERT_NO_FATAL_FAILURE(terminate());
    // Not while the box is open.
    expectRunsOn();
    EXPECT_EQ(questions(), 0) << log().toStdString();

    ASSERT_NO_FATAL_FAILURE(press(error, "Return"));
    const xcb_window_t question = shownBox("Close Application?");
    ASSERT_NE(question, 0u) << "no question; messages: " << log().toStdString();
    EXPECT_EQ(questions(), 1) << log().toStdString();
    // Yes is the question's default button.
    ASSERT_NO_FATAL_FAILURE(press(question, "Return"));
    expectEnds();
    EXPECT_TRUE(log().startsWith("Error loading Design File\tCould not load Design: " + work + "Designs/Missing.txt\n"))
        << log().toStdString();
    EXPECT_EQ(questions(), 1) << log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Projects, ConsoleCloseDuringABox,
                         ::testing::Values(BoxCase{"AtTheStart", true}, BoxCase{"ChosenByF2", false}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
