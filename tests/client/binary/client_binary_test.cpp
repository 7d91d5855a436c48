// The program VXQClient started offscreen with this test's settings folder,
// a high port and answered message boxes (logged to a file), apart from the
// machine's other processes: programs of its name run beside it. Only
// 127.0.0.1 is used.
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/support/inherited_signal.h"
#include "tests/support/own_processes.h"
#include "tests/support/read_only_file.h"
#include "tests/support/settings_lock_hold.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUdpSocket>
#include <csignal>
#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Files");

using vistrel::test::udpPortBound;
using vistrel::test::waitUntil;

class ClientBinary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(namesakes.running());
        root = vistrel::test::testRoot();
        logPath = root + "/messages.log";
        QDir().mkpath(root + "/start");
        port = vistrel::test::reserveTestPort();
        ASSERT_NE(port, 0);
        seed("UDP Port", port);
        seed("Client Window Width", 640);
        seed("Client Window Height", 360);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", root + "/work");
    }

    void TearDown() override {
        for (QProcess* p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    static void seed(const char* name, int value) {
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    }
    static std::optional<qint32> stored(const char* name) {
        return Registry::readInteger(RegistryRoot::CurrentUser, kSettings, name);
    }

    void start(QProcess& process) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VISTREL_MESSAGE_ANSWER", "1");
        env.insert("VISTREL_MESSAGE_LOG", logPath);
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test-bus");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root + "/start");
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        own.start(process, VXQCLIENT_PATH);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Started and listening on the port.
    void startListening(QProcess& process) {
        start(process);
        ASSERT_TRUE(waitUntil([&] { return udpPortBound(port) || process.state() == QProcess::NotRunning; },
                              vistrel::test::HangMs))
            << "port " << port << " not taken; messages: " << log().toStdString();
        ASSERT_EQ(process.state(), QProcess::Running) << log().toStdString();
    }

    void send(const QByteArray& datagram) {
        QUdpSocket s;
        ASSERT_EQ(s.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
    }

    void expectEnds(QProcess& process) {
        ASSERT_TRUE(process.waitForFinished(30000)) << "still running";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    QString log() const {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString root, logPath;
    quint16 port = 0;
    vistrel::test::RunningNamesakes namesakes{{"VXQClient", "VXQMultisport"}};
    vistrel::test::OwnProcesses own;
    QProcess first, second;
};

} // namespace

TEST_F(ClientBinary, ApplicationExitEndsWithoutStoring) {
    startListening(first);
    send("Client Width 300");
    send("Application Exit");
    expectEnds(first);
    EXPECT_EQ(stored("Client Window Width"), 640); // nothing stored on this road
    EXPECT_EQ(stored("UDP Port"), port);
    EXPECT_EQ(stored("Always on Top"), 1); // defaults written back at start
    EXPECT_EQ(stored("Avoid Standby"), 1);
    EXPECT_EQ(log().toStdString(), "");
}

TEST_F(ClientBinary, SecondInstanceIsRefused) {
    startListening(first);
    start(second);
    expectEnds(second);
    EXPECT_TRUE(log().contains("An other instance of this Program is already running.")) << log().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    send("Application Exit");
    expectEnds(first);
}

TEST_F(ClientBinary, PortInUseIsReported) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress));
    start(first);
    const QString expected = QStringLiteral("Could not bind UDP Port %1").arg(port);
    EXPECT_TRUE(waitUntil([&] { return log().contains(expected); }, vistrel::test::HangMs)) << log().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ClientBinary, UnusableWorkDirectoryStillListens) {
    Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", root + "/no/such/folder");
    startListening(first);
    EXPECT_TRUE(log().contains("Cannot create " + root + "/no/such/folder/")) << log().toStdString();
    send("Application Exit");
    expectEnds(first);
}

// A setting of the wrong type reads as its default: the client starts in
// its start folder and listens.
TEST_F(ClientBinary, WorkDirectoryOfTheWrongTypeStillListens) {
    Registry::writeInteger(RegistryRoot::CurrentUser, kFiles, "Work Directory", 7);
    startListening(first);
    send("Application Exit");
    expectEnds(first);
    EXPECT_EQ(log(), QString());
}

TEST_F(ClientBinary, ReadOnlySettingsFileKeepsItRunning) {
    seed("Always on Top", 0);
    vistrel::test::ReadOnlyFile readOnly(Registry::settingsFilePath());
    if (!readOnly.done())
        GTEST_SKIP() << "the settings file cannot be made read-only here";
    startListening(first);
    send("Application Exit");
    expectEnds(first);
    // One box, and the program ran until it was told to end.
    EXPECT_EQ(log().count("Settings cannot be saved"), 1) << log().toStdString();
    EXPECT_EQ(log().count(u'\n'), 1) << log().toStdString();
}

// SIGTERM, SIGINT and SIGHUP close the client as its control panel's close
// box does, which stores its values: the control panel's position among
// them. It is seeded off the desktop; the start puts the panel on it, and
// only closing writes where it stands. A signal during the start (held at
// its first settings write) closes it once the start is done.
struct SignalCase {
    const char* name;
    int signal;
    bool duringStart;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class ClientSignal : public ClientBinary, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ClientSignal, ClosesAsTheControlPanelsCloseBoxDoesAndStores) {
    const SignalCase& c = GetParam();
    seed("Control Window Left", 5000);
    seed("Control Window Top", 4000);
    // Started as from a terminal, whatever this test was started with.
    const vistrel::test::InheritedSignal hangup(SIGHUP, SIG_DFL);
    ASSERT_TRUE(hangup.done());
    if (c.duringStart) {
        vistrel::test::SettingsLockHold lock;
        ASSERT_TRUE(lock.held());
        start(first);
        ASSERT_TRUE(waitUntil([&] { return lock.awaitedBy(first.processId()) || first.waitForFinished(1); },
                              vistrel::test::HangMs))
            << "the client did not wait for the settings lock";
        ASSERT_EQ(first.state(), QProcess::Running);
        ASSERT_EQ(::kill(pid_t(first.processId()), c.signal), 0);
    } else {
        startListening(first);
        ASSERT_EQ(::kill(pid_t(first.processId()), c.signal), 0);
    }
    expectEnds(first);
    // At the desktop's top left (offscreen, a frame's width off it).
    for (const char* name : {"Control Window Left", "Control Window Top"}) {
        EXPECT_GE(stored(name).value_or(-1), 0) << name;
        EXPECT_LT(stored(name).value_or(5000), 20) << name;
    }
    EXPECT_GT(stored("Control Window Width").value_or(0), 0);
    EXPECT_TRUE(stored("Control Window State").has_value());
    EXPECT_EQ(stored("Client Window Width"), 640);
    EXPECT_EQ(stored("UDP Port"), port);
    if (!c.duringStart) {
        EXPECT_EQ(log().toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, ClientSignal,
                         ::testing::Values(SignalCase{"TerminateWhileRunning", SIGTERM, false},
                                           SignalCase{"InterruptWhileRunning", SIGINT, false},
                                           SignalCase{"HangupWhileRunning", SIGHUP, false},
                                           SignalCase{"TerminateDuringTheStart", SIGTERM, true},
                                           SignalCase{"HangupDuringTheStart", SIGHUP, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// Started with SIGHUP ignored (nohup), the client outlives its terminal:
// a SIGHUP neither ends nor closes it (the control panel's position, stored
// only by a close, stays off the desktop), and SIGTERM still closes it.
TEST_F(ClientBinary, StartedWithHangupIgnoredItRunsOnAfterAHangup) {
    seed("Control Window Left", 5000);
    {
        const vistrel::test::InheritedSignal hangup(SIGHUP, SIG_IGN);
        ASSERT_TRUE(hangup.done());
        startListening(first);
    }
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGHUP), 0);
    EXPECT_FALSE(first.waitForFinished(1000));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(stored("Control Window Left"), 5000);
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGTERM), 0);
    expectEnds(first);
    EXPECT_LT(stored("Control Window Left").value_or(5000), 20);
    EXPECT_EQ(log().toStdString(), "");
}
