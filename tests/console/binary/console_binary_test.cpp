// The program VXQMultisport started as a process with this test's settings
// folder, seeded with a loopback destination before it starts, its message
// boxes answered and logged. Run as root, each test first moves into a
// network namespace of its own with only the loopback device up, so that
// nothing it starts can reach another host even by mistake. Programs of the
// names VXQMultisport and VXQClient run beside the ones under test, which
// run apart from the machine's other processes.
#include "platform/registry.h"
#include "tests/support/bad_files.h"
#include "tests/support/file_opens.h"
#include "tests/support/inherited_signal.h"
#include "tests/support/loopback_processes.h"
#include "tests/support/own_processes.h"
#include "tests/support/qt_print.h"
#include "tests/support/read_only_file.h"
#include "tests/support/test_env.h"
#include "tests/support/test_ports.h"
#include "tests/support/time_bounds.h"
#include "tests/support/udp_flood.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUdpSocket>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sched.h>
#include <sys/file.h>
#include <unistd.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::enterOwnNetwork;
using vistrel::test::screenImage;
using vistrel::test::screenPixel;
using vistrel::test::udpPortBound;
using vistrel::test::waitUntil;

namespace {

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
const QString kHosts = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts");
const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files");
const QString kClientSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
const QString kClientFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Files");

quint16 freePort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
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
        seedStore();
    }
    // The destination first: the console's default is the broadcast address
    // of the LAN.
    void seedStore() {
        Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Send local only", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kHosts, "Local IP", "127.0.0.1");
        Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Remote Port", recorder.localPort());
        Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Display DLL Port", freePort());
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Display Mode", 4);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 0);
        // The start sends no client geometry (it would move the client's window).
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Send Client Size and Pos", 0);
        // The store is the test program's: the default an earlier test changed.
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Send only changed Text", 1);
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
    // The program catches SIGTERM (it closes as on the window's close box
    // from here on).
    static bool catchesTerminate(const QProcess& process) {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        return false;
    }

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
        ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, vistrel::test::HangMs))
            << log().toStdString();
        ASSERT_TRUE(
            waitUntil([&] { return stored(kSettings, "Load last Data File").has_value(); }, vistrel::test::HangMs));
    }

    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // A project whose one design, Designs/<name>.txt, is active from the
    // start.
    void seedProject(const QString& name, const QByteArray& design) {
        QDir().mkpath(work + "Designs");
        ASSERT_TRUE(writeFile(work + "Designs/" + name + ".txt", design));
        ASSERT_TRUE(writeFile(work + name + ".dcp",
                              "Design 0 FileName Designs\\" + name.toUtf8() + ".txt\r\nDesign 0 StartEvent 0\r\n"));
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 1);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Last Project", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Project File Name 1", name);
    }
    // The console in the multisport mode on COM7 with such a project.
    void seedSimulatorProject(const QString& name, const QByteArray& design) {
        ASSERT_NO_FATAL_FAILURE(seedProject(name, design));
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Display Mode", 0);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Com Port", 7);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Baud", 3);
    }

    // The device simulator, its line mapped as COM7 before the console
    // starts; options choose another device than the multisport console.
    void startSimulator(const QStringList& options = {}) {
        simulator.setProcessChannelMode(QProcess::SeparateChannels);
        simulator.start(MBX_SIMULATOR_PATH, QStringList{"--map", "7"} + options);
        ASSERT_TRUE(simulator.waitForStarted(10000));
        ASSERT_TRUE(simulatorSaid("READY\n")) << said.toStdString();
        ASSERT_TRUE(said.contains("MAPPED COM7"));
    }
    // The console started in a swimming mode (Display Mode mode) with its
    // port COM7 at 9,600 baud under key ("<prefix> Com Port", "<prefix>
    // Baud"), its project (a path in the work directory) on the one design
    // design.txt, every text sent, and the simulator playing protocol;
    // returns once the design is activated.
    void startInSwimmingMode(int mode, const QString& key, const char* prefix, const QString& project,
                             const QString& design, const char* protocol) {
        QDir().mkpath(QFileInfo(work + project).path());
        ASSERT_TRUE(writeFile(work + design + ".txt", "Label 0 Settings 0 0 0 0\r\n"));
        ASSERT_TRUE(
            writeFile(work + project, "Design 0 FileName " + design.toUtf8() + ".txt\r\nDesign 0 StartEvent 0\r\n"));
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Display Mode", mode);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Send only changed Text", 0);
        Registry::writeInteger(RegistryRoot::CurrentUser, key, QLatin1String(prefix) + QStringLiteral(" Com Port"), 7);
        Registry::writeInteger(RegistryRoot::CurrentUser, key, QLatin1String(prefix) + QStringLiteral(" Baud"), 2);
        ASSERT_NO_FATAL_FAILURE(startSimulator({"--protocol", protocol}));
        start(first, VXQMULTISPORT_PATH);
        const QRegularExpression activated("^Client File .*" + design + "\\.txt$");
        ASSERT_TRUE(waitUntil([&] { return !received().filter(activated).isEmpty(); }, vistrel::test::HangMs))
            << log().toStdString() << received().join('\n').toStdString();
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

    // An X server of its own, its screen a file (dump), and the display
    // client drawing a 640 x 400 window at 0, 0 on it, listening on
    // clientPort with the console's work directory. Skips without Xvfb.
    void startClientOnXServer() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        const QString display = vistrel::test::startXServer(xserver, root + "/fb", dump);
        ASSERT_FALSE(display.isEmpty());

        clientPort = vistrel::test::reserveTestPort();
        Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "UDP Port", clientPort);
        Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Left", 0);
        Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Top", 0);
        Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Width", 640);
        Registry::writeInteger(RegistryRoot::CurrentUser, kClientSettings, "Client Window Height", 400);
        Registry::writeString(RegistryRoot::CurrentUser, kClientFiles, "Work Directory", work);
        QProcessEnvironment x;
        x.insert("QT_QPA_PLATFORM", "xcb");
        x.insert("DISPLAY", display);
        start(client, VXQCLIENT_PATH, 1, x);
        ASSERT_TRUE(waitUntil([&] { return udpPortBound(clientPort); }, vistrel::test::HangMs)) << log().toStdString();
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
    QString dump;       // the X server's screen
    quint16 clientPort = 0;
    vistrel::test::RunningNamesakes namesakes{{"VXQClient", "VXQMultisport"}};
    vistrel::test::OwnProcesses own;
    QProcess first, second, client, xserver, simulator;
};

} // namespace

// SIGTERM, SIGINT and SIGHUP close the console through its close question.
namespace {

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class ConsoleSignal : public ConsoleBinary, public ::testing::WithParamInterface<SignalCase> {};

} // namespace

TEST_P(ConsoleSignal, StartsClearsTheDisplaysAndClosesThroughItsQuestion) {
    QElapsedTimer clock;
    clock.start();
    {
        // Started as from a terminal, whatever this test was started with.
        const vistrel::test::InheritedSignal hangup(SIGHUP, SIG_DFL);
        ASSERT_TRUE(hangup.done());
        start(first, VXQMULTISPORT_PATH);
    }
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, vistrel::test::HangMs))
        << log().toStdString();
    std::printf("[ figure ] first start of the process to \"Client Clear\": %lld ms%s\n", clock.elapsed(),
                isolated ? " (own network namespace)" : "");
    EXPECT_EQ(received(), QStringList{"Client Clear"});
    ASSERT_EQ(::kill(pid_t(first.processId()), GetParam().signal), 0);
    expectEnds(first);
    EXPECT_EQ(log(), "Close Application?\tReally close Application?\n");
    EXPECT_EQ(stored(kSettings, "Display Mode"), 4);
    EXPECT_EQ(stored(kHosts, "Send local only"), 1);
    EXPECT_EQ(stored(kSettings, "Control Window State"), 0);
    EXPECT_EQ(stored(kSettings, "Time Precision"), 2);
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleSignal,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"Hangup", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// A bad language file at the start: the main form, the project editor, the
// work-directory dialog and the foul dialog load their blocks of it in this
// order, and each form that does not get its block says so in a box of its
// own. A folder is no file: the main form alone says that it cannot load it.
TEST_F(ConsoleBinary, EachFormReportsABadLanguageFileAtTheStart) {
    const auto lines = [&](int count) {
        QByteArray bytes;
        for (int k = 0; k < count; ++k)
            bytes += "L" + QByteArray::number(k) + "\r\n";
        const QString path = root + QStringLiteral("/n%1.lng").arg(count);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    };
    QDir().mkpath(root + "/folder.lng");
    const QString wrong = QStringLiteral("Wrong Language File, not completely loaded");
    const QString error = QStringLiteral("Error Loading Language File");
    struct Case {
        const char* name;
        QString path;
        QStringList texts;
        QString caption; // empty: the program's title
    };
    const Case cases[] = {
        {"894 lines: the work-directory and foul dialogs", lines(894), QStringList(2, wrong), {}},
        {"873 lines: the three dialogs", lines(873), QStringList(3, wrong), {}},
        {"809 lines: the main form, then the three dialogs", lines(809), QStringList(4, wrong), {}},
        // Reading it from its start fails even for root.
        {"unreadable", QStringLiteral("/proc/self/mem"), QStringList(4, error), {}},
        {"a folder", root + "/folder.lng", {QStringLiteral("Could not load Language File")}, error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath);
        got.clear();
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Load Language File", c.path);
        start(first, VXQMULTISPORT_PATH);
        ASSERT_NO_FATAL_FAILURE(waitUntilShown());
        const QString shown = log();
        QStringList captions, texts;
        for (const QString& record : shown.split(u'\n', Qt::SkipEmptyParts)) {
            captions << record.section(u'\t', 0, 0);
            texts << record.section(u'\t', 1);
        }
        EXPECT_EQ(texts, c.texts) << shown.toStdString();
        for (const QString& caption : captions)
            EXPECT_EQ(caption, c.caption.isEmpty() ? captions.value(0) : c.caption);
        EXPECT_FALSE(captions.value(0).isEmpty());
        terminate(first);
        expectEnds(first);
    }
}

TEST_F(ConsoleBinary, ACloseAnsweredNoKeepsItRunning) {
    start(first, VXQMULTISPORT_PATH, 7);
    waitUntilShown();
    const QByteArray before = storeBytes();
    terminate(first);
    ASSERT_TRUE(waitUntil([&] { return log().contains("Really close Application?"); }, vistrel::test::HangMs));
    EXPECT_FALSE(first.waitForFinished(300));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(storeBytes(), before); // nothing written
    // It still sends: another close, answered the same, is asked again.
    terminate(first);
    EXPECT_TRUE(waitUntil([&] { return log().count("Really close Application?") == 2; }, vistrel::test::HangMs));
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

// Console and display client as processes on loopback: the design that the
// console activates at start shows on the client's window.
TEST_F(ConsoleBinary, ADesignActivatedInTheConsoleShowsOnTheClientsWindow) {
    ASSERT_NO_FATAL_FAILURE(startClientOnXServer());
    if (IsSkipped())
        return;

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
    EXPECT_TRUE(waitUntil([&] { return screenPixel(dump, 200, 150) == quint32(0xFF0000); }, vistrel::test::HangMs))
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
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client File Designs/Names.txt"); }, vistrel::test::HangMs))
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
    ASSERT_TRUE(waitUntil([&] { return received().join('\n').contains("Runvex.txt"); }, vistrel::test::HangMs))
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
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, vistrel::test::HangMs))
        << log().toStdString();
    terminate(first);
    expectEnds(first);
    EXPECT_EQ(log().count("Settings cannot be saved ("), 1) << log().toStdString();
    EXPECT_TRUE(log().contains("Really close Application?")) << log().toStdString();
    EXPECT_EQ(storeBytes(), before);
}

// No regular file in the settings file's place (a named pipe, a device, a
// socket, a folder) or one over the size limit: the console starts at once
// and closes normally. Without a file it can read it runs with its
// defaults and says once that settings cannot be saved (its default
// destination is the LAN broadcast address: only inside a network namespace
// of its own); a file over the limit gives the values at its start and is
// never written (a write would cut it), which it says once too.
TEST_F(ConsoleBinary, StartsAtOnceWhateverIsInTheSettingsFilesPlace) {
    if (!isolated)
        GTEST_SKIP() << "the console's defaults send to the LAN: only in a network namespace of its own (root)";
    const QString path = Registry::settingsFilePath();
    const QByteArray original = storeBytes();
    // The large file's start lacks a value the console writes at its start,
    // so that it would be written (after earlier tests it may hold them all).
    QByteArray head;
    for (const QByteArray& line : storeBytes().split('\n'))
        if (!line.startsWith("\"Load last Data File\"="))
            head += line + '\n';
    head.chop(1);
    vistrel::test::BadFiles bad;
    for (const vistrel::test::BadPlacement& placement : bad.placements(vistrel::platform::FileKind::Settings, head)) {
        SCOPED_TRACE(placement.name);
        QFile::remove(path + ".bak");
        QFile::remove(logPath);
        got.clear();
        placement.put(path);
        vistrel::test::FileOpens opens(path);
        QElapsedTimer clock;
        clock.start();
        start(first, VXQMULTISPORT_PATH);
        if (placement.oversized)
            ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, vistrel::test::HangMs))
                << log().toStdString();
        ASSERT_TRUE(waitUntil([&] { return log().contains("Settings cannot be saved ("); }, vistrel::test::HangMs))
            << log().toStdString();
        ASSERT_TRUE(waitUntil([&] { return catchesTerminate(first); }, vistrel::test::HangMs));
        // What no regular file holds would hold the start for good.
        EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
        terminate(first);
        expectEnds(first);
        EXPECT_TRUE(log().contains("Really close Application?")) << log().toStdString();
        if (placement.oversized) {
            // Never written (it would be cut): said once, kept whole in its place.
            EXPECT_EQ(log().count("Settings cannot be saved ("), 1) << log().toStdString();
            EXPECT_TRUE(log().contains("larger than")) << log().toStdString();
            EXPECT_EQ(QFileInfo(path).size(), vistrel::platform::FileSizeLimit::Settings + 1);
            EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
            EXPECT_EQ(stored(kHosts, "Remote Port"), recorder.localPort());
        } else {
            EXPECT_EQ(opens.count(), 0); // not even opened: a pipe would block the open
            EXPECT_EQ(log().count("Settings cannot be saved ("), 1) << log().toStdString();
            EXPECT_FALSE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        }
    }
    QFile::remove(path + ".bak");
    // The store as it was: the last file put in its place is never written
    // over (the one over the limit) and would stay.
    QFile::remove(path);
    QFile restored(path);
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(original);
}

// A settings lock that another program holds and then lets go: the
// console, starting for the first time (it stores many defaults), waits for
// it once, says so once and binds its port; what it stores meanwhile is
// kept and written within seconds of the lock being free, while it runs on.
TEST_F(ConsoleBinary, ASettingsLockHeldElsewhereCostsOneWait) {
    const QString path = Registry::settingsFilePath();
    QFile::remove(path);
    seedStore();
    const std::optional<qint32> displayPort = stored(kHosts, "Display DLL Port");
    ASSERT_TRUE(displayPort.has_value());
    QProcess holder;
    // -o: flock itself holds the lock (not the command), so killing it frees it.
    holder.start("flock", {"-o", path + ".lock", "sleep", "120"});
    ASSERT_TRUE(holder.waitForStarted(10000)) << "flock (util-linux) is needed";
    const auto lockHeld = [&] {
        QFile lock(path + ".lock");
        if (!lock.open(QIODevice::ReadOnly))
            return false;
        return ::flock(lock.handle(), LOCK_EX | LOCK_NB) != 0;
    };
    ASSERT_TRUE(waitUntil(lockHeld, vistrel::test::HangMs));
    const QByteArray before = storeBytes();
    QElapsedTimer clock;
    clock.start();
    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return udpPortBound(quint16(*displayPort)); }, vistrel::test::HangMs))
        << log().toStdString();
    ASSERT_TRUE(waitUntil([&] { return log().contains("Settings cannot be saved now ("); }, vistrel::test::HangMs))
        << log().toStdString();
    ASSERT_TRUE(waitUntil([&] { return catchesTerminate(first); }, vistrel::test::HangMs));
    // One wait of 5 s, not one per value (some hundred values).
    EXPECT_LT(clock.elapsed(), 30000);
    // The start is done, and what it wrote is kept.
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client Clear"); }, vistrel::test::HangMs))
        << log().toStdString();
    EXPECT_EQ(storeBytes(), before);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    clock.restart();
    EXPECT_TRUE(waitUntil([&] { return stored(kSettings, "Load last Data File").has_value(); },
                          vistrel::test::HangMs))
        << "the values kept are not written while the console runs";
    const qint64 writtenMs = clock.elapsed();
    std::printf("[ figure ] lock freed to the console's values in the file: %lld ms\n", writtenMs);
    EXPECT_LT(writtenMs, 20000); // retried every second
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
    expectEnds(first);
    EXPECT_EQ(log().count("Settings cannot be saved"), 1) << log().toStdString();
    // The defaults of the start and the values of the close.
    EXPECT_TRUE(stored(kSettings, "Load last Data File").has_value()) << storeBytes().toStdString();
    EXPECT_TRUE(stored(kSettings, "Control Window Width").has_value()) << storeBytes().toStdString();
    EXPECT_EQ(stored(kHosts, "Remote Port"), recorder.localPort());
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
    ASSERT_TRUE(waitUntil([&] { return udpPortBound(quint16(*displayPort)) && scoreboard.senderPort() != 0; },
                          vistrel::test::HangMs))
        << log().toStdString();
    // Two 60-second matches at four times real time: a new tenth every 25 ms
    // for 30 s.
    simulator.write("match 60 4\nmatch 60 4\n");
    ASSERT_TRUE(simulator.waitForBytesWritten(vistrel::test::HangMs));
    const std::size_t before = scoreboard.arrivals().size();
    ASSERT_TRUE(waitUntil([&] { return scoreboard.arrivals().size() > before + 20; }, vistrel::test::HangMs))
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

// The ZRQ mode at start: its port at 9,600 baud, its own project from the
// work directory, and the simulator's board lines on their labels.
TEST_F(ConsoleBinary, TheZrqModeShowsTheSimulatorsBoardLines) {
    ASSERT_NO_FATAL_FAILURE(startInSwimmingMode(2, "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\ZRQ", "ZRQ",
                                                "Varudaruro/240x112 bw/ZRQ/Swimming.dcp", "s", "zrq"));
    simulator.write("running D 1:23.4\n");
    simulator.write("row C 2 1:05.27\n");
    simulator.write("count 3 10\n");
    ASSERT_TRUE(simulator.waitForBytesWritten(vistrel::test::HangMs));
    const QStringList expected{"Label 50 Text   1:23.4", "Label 10 Text 3", "Label 11 Text 2",
                               "Label 13 Text  1:05.27", "Label 12 Text Name on Lane 3", "Label 51 Text  3/10"};
    // The last of these labels' datagrams (the start may name lane 3 on
    // label 12 before).
    QStringList lines;
    EXPECT_TRUE(waitUntil(
        [&] {
            lines = received().filter(QRegularExpression("^Label (1[0-3]|5[01]) Text"));
            return lines.size() >= expected.size() && lines.last().startsWith("Label 51");
        },
        10000))
        << log().toStdString() << received().join('\n').toStdString();
    EXPECT_EQ(lines.mid(lines.size() - expected.size()), expected);
    terminate(first);
    expectEnds(first);
}

// The Master mode at start: its port at 9,600 baud opened without a report,
// its own project from the work directory, and the simulator's result lines
// on their row's labels with the stored lane name.
TEST_F(ConsoleBinary, TheMasterModeShowsTheSimulatorsResultLines) {
    const QString master = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\MASTER");
    Registry::writeString(RegistryRoot::CurrentUser, master, "Competitor on Lane 4", "Berta");
    ASSERT_NO_FATAL_FAILURE(
        startInSwimmingMode(1, master, "Master", "Varudaruro/240x112 bw/Kavrel Master/Swimming.dcp", "m", "master"));
    simulator.write("row B 2 4 1:02.34\n");
    ASSERT_TRUE(simulatorSaid("SENT"));
    const QStringList expected{"Label 6 Text 2", "Label 7 Text 4", "Label 8 Text Berta", "Label 9 Text  1:02.34"};
    EXPECT_TRUE(waitUntil(
        [&] {
            const QStringList got = received();
            const qsizetype at = got.indexOf(expected[0]);
            return at >= 0 && got.mid(at, 4) == expected;
        },
        10000))
        << log().toStdString() << received().join('\n').toStdString();
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
    terminate(first);
    expectEnds(first);
    EXPECT_EQ(stored(kSettings, "Display Mode"), 1);
    EXPECT_EQ(stored(master, "Master Com Port"), 7);
    EXPECT_EQ(stored(master, "Master Baud"), 2);
}

// The console in the network-display mode as a process: the records of an
// outside timing program, sent by this test to its port on 127.0.0.1,
// become exactly the label and image commands that the active design's
// bindings ask for, from whichever sender they come.
TEST_F(ConsoleBinary, NetworkDisplayRecordsGiveExactDatagramsFromAnySender) {
    QDir().mkpath(work + "Flags");
    ASSERT_TRUE(writeFile(work + "Flags/AUT.png", "the flag's existence is what counts"));
    // Competitor 1 (list row 0): full name, club, nation with its flag,
    // start number; competitor 2 (row 1): initial, surname and club, and a
    // flag; heat name and discipline.
    ASSERT_NO_FATAL_FAILURE(seedProject("Swim", "Label 1 Settings 0 7 5 0\r\nLabel 2 Settings 0 101 5 0\r\n"
                                                "Label 3 Settings 0 121 5 1\r\nLabel 4 Settings 0 8 5 0\r\n"
                                                "Label 5 Settings 0 3 5 0\r\nLabel 6 Settings 0 105 0 0\r\n"
                                                "Label 7 Settings 0 111 0 0\r\nImage 0 Settings 0 1 5 0\r\n"
                                                "Image 1 Settings 0 1 5 1\r\n"));
    const std::optional<qint32> port = stored(kHosts, "Display DLL Port");
    ASSERT_TRUE(port.has_value());
    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil([&] { return received().contains("Client File Designs/Swim.txt") && udpPortBound(quint16(*port)); },
                          20000))
        << log().toStdString();
    const qsizetype before = received().size();

    // Two senders, each on a port of its own.
    QUdpSocket timing, other;
    const QByteArray startList = QString::fromUtf8("Competitor\t1\tFirstName\tLukas\r\n"
                                                   "Competitor\t1\tLastName\tBrenner\r\n"
                                                   "Competitor\t1\tClubName\tSC Wien\r\n"
                                                   "Competitor\t1\tNation\tAUT\r\n"
                                                   "Competitor\t2\tFirstName\t\xC3\xA9lie\r\n"
                                                   "Competitor\t2\tLastName\tMoreau\r\n"
                                                   "Competitor\t2\tNation\tXYZ\r\n"
                                                   "Heat\tHeatName\tFinal A\r\n"
                                                   "Event\tDiscipline\t100m Freestyle\r\n")
                                     .toUtf8();
    ASSERT_EQ(timing.writeDatagram(startList, QHostAddress::LocalHost, quint16(*port)), startList.size());
    // Senders are served in turn, so the second sender's record waits until
    // the start list has run, for the order to be the one sent.
    EXPECT_TRUE(waitUntil([&] { return received().contains("Label 7 Text 100m Freestyle"); }, vistrel::test::HangMs))
        << received().join('\n').toStdString();
    const QByteArray change = "Competitor\t1\tLastName\tGruber";
    ASSERT_EQ(other.writeDatagram(change, QHostAddress::LocalHost, quint16(*port)), change.size());
    ASSERT_NE(timing.localPort(), other.localPort());

    // The start number is sent once: the repeats are unchanged texts.
    const QStringList expected{"Label 5 Text 1",
                               "Label 1 Text Lukas Brenner",
                               "Label 2 Text SC Wien",
                               "Label 4 Text AUT",
                               "Image 0 File " + work + "Flags/AUT.png",
                               "Image 0 Visible 1",
                               QString::fromUtf8("Label 3 Text \xC3\x89. Moreau, "),
                               "Image 1 Visible 0",
                               "Label 6 Text Final A",
                               "Label 7 Text 100m Freestyle",
                               "Label 1 Text Lukas Gruber"};
    EXPECT_TRUE(waitUntil([&] { return received().contains("Label 1 Text Lukas Gruber"); }, vistrel::test::HangMs))
        << received().join('\n').toStdString();
    EXPECT_EQ(received().mid(before), expected);
    terminate(first);
    expectEnds(first);
}

// The record simulator plays a start list to the console in the
// network-display mode, which shows a competitor's name on the display
// client's window: the bound label draws exactly the pixels of a label of
// the same font whose text the design holds.
TEST_F(ConsoleBinary, ANameFromTheRecordSimulatorShowsOnTheClientsWindow) {
    ASSERT_NO_FATAL_FAILURE(startClientOnXServer());
    if (IsSkipped())
        return;
    const auto label = [](int n, const char* text, int y) {
        return QByteArray("Label ") + QByteArray::number(n) + " FontName Arial\r\nLabel " + QByteArray::number(n) +
               " FontSize 28\r\nLabel " + QByteArray::number(n) + " FontColor 16777215\r\nLabel " +
               QByteArray::number(n) + " Transparent 1\r\nLabel " + QByteArray::number(n) + " Text " + text +
               "\r\nLabel " + QByteArray::number(n) + " X 20\r\nLabel " + QByteArray::number(n) + " Y " +
               QByteArray::number(y) + "\r\nLabel " + QByteArray::number(n) + " Visible 1\r\n";
    };
    // Label 1 the reference, label 2 the surname of competitor 1.
    ASSERT_NO_FATAL_FAILURE(seedProject("Name", "Client Color 0\r\n" + label(1, "Brenner", 40) + label(2, "", 160) +
                                                    "Label 2 Settings 0 4 5 0\r\n"));
    Registry::writeInteger(RegistryRoot::CurrentUser, kHosts, "Remote Port", clientPort);
    const std::optional<qint32> port = stored(kHosts, "Display DLL Port");
    ASSERT_TRUE(port.has_value());
    const QRect reference(0, 40, 320, 50), bound(0, 160, 320, 50);
    const auto region = [&](const QRect& r) {
        const std::optional<QImage> screen = screenImage(dump);
        return screen ? screen->copy(r) : QImage();
    };
    QImage black(bound.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    start(first, VXQMULTISPORT_PATH);
    // The design is shown: the reference name drawn, the bound label empty.
    ASSERT_TRUE(
        waitUntil([&] { return region(reference) != black && udpPortBound(quint16(*port)); }, vistrel::test::HangMs))
        << log().toStdString();
    EXPECT_EQ(region(bound), black);

    QElapsedTimer clock;
    clock.start();
    simulator.setProcessChannelMode(QProcess::SeparateChannels);
    simulator.start(RECORD_SIMULATOR_PATH, {"--port", QString::number(*port)});
    ASSERT_TRUE(simulator.waitForStarted(10000));
    simulator.write("competitor 1 Lukas|Brenner|SC Wien|AUT|M\n");
    simulator.closeWriteChannel();
    ASSERT_TRUE(simulator.waitForFinished(10000));
    EXPECT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();
    EXPECT_TRUE(simulator.readAllStandardOutput().contains("SENT 5 "));
    EXPECT_TRUE(waitUntil([&] { return region(bound) == region(reference); }, vistrel::test::HangMs))
        << log().toStdString();
    std::printf("[ figure ] record simulator start to the name's pixels on the client: %lld ms\n", clock.elapsed());
    terminate(first);
    expectEnds(first);
}

// The demonstration of ./run.sh swim, a hundred times faster: the
// record simulator plays its heat script to the console with the demo's
// swimming project, whose "Layout" records switch through the start list,
// the lanes and the results; the start lists of both heats reach the lane
// rows, the flags and the frame of the race.
TEST_F(ConsoleBinary, TheDemoHeatSwitchesTheSwimmingDesignsAndFillsTheLaneRows) {
    const QString demo = QStringLiteral(DEMO_DIR);
    QDir().mkpath(work + "Designs");
    QDir().mkpath(work + "Flags");
    for (const QString& folder : {QString("Designs"), QString("Flags")})
        for (const QString& name : QDir(demo + "/" + folder).entryList({"Swim*.txt", "*.png"}, QDir::Files)) {
            QFile::remove(work + folder + "/" + name);
            ASSERT_TRUE(QFile::copy(demo + "/" + folder + "/" + name, work + folder + "/" + name)) << name.toStdString();
        }
    QFile::remove(work + "Swim.dcp");
    ASSERT_TRUE(QFile::copy(demo + "/Swim.dcp", work + "Swim.dcp"));
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 1);
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Last Project", 1);
    Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Project File Name 1", "Swim.dcp");
    const std::optional<qint32> port = stored(kHosts, "Display DLL Port");
    ASSERT_TRUE(port.has_value());
    start(first, VXQMULTISPORT_PATH);
    ASSERT_TRUE(waitUntil(
        [&] { return received().contains("Client File Designs/SwimClear.txt") && udpPortBound(quint16(*port)); }, 20000))
        << log().toStdString();

    simulator.setProcessChannelMode(QProcess::SeparateChannels);
    simulator.start(RECORD_SIMULATOR_PATH, {"--port", QString::number(*port), "--speed", "100", "--script",
                                            QStringLiteral(SIMULATOR_SCRIPTS) + "/swimming_heat.script"});
    ASSERT_TRUE(simulator.waitForStarted(10000));
    // The recorder is read while the heat plays: a thousand running times a
    // second would overflow its socket's buffer in a blocking wait.
    ASSERT_TRUE(waitUntil(
        [&] {
            received();
            return simulator.waitForFinished(10) || simulator.state() == QProcess::NotRunning;
        },
        30000));
    EXPECT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();
    // The second heat's last competitor is the script's last record.
    ASSERT_TRUE(waitUntil([&] { return received().contains("Label 92 Text Sem Bakker"); }, vistrel::test::HangMs))
        << log().toStdString() << received().join('\n').toStdString();

    const QStringList got = received();
    const auto at = [&](const QString& command, qsizetype from = 0) { return got.indexOf(command, from); };
    // The designs in the order of the heat.
    std::vector<qsizetype> shown{0};
    for (const char* design : {"SwimStartlist", "SwimLanes", "SwimResults", "SwimStartlist"}) {
        shown.push_back(at(QStringLiteral("Client File Designs/%1.txt").arg(design), shown.back() + 1));
        EXPECT_GT(shown.back(), shown[shown.size() - 2]) << design;
    }
    // Lane 1 and lane 8 of the first heat: name, club, nation and flag; the
    // frame of the race.
    for (const QString& command :
         {QString("Label 22 Text Lukas Brenner"), QString("Label 23 Text SC Wien"), QString("Label 21 Text AUT"),
          "Image 0 File " + work + "Flags/AUT.png", QString("Label 92 Text Daan de Vries"),
          "Image 7 File " + work + "Flags/NED.png", QString("Label 2 Text Vistrel Winter Meet"),
          QString("Label 6 Text 12"), QString("Label 7 Text 100m Freestyle Men"), QString("Label 9 Text 3"),
          QString("Label 10 Text Final A")})
        EXPECT_GE(at(command), 0) << command.toStdString();
    // The second heat after the results: its number and name, then its
    // start list in the start-list design.
    EXPECT_GT(at("Label 9 Text 4", shown[3]), shown[3]);
    EXPECT_GT(at("Label 10 Text Final B", shown[3]), shown[3]);
    EXPECT_GT(at("Label 22 Text Felix Gruber", shown[4]), shown[4]);
    EXPECT_GT(at(QString::fromUtf8("Label 62 Text Jakub Nowak"), shown[4]), shown[4]);
    terminate(first);
    expectEnds(first);
}
