// The program VXQMultisport started as a process with this test's settings
// folder, seeded with a loopback destination before it starts, its message
// boxes answered and logged. Run as root, each test first moves into a
// network namespace of its own with only the loopback device up, so that
// nothing it starts can reach another host even by mistake. Programs of the
// names VXQMultisport and VXQClient run beside the ones under test, which
// run apart from the machine's other processes.
#include "platform/registry.h"
#include "tests/support/own_processes.h"
#include "tests/support/read_only_file.h"
#include "tests/support/test_env.h"
#include "tests/support/udp_flood.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUdpSocket>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <unistd.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
const QString kHosts = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts");
const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files");
const QString kClientSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
const QString kClientFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Files");

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A network namespace of this process's own with loopback up (root only).
bool enterOwnNetwork() {
    if (geteuid() != 0 || unshare(CLONE_NEWNET) != 0)
        return false;
    return QProcess::execute(QStringLiteral("ip"), {"link", "set", "lo", "up"}) == 0;
}

// True when a socket of this network is bound to the UDP port (read from
// the kernel's table, so that looking does not take the port).
bool udpPortBound(quint16 port) {
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0') + ' ';
    return table.readAll().contains(needle);
}

quint16 freePort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

// A free port within the display client's range (up to 32767).
quint16 freeClientPort() {
    for (quint16 port = quint16(20000 + getpid() % 10000); port < 32000; ++port)
        if (!udpPortBound(port))
            return port;
    return 0;
}

class ConsoleBinary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(namesakes.running());
        isolated = enterOwnNetwork();
        root = vistrel::test::testRoot();
        logPath = root + "/messages.log";
        // The folder is the test program's: a log of an earlier test goes.
        QFile::remove(logPath);
        work = root + "/work/";
        QDir().mkpath(work);
        QDir().mkpath(root + "/start");
        ASSERT_TRUE(recorder.bind(QHostAddress::LocalHost, 0));
        // The destination first: the console's default is the broadcast
        // address of the LAN.
        Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Send local only", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kHosts, "Local IP", "127.0.0.1");
        Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Remote Port", recorder.localPort());
        Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Display DLL Port", freePort());
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Display Mode", 4);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 0);
        // The start sends no client geometry (it would move the client's window).
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Send Client Size and Pos", 0);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", work);
    }
    void TearDown() override {
        for (QProcess* p : {&first, &second, &client, &xserver, &simulator})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    void start(QProcess& process, const QString& program, int answer = 6,
               const QProcessEnvironment& extra = QProcessEnvironment()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VISTREL_MESSAGE_ANSWER", QString::number(answer));
        env.insert("VISTREL_MESSAGE_LOG", logPath);
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test-bus");
        for (const QString& name : extra.keys())
            env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root + "/start");
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        own.start(process, program);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QStringList received() {
        while (recorder.hasPendingDatagrams()) {
            QByteArray d(int(recorder.pendingDatagramSize()), '\0');
            recorder.readDatagram(d.data(), d.size());
            got << QString::fromUtf8(d);
        }
        return got;
    }

    void terminate(QProcess& process) { ::kill(pid_t(process.processId()), SIGTERM); }

    void expectEnds(QProcess& process) {
        ASSERT_TRUE(process.waitForFinished(30000)) << "still running";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    static QByteArray storeBytes() {
        QFile store(Registry::settingsFilePath());
        return store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray();
    }
    // Shown: the displays were cleared and the last value that showing the
    // form reads exists (the store changes no more).
    void waitUntilShown() {
        ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, 20000)) << log().toStdString();
        ASSERT_TRUE(waitUntil([&] { return stored(kSettings, "Load last Data File").has_value(); }, 20000));
    }

    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // The console in the multisport mode on COM7 with a project whose one
    // design, Designs/<name>.txt, is active from the start.
    void seedSimulatorProject(const QString& name, const QByteArray& design) {
        QDir().mkpath(work + "Designs");
        ASSERT_TRUE(writeFile(work + "Designs/" + name + ".txt", design));
        ASSERT_TRUE(writeFile(work + name + ".dcp",
                              "Design 0 FileName Designs\\" + name.toUtf8() + ".txt\r\nDesign 0 StartEvent 0\r\n"));
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Display Mode", 0);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Com Port", 7);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Baud", 3);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 1);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Last Project", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Project File Name 1", name);
    }

    // The device simulator, its line mapped as COM7 before the console starts.
    void startSimulator(const QStringList& options = {}) {
        simulator.setProcessChannelMode(QProcess::SeparateChannels);
        simulator.start(MBX_SIMULATOR_PATH, options + QStringList{"--map", "7"});
        ASSERT_TRUE(simulator.waitForStarted(10000));
        ASSERT_TRUE(simulatorSaid("READY\n")) << said.toStdString();
        ASSERT_TRUE(said.contains("MAPPED COM7"));
    }
    bool simulatorSaid(const QByteArray& line) {
        return waitUntil(
            [&] {
                simulator.waitForReadyRead(20);
                said += simulator.readAllStandardOutput();
                return said.contains(line);
            },
            10000);
    }

    QString log() const {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static std::optional<qint32> stored(const QString& key, const char* name) {
        return Registry::readInteger(RegistryRoot::CurrentUser, key, name);
    }

    bool isolated = false;
    QString root, logPath, work;
    QUdpSocket recorder;
    QStringList got;
    QByteArray said; // the simulator's output so far
    vistrel::test::RunningNamesakes namesakes{{"VXQClient", "VXQMultisport"}};
    vistrel::test::OwnProcesses own;
    QProcess first, second, client, xserver, simulator;
};

} // namespace

TEST_F(ConsoleBinary, StartsClearsTheDisplaysAndClosesOnTerminateThroughItsQuestion) {
    QElapsedTimer clock;
    clock.start();
    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, 20000)) << log().toStdString();
    std::printf("[ figure ] first start of the process to \"Client Clear\": %lld ms%s\n", clock.elapsed(),
                isolated ? " (own network namespace)" : "");
    EXPECT_EQ(received(), QStringList{"Client Clear"});
    terminate(first);
    expectEnds(first);
    EXPECT_EQ(log(), "Close Application?\tReally close Application?\n");
    EXPECT_EQ(stored(kSettings, "Display Mode"), 4);
    EXPECT_EQ(stored(kHosts, "Send local only"), 1);
    EXPECT_EQ(stored(kSettings, "Control Window State"), 0);
    EXPECT_EQ(stored(kSettings, "Time Precision"), 2);
}

TEST_F(ConsoleBinary, ACloseAnsweredNoKeepsItRunning) {
    start(first, VXQMULTISPORT_PATH, 7);
    waitUntilShown();
    const QByteArray before = storeBytes();
    terminate(first);
    ASSERT_TRUE(waitUntil([&] { return log().contains("Really close Application?"); }, 10000));
    EXPECT_FALSE(first.waitForFinished(300));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(storeBytes(), before); // nothing written
    // It still sends: another close, answered the same, is asked again.
    terminate(first);
    EXPECT_TRUE(waitUntil([&] { return log().count("Really close Application?") == 2; }, 10000));
}

TEST_F(ConsoleBinary, ASecondInstanceIsRefusedAndChangesNothing) {
    start(first, VXQMULTISPORT_PATH);
    waitUntilShown();
    const QByteArray before = storeBytes();
    start(second, VXQMULTISPORT_PATH);
    expectEnds(second);
    EXPECT_EQ(log(), "Vistrel Varudaruro Console\tAn other instance of this Program is already running.\n");
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(received(), QStringList{"Client Clear"});
    terminate(first);
    expectEnds(first);
}

namespace {

// The colour (0xRRGGBB) of a pixel of an X server's screen that Xvfb keeps
// as a window dump (XWD) in its frame-buffer folder.
std::optional<quint32> screenPixel(const QString& dump, int x, int y) {
    QFile f(dump);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = f.readAll();
    if (data.size() < 100)
        return std::nullopt;
    const auto field = [&](int i) { return qFromBigEndian<quint32>(data.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    if (bitsPerPixel != 32 || quint32(x) >= width || quint32(y) >= height)
        return std::nullopt;
    const qsizetype at = qsizetype(headerSize + colours * 12 + quint32(y) * bytesPerLine + quint32(x) * 4);
    if (at + 4 > data.size())
        return std::nullopt;
    const quint32 v = byteOrder == 0 ? qFromLittleEndian<quint32>(data.constData() + at)
                                     : qFromBigEndian<quint32>(data.constData() + at);
    return v & 0xFFFFFF;
}

} // namespace

// Console and display client as processes on loopback: the design that the
// console activates at start shows on the client's window.
TEST_F(ConsoleBinary, ADesignActivatedInTheConsoleShowsOnTheClientsWindow) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    // An X server of its own: the client draws there; its screen is a file.
    const QString fb = root + "/fb";
    QDir().mkpath(fb);
    const int display = 60 + int(getpid() % 300);
    xserver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xserver.start(xvfb,
                  {QStringLiteral(":%1").arg(display), "-screen", "0", "640x400x24", "-fbdir", fb, "-nolisten", "tcp"});
    ASSERT_TRUE(xserver.waitForStarted(10000));
    const QString dump = fb + "/Xvfb_screen0";
    ASSERT_TRUE(waitUntil([&] { return screenPixel(dump, 0, 0).has_value(); }, 10000));

    const quint16 clientPort = freeClientPort();
    Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "UDP Port", clientPort);
    Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Left", 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Top", 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Width", 640);
    Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Height", 400);
    Registry::writeString(RegistryRoot::CurrentUser, kClientFiles, "Work Directory", work);
    QProcessEnvironment x;
    x.insert("QT_QPA_PLATFORM", "xcb");
    x.insert("DISPLAY", QStringLiteral(":%1").arg(display));
    start(client, VXQCLIENT_PATH, 1, x);
    ASSERT_TRUE(waitUntil([&] { return udpPortBound(clientPort); }, 20000)) << log().toStdString();

    // A design with a red box, in a project the console remembers.
    QFile design(work + "Designs/Box.txt");
    QDir().mkpath(work + "Designs");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write("Client Color 0\r\nShape 0 X 100\r\nShape 0 Y 100\r\nShape 0 Width 200\r\nShape 0 Height 100\r\n"
                 "Shape 0 BColor 255\r\nShape 0 BStyle 0\r\nShape 0 Visible 1\r\n");
    design.close();
    QFile project(work + "show.dcp");
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("Design 0 FileName Designs\\Box.txt\r\nDesign 0 StartEvent 0\r\n");
    project.close();
    Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Remote Port", clientPort);
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 1);
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Last Project", 1);
    Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Project File Name 1", "show");

    EXPECT_NE(screenPixel(dump, 200, 150), quint32(0xFF0000));
    QElapsedTimer clock;
    clock.start();
    start(first, VXQMULTISPORT_PATH);
    EXPECT_TRUE(waitUntil([&] { return screenPixel(dump, 200, 150) == quint32(0xFF0000); }, 20000))
        << log().toStdString();
    std::printf("[ figure ] console process start to the design's pixels on the client: %lld ms\n", clock.elapsed());
    EXPECT_EQ(screenPixel(dump, 50, 50), quint32(0x000000));
    terminate(first);
    expectEnds(first);
}

// The device simulator on a pseudo-terminal, the console in the multisport
// mode on that line: the team names and a player that the simulator sends
// reach the labels of the active design, and the roster file when the
// console closes.
TEST_F(ConsoleBinary, NamesFromTheDeviceSimulatorReachTheLabelsAndTheRosterFile) {
    // Labels 1 and 2 show the team names, 3 and 4 the name and number of
    // home row 3.
    ASSERT_NO_FATAL_FAILURE(seedSimulatorProject("Names", "Label 1 Settings 0 85 6 0\r\nLabel 2 Settings 0 85 7 0\r\n"
                                                          "Label 3 Settings 0 4 6 2\r\nLabel 4 Settings 0 86 6 2\r\n"));
    const QString roster = work + "match.ply";
    ASSERT_TRUE(writeFile(roster, "HomeTeam=Home\r\nGuestTeam=Guest\r\n"));
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Load last Data File", 1);
    Registry::writeString(RegistryRoot::CurrentUser, kSettings, "Last Data File Name", roster);

    ASSERT_NO_FATAL_FAILURE(startSimulator());

    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client File Designs/Names.txt"); }, 20000))
        << log().toStdString();
    QElapsedTimer clock;
    clock.start();
    // Team names "Lions" and "Bears"; home player 3 (index 2) number 23,
    // "M\xFCller" in Windows-1252.
    simulator.write("frame 0A 4C 69 6F 6E 73 00 00 00 00 00 00 00 42 65 61 72 73 00\n");
    simulator.write("frame 44 02 17 4D FC 6C 6C 65 72 00\n");
    ASSERT_TRUE(simulatorSaid("SENT"));
    const QStringList expected{"Label 1 Text Lions", "Label 2 Text Bears",
                               QString::fromUtf8("Label 3 Text M\xC3\xBCller"), "Label 4 Text 23"};
    EXPECT_TRUE(waitUntil(
        [&] {
            const QStringList got = received();
            return std::all_of(expected.begin(), expected.end(), [&](const QString& c) { return got.contains(c); });
        },
        10000))
        << received().join('\n').toStdString();
    std::printf("[ figure ] simulator frames to the four label datagrams: %lld ms\n", clock.elapsed());

    // Every question answered Yes: the changed roster goes to its file.
    terminate(first);
    expectEnds(first);
    EXPECT_TRUE(log().contains("Data changed. Save?")) << log().toStdString();
    QFile saved(roster);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    for (const QString& line : {QString("HomeTeam=Lions"), QString("GuestTeam=Bears"),
                                QString::fromUtf8("HomePlayerName3=M\xC3\xBCller"), QString("HomePlayerNumber3=23")})
        EXPECT_TRUE(text.split("\r\n").contains(line)) << line.toStdString();
}

// The Bosch matrix-display mode from the start: its own project, and the
// simulator's feed lines on their three labels, code page and all.
TEST_F(ConsoleBinary, TheBoschModeShowsTheSimulatorsFeedLines) {
    const QString bosch = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\BOSCH");
    QDir().mkpath(work + "Varudaruro/176x96 bw");
    ASSERT_TRUE(writeFile(work + "Varudaruro/176x96 bw/Runvex.txt", "Label 1 Settings 0 0 0 0\r\n"));
    ASSERT_TRUE(writeFile(work + "Varudaruro/176x96 bw/Runvex.dcp",
                          "Design 0 FileName Varudaruro\\176x96 bw\\Runvex.txt\r\nDesign 0 StartEvent 0\r\n"));
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Display Mode", 3);
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Send only changed Text", 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, bosch, "BOSCH Com Port", 7);
    ASSERT_NO_FATAL_FAILURE(startSimulator({"--protocol", "bosch"}));

    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return received().join('\n').contains("Runvex.txt"); }, 20000))
        << log().toStdString() << received().join('\n').toStdString();
    simulator.write(QString::fromUtf8("line 2 12|M\xC3\xBCller Anna|1:05.2\n").toUtf8());
    ASSERT_TRUE(simulatorSaid("SENT 36"));
    const QStringList expected{"Label 4 Text  12", QString::fromUtf8("Label 5 Text M\xC3\xBCller Anna       "),
                               "Label 6 Text    1:05.2"};
    EXPECT_TRUE(waitUntil(
        [&] {
            const QStringList got = received();
            const qsizetype at = got.indexOf(expected[0]);
            return at >= 0 && got.mid(at, 3) == expected;
        },
        10000))
        << received().join('\n').toStdString();
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
    terminate(first);
    expectEnds(first);
    EXPECT_EQ(stored(kSettings, "Display Mode"), 3);
    EXPECT_EQ(stored(bosch, "BOSCH Com Port"), 7);
    EXPECT_EQ(stored(bosch, "BOSCH Baud"), 2);
}

// A settings file that cannot be written: the console runs with the values
// read, says so once and closes normally; the file is as it was.
TEST_F(ConsoleBinary, AReadOnlySettingsFileIsReportedOnceAndKeptAsItWas) {
    const QByteArray before = storeBytes();
    vistrel::test::ReadOnlyFile readOnly(Registry::settingsFilePath());
    if (!readOnly.done())
        GTEST_SKIP() << "the settings file cannot be made read-only here";
    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, 20000)) << log().toStdString();
    terminate(first);
    expectEnds(first);
    EXPECT_EQ(log().count("Settings cannot be saved ("), 1) << log().toStdString();
    EXPECT_TRUE(log().contains("Really close Application?")) << log().toStdString();
    EXPECT_EQ(storeBytes(), before);
}

// A flood of small datagrams on the console's own ports while a match from
// the device simulator runs: the game clock keeps reaching the displays
// (the goal: no gap of 100 ms or more) and the console still closes on
// SIGTERM.
TEST_F(ConsoleBinary, AFloodOnItsPortsLeavesTheGameClockRunningAndItStillCloses) {
    using namespace std::chrono_literals;
    using vistrel::test::FloodClock;
    using vistrel::test::UdpFlood;
    // The scoreboard's datagrams go to a clock that notes their arrival on a
    // thread of its own.
    vistrel::test::ArrivalClock scoreboard;
    ASSERT_NE(scoreboard.port(), 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Remote Port", scoreboard.port());
    const std::optional<qint32> displayPort = stored(kHosts, "Display DLL Port");
    ASSERT_TRUE(displayPort.has_value());
    // The game time; the match runs in its last minute, shown in tenths.
    ASSERT_NO_FATAL_FAILURE(seedSimulatorProject("Clock", "Label 0 Settings 0 55 0 0\r\n"));
    ASSERT_NO_FATAL_FAILURE(startSimulator());
    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return udpPortBound(quint16(*displayPort)) && scoreboard.senderPort() != 0; }, 20000))
        << log().toStdString();
    // Two 60-second matches at four times real time: a new tenth every 25 ms
    // for 30 s.
    simulator.write("match 60 4\nmatch 60 4\n");
    ASSERT_TRUE(simulator.waitForBytesWritten(5000));
    const std::size_t before = scoreboard.arrivals().size();
    ASSERT_TRUE(waitUntil([&] { return scoreboard.arrivals().size() > before + 20; }, 10000))
        << "the game clock does not reach the displays: " << scoreboard.arrivals().size() - before << " of "
        << scoreboard.arrivals().size() << "; simulator: " << (said + simulator.readAllStandardOutput()).toStdString();

    // A busy machine may take the CPU from the console for a while: the flood
    // runs up to three times, and one round has to meet the goal.
    std::chrono::milliseconds longest{};
    for (int round = 0; round < 3; ++round) {
        const auto from = FloodClock::now();
        {
            UdpFlood toReceiver(quint16(*displayPort), 2500ms, 0, 3);
            UdpFlood toSender(scoreboard.senderPort(), 2500ms);
            toReceiver.join();
            toSender.join();
            EXPECT_GT(toReceiver.sent(), 100000u);
        }
        longest = scoreboard.longestGap(from, FloodClock::now());
        std::printf("[ figure ] longest gap between game clock datagrams under the flood: %lld ms\n",
                    static_cast<long long>(longest.count()));
        if (longest < 100ms)
            break;
    }
    EXPECT_LT(longest.count(), 100);
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
    expectEnds(first);
    EXPECT_TRUE(log().contains("Really close Application?")) << log().toStdString();
}
