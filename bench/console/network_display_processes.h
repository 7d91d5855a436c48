#pragma once
// The console VXQMultisport in the network-display mode as a process, with a
// display client VXQClient that draws on an X server without a display
// (Xvfb), both on 127.0.0.1 (as root in a network and process namespace of
// their own), and looks at the processes from outside (/proc). Shared by the
// process benchmarks of the network-display input.
#include "console/simulator/record_simulator.h"
#include "console/simulator/swim_records.h"
#include "platform/registry.h"
#include "tests/support/loopback_processes.h"
#include "tests/support/own_processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel::bench::nd {

using vistrel::console::simulator::RecordLink;
using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
namespace swim = vistrel::console::simulator::swim;
namespace test = vistrel::test;

inline const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
inline const QString kHosts = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts");
inline const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files");
inline const QString kClient = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");

// Surnames of different widths: each one changes the label's pixels.
inline const std::array<QString, 8> kNames{"Brenner", "Keller", "Ricci", "Moreau", "Wojcik", "Hofmann", "Lindqvist", "de Vries"};
// Where the bound label draws (label 2, font 28 at 20, 160).
inline const QRect kNameRegion(0, 160, 400, 50);
// Where the running time draws (label 3, font 28 at 20, 260).
inline const QRect kRunningTimeRegion(0, 260, 400, 50);

inline int seconds(const char* variable, int fallback) {
    const char* v = std::getenv(variable);
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

// The X server's screen file mapped into memory: Xvfb draws into the same
// pages, so a read sees the pixels as they are now.
class MappedScreen {
public:
    explicit MappedScreen(const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size < 100) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (p == MAP_FAILED)
            return;
        m_data = static_cast<const char*>(p);
        m_size = size_t(st.st_size);
        const auto field = [&](int i) { return qFromBigEndian<quint32>(m_data + 4 * i); };
        m_start = size_t(field(0)) + size_t(field(19)) * 12;
        m_bytesPerLine = field(12);
    }
    ~MappedScreen() {
        if (m_data)
            ::munmap(const_cast<char*>(m_data), m_size);
    }
    bool valid() const { return m_data != nullptr; }
    // The region's bytes, row after row.
    QByteArray grab(const QRect& r) const {
        QByteArray out;
        out.reserve(r.width() * r.height() * 4);
        for (int y = r.top(); y <= r.bottom(); ++y)
            out.append(m_data + m_start + size_t(y) * m_bytesPerLine + size_t(r.left()) * 4, r.width() * 4);
        return out;
    }

private:
    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_start = 0;
    size_t m_bytesPerLine = 0;
};

// Xvfb, the client on it and the console in the network-display mode with a
// design whose label 2 shows the surname of competitor 1 and label 3 the
// running time.
class Processes {
public:
    // showDebug: the console's "Show Debug" (its Debug tab and the echo of
    // the records into the tab's memo).
    explicit Processes(bool showDebug = false) {
        test::enterOwnNetwork();
        const QString root = m_dir.path();
        const QString work = root + "/work/";
        QDir().mkpath(work + "Designs");
        const QString display = test::startXServer(m_xserver, root + "/fb", m_dump);
        if (display.isEmpty()) {
            m_error = "Xvfb does not start (is it installed?)";
            return;
        }
        QFile design(work + "Designs/Name.txt");
        QFile project(work + "Name.dcp");
        if (!design.open(QIODevice::WriteOnly) || !project.open(QIODevice::WriteOnly)) {
            m_error = "cannot write the project";
            return;
        }
        design.write("Client Color 0\r\nLabel 2 FontName Arial\r\nLabel 2 FontSize 28\r\nLabel 2 FontColor 16777215\r\n"
                     "Label 2 Transparent 1\r\nLabel 2 Text\r\nLabel 2 X 20\r\nLabel 2 Y 160\r\nLabel 2 Visible 1\r\n"
                     "Label 2 Settings 0 4 5 0\r\nLabel 3 FontName Arial\r\nLabel 3 FontSize 28\r\n"
                     "Label 3 FontColor 65535\r\nLabel 3 Transparent 1\r\nLabel 3 Text\r\nLabel 3 X 20\r\n"
                     "Label 3 Y 260\r\nLabel 3 Visible 1\r\nLabel 3 Settings 3 10 1 0\r\nShape 0 X 600\r\nShape 0 Y 0\r\nShape 0 Width 10\r\n"
                     "Shape 0 Height 10\r\nShape 0 BColor 16777215\r\nShape 0 BStyle 0\r\nShape 0 Visible 1\r\n");
        project.write("Design 0 FileName Designs\\Name.txt\r\nDesign 0 StartEvent 0\r\n");
        design.close();
        project.close();

        m_clientPort = freePort(24000);
        m_recordPort = freePort(m_clientPort + 1);
        const auto write = [](const QString& key, const char* name, int value) {
            Registry::writeInteger(RegistryRoot::CurrentUser, key, name, value);
        };
        write(kClient, "UDP Port", m_clientPort);
        write(kClient, "Client Window Left", 0);
        write(kClient, "Client Window Top", 0);
        write(kClient, "Client Window Width", 640);
        write(kClient, "Client Window Height", 400);
        write(kHosts, "Send local only", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kHosts, "Local IP", "127.0.0.1");
        write(kHosts, "Remote Port", m_clientPort);
        write(kHosts, "Display DLL Port", m_recordPort);
        write(kSettings, "Display Mode", 4);
        write(kSettings, "Show Debug", showDebug ? 1 : 0);
        write(kSettings, "Send Client Size and Pos", 0);
        write(kSettings, "Remember Last Project", 1);
        write(kSettings, "Last Project", 1);
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Project File Name 1", "Name");
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", work);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VISTREL_MESSAGE_LOG", root + "/messages.log");
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-bench-bus");
        QProcessEnvironment clientEnv = env;
        clientEnv.insert("QT_QPA_PLATFORM", "xcb");
        clientEnv.insert("DISPLAY", display);
        clientEnv.insert("VISTREL_MESSAGE_ANSWER", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VISTREL_MESSAGE_ANSWER", "6"); // the close question: Yes
        if (!start(m_client, VXQCLIENT_PATH, clientEnv, work) ||
            !test::waitUntil([&] { return test::udpPortBound(m_clientPort); }, 20000)) {
            m_error = "the client does not listen";
            return;
        }
        // VISTREL_BENCH_CONSOLE: another build of the console to compare.
        const QByteArray console = qEnvironmentVariableIsEmpty("VISTREL_BENCH_CONSOLE")
                                       ? QByteArray(VXQMULTISPORT_PATH)
                                       : qgetenv("VISTREL_BENCH_CONSOLE");
        if (!start(m_console, console.constData(), env, root) ||
            !test::waitUntil([&] { return test::udpPortBound(m_recordPort); }, 20000)) {
            m_error = "the console does not listen";
            return;
        }
        m_screen = std::make_unique<MappedScreen>(m_dump);
        m_link = std::make_unique<RecordLink>(QStringLiteral("127.0.0.1"), m_recordPort);
        if (!m_screen->valid() || !m_link->isOpen())
            m_error = "no screen or no link";
        // The design is on the screen: its white mark in the corner.
        else if (!test::waitUntil([&] { return test::screenPixel(m_dump, 605, 5) == 0xFFFFFFu; }, 20000))
            m_error = "the design does not show";
    }
    ~Processes() {
        terminateConsole();
        for (QProcess* p : {&m_client, &m_xserver})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }
    const char* error() const { return m_error.isEmpty() ? nullptr : m_error.constData(); }
    qint64 consolePid() const { return m_console.processId(); }
    qint64 clientPid() const { return m_client.processId(); }
    quint16 recordPort() const { return m_recordPort; }

    // Sends SIGTERM to the console (its close question is answered Yes) and
    // waits up to 10 s: the milliseconds until it ended, -1 when it was
    // killed after them.
    qint64 terminateConsole() {
        if (m_console.state() == QProcess::NotRunning)
            return 0;
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(m_console.processId()), SIGTERM);
        if (m_console.waitForFinished(10000))
            return clock.elapsed();
        m_console.kill();
        m_console.waitForFinished(5000);
        return -1;
    }

    bool sendSurname(const QString& name) {
        return m_link->send(swim::datagram({swim::competitorRecord(1, QStringLiteral("LastName"), name)}));
    }
    RecordLink& link() { return *m_link; }
    bool sendRunningTime(int value) { return m_link->send(swim::datagram({swim::runningTimeRecord(value)})); }
    QByteArray nameRegion() const { return m_screen->grab(kNameRegion); }
    QByteArray runningTimeRegion() const { return m_screen->grab(kRunningTimeRegion); }

    // Shows each surname once and keeps what its label looks like on the
    // screen (the pixels once they no longer change).
    bool learnNames() {
        QByteArray before = nameRegion();
        for (const QString& name : kNames) {
            if (!sendSurname(name))
                return false;
            if (!test::waitUntil([&] { return nameRegion() != before; }, 5000))
                return false;
            QByteArray now = nameRegion();
            for (int stable = 0; stable < 2; QThread::msleep(100)) {
                const QByteArray again = nameRegion();
                stable = again == now ? stable + 1 : 0;
                now = again;
            }
            m_looks.push_back(now);
            before = now;
        }
        return true;
    }
    const QByteArray& look(size_t i) const { return m_looks[i % m_looks.size()]; }

private:
    bool start(QProcess& process, const char* program, const QProcessEnvironment& env, const QString& folder) {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_own.start(process, QString::fromUtf8(program));
        return process.waitForStarted(10000);
    }
    static quint16 freePort(int from) {
        for (int port = from; port < 32000; ++port)
            if (!test::udpPortBound(quint16(port)))
                return quint16(port);
        return 0;
    }

    QTemporaryDir m_dir;
    test::OwnProcesses m_own;
    QProcess m_xserver, m_client, m_console;
    QString m_dump;
    quint16 m_clientPort = 0, m_recordPort = 0;
    std::unique_ptr<MappedScreen> m_screen;
    std::unique_ptr<RecordLink> m_link;
    std::vector<QByteArray> m_looks;
    QByteArray m_error;
};

// Processor ticks (user and system) of a process so far.
inline qint64 cpuTicks(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 here.
    return fields.size() > 13 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Context switches of every thread of a process: the voluntary ones are the
// thread's wake-ups after it slept.
struct Switches {
    qint64 voluntary = 0, involuntary = 0, mainVoluntary = 0;
    int threads = 0;
};
inline Switches switches(qint64 pid) {
    Switches s;
    const QStringList tasks = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile f(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(task));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++s.threads;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const qint64 n = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            if (line.startsWith("voluntary_ctxt_switches")) {
                s.voluntary += n;
                if (task.toLongLong() == pid)
                    s.mainVoluntary += n;
            } else if (line.startsWith("nonvoluntary_ctxt_switches")) {
                s.involuntary += n;
            }
        }
    }
    return s;
}

// The resident memory of a process in KiB (VmRSS), -1 when it is gone.
inline qint64 residentKiB(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The fields of the line of /proc/net/udp for the socket bound to port
// (empty when there is no such socket).
inline QList<QByteArray> udpSocketLine(quint16 port) {
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 12 && f[1].endsWith(local))
            return f;
    }
    return {};
}

// The datagrams the system dropped on the socket bound to port because its
// receive buffer was full (whoever sent them); -1 when there is no such
// socket.
inline qint64 receiveDrops(quint16 port) {
    const QList<QByteArray> f = udpSocketLine(port);
    return f.isEmpty() ? -1 : f.last().toLongLong();
}

} // namespace vistrel::bench::nd
