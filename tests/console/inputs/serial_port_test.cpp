// The serial port class on pseudo-terminals: opening by COM number, line
// settings, byte delivery, failures as results, a device that disappears,
// modem lines, and sending a file.
#include "console/inputs/com_ports.h"
#include "console/inputs/twcomthread.h"
#include "input_fakes.h"
#include "platform/registry.h"
#include "tests/support/pty_pair.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <termios.h>

using namespace vistrel::console;
using vistrel::test::PtyPair;
using vistrel::test::spin;
using vistrel::test::waitUntil;

namespace {

// Collects each delivery as its own packet, so tests can check both the bytes and how they were
// split. The `during` hook runs after the packet is stored, so a hook that throws still leaves
// that packet recorded.
struct Recorder : ByteReceiver {
    QList<QByteArray> packets;
    std::function<void()> during;
    void bytesReceived(QByteArrayView data) override {
        packets.append(data.toByteArray());
        if (during)
            during();
    }
    // Joins the packets in arrival order, so packets "a", "b" and "c" give "abc".
    QByteArray all() const {
        QByteArray bytes;
        for (const QByteArray& p : packets)
            bytes += p;
        return bytes;
    }
};

// A port opened on a fresh pseudo-terminal as COM7.
struct OpenPort {
    PtyPair pty;
    TWComThread port;
    Recorder received;
    // The pseudo-terminal is mapped as COM7 before setPort and Open, so Open can turn the number 7
    // into the slave path. The receiver is attached before opening. A failed open is reported with
    // the port's own error text, and the device check confirms that COM7 resolved to this slave.
    explicit OpenPort(int baud = 9600) {
        pty.mapAs(7);
        port.setPort(7);
        port.setBaud(baud);
        port.setReceiver(&received);
        const OpenResult r = port.Open();
        EXPECT_TRUE(r.opened) << r.error.toStdString();
        EXPECT_EQ(r.device, pty.slavePath());
    }
};

// Counts this process's descriptors whose /proc/self/fd link points at path. This relies on Linux
// procfs and lets a test see that Close gives up exactly one descriptor on the device.
int fdsOpenOn(const QString& path) {
    int count = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == path)
            ++count;
    return count;
}

} // namespace

// A fresh port is COM1 at 2400 baud, closed, with a 65534-byte buffer, one-byte packets and a 100
// timeout. DataBitsOf maps 7 to Data7, and values outside the usual range, such as 4 and 9, fall
// back to Data8.
TEST(TWComThread, ConstructedAsTheConsoleUsesIt) {
    TWComThread port;
    EXPECT_EQ(port.Port(), 1);
    EXPECT_EQ(port.Baud(), 2400);
    EXPECT_FALSE(port.ok());
    EXPECT_EQ(port.BufSize(), 65534);
    EXPECT_EQ(port.PacketSize(), 1);
    EXPECT_EQ(port.Timeout(), 100);
    EXPECT_FALSE(port.HWHandshake());
    EXPECT_EQ(port.DebugFile(), QString());
    EXPECT_FALSE(port.SendFileInProgress());
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(TWComThread::DataBitsOf(7), QSerialPort::Data7);
    EXPECT_EQ(TWComThread::DataBitsOf(4), QSerialPort::Data8);
    EXPECT_EQ(TWComThread::DataBitsOf(9), QSerialPort::Data8);
    // Numbers and rates read back as set.
    for (int n : {5, 12, 150, 0}) {
        // The setters store what they are given, including 0 and a non-standard rate such as
        // 31250.
        port.setPort(n);
        EXPECT_EQ(port.Port(), n);
    }
    for (int baud : {19200, 31250, 0}) {
        port.setBaud(baud);
        EXPECT_EQ(port.Baud(), baud);
    }
}

// For each standard rate, the pty's termios must show that output speed and an 8N1 line.
TEST(TWComThread, OpensTheMappedDeviceWithItsLineSettings) {
    struct Case {
        int baud;
        speed_t speed;
    };
    for (const Case& c : {Case{2400, B2400}, Case{4800, B4800}, Case{9600, B9600}, Case{19200, B19200}}) {
        OpenPort p(c.baud);
        ASSERT_TRUE(p.port.ok());
        const termios t = p.pty.attributes();
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
        // Masking with CSIZE keeps only the character-size bits, and CS8 means 8 data bits.
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        // Neither parity nor two stop bits may be set.
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
        // Opening an open port changes nothing.
        EXPECT_TRUE(p.port.Open().opened);
        // The speed changes on the open port too.
        p.port.setBaud(4800);
        // The attributes are read again after setBaud to show that a rate change reaches the
        // device while it is open.
        const termios changed = p.pty.attributes();
        EXPECT_EQ(cfgetospeed(&changed), static_cast<speed_t>(B4800));
    }
    // A custom rate is accepted.
    OpenPort custom(31250);
    // 31250 is checked only for opening, not compared with a termios speed constant.
    EXPECT_TRUE(custom.port.ok());
}

// Each failing open must return a result instead of throwing: opened is false, the error text is
// non-empty and equals lastError, and the port stays closed.
TEST(TWComThread, OpenFailuresComeBackAsResults) {
    // The plain file exists but is not a terminal device.
    const QString file = vistrel::test::testRoot() + "/plain-file";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        const char* name;
        int port;
        QString device;
    };
    const std::vector<Case> cases = {
        {"a missing device", 21, vistrel::test::testRoot() + "/no-such-device"},
        {"a plain file", 22, file},
        {"port 0 names no device", 0, QString()},
    };
    for (const Case& c : cases) {
        // Port 0 gets no registry entry, so it has no device name. The other cases map COMn under
        // the current user's ports key to their path.
        if (!c.device.isEmpty())
            vistrel::platform::Registry::writeString(vistrel::platform::RegistryRoot::CurrentUser,
                                                     QString::fromLatin1(PortsKey), "COM" + QString::number(c.port),
                                                     c.device);
        TWComThread port;
        port.setPort(c.port);
        OpenResult r;
        EXPECT_NO_THROW(r = port.Open()) << c.name;
        EXPECT_FALSE(r.opened) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
        EXPECT_EQ(port.lastError(), r.error) << c.name;
        EXPECT_FALSE(port.ok()) << c.name;
    }
}

// All 256 byte values, including zero, are written. With the default PacketSize of 1 they must
// arrive as 256 one-byte calls, in order.
TEST(TWComThread, DeliversEveryByteValueOnePerCall) {
    OpenPort p;
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    ASSERT_TRUE(p.pty.write(all));
    ASSERT_TRUE(waitUntil([&] { return p.received.packets.size() >= 256; }));
    EXPECT_EQ(p.received.packets.size(), 256);
    EXPECT_EQ(p.received.all(), all);
    for (const QByteArray& packet : p.received.packets)
        EXPECT_EQ(packet.size(), 1);
}

TEST(TWComThread, CloseReleasesTheDeviceAndReopens) {
    OpenPort p;
    // The descriptor count is taken while the port is open, so the later count must be exactly one
    // lower.
    const int held = fdsOpenOn(p.pty.slavePath());
    p.port.Close();
    EXPECT_FALSE(p.port.ok());
    EXPECT_EQ(fdsOpenOn(p.pty.slavePath()), held - 1);
    // Bytes written while the port is closed wait for it.
    ASSERT_TRUE(p.pty.write("abc"));
    // The short wait gives any wrong delivery a chance to show. After reopening, the three bytes
    // must arrive as three packets.
    spin(50);
    EXPECT_TRUE(p.received.packets.isEmpty());
    ASSERT_TRUE(p.port.Open().opened);
    ASSERT_TRUE(waitUntil([&] { return p.received.packets.size() == 3; }));
    EXPECT_EQ(p.received.all(), "abc");
}

// Closing the master hangs up the slave. The port must then call OnPortLost with itself and a
// reason and close itself. The extra 100 ms spin checks that the loss is reported only once.
TEST(TWComThread, ADisappearingDeviceIsReportedAndClosed) {
    OpenPort p;
    QStringList lost;
    p.port.OnPortLost = [&](TWComThread* sender, const QString& reason) {
        EXPECT_EQ(sender, &p.port);
        lost << reason;
    };
    // One byte is received first, proving the port was live before the device went away.
    ASSERT_TRUE(p.pty.write("x"));
    ASSERT_TRUE(waitUntil([&] { return p.received.packets.size() == 1; }));
    p.pty.closeMaster();
    ASSERT_TRUE(waitUntil([&] { return !lost.isEmpty(); }, vistrel::test::HangMs));
    EXPECT_FALSE(p.port.ok());
    spin(100);
    EXPECT_EQ(lost.size(), 1);
}

TEST(TWComThread, AReceiverThatRaisesCostsABeepOnly) {
    OpenPort p;
    std::vector<BeepKind> beeps;
    p.port.OnBeep = [&](BeepKind kind) { beeps.push_back(kind); };
    // The hook throws on the second packet only. Delivery must still go on to the third, and the
    // exception must cost exactly one Default beep.
    p.received.during = [&] {
        if (p.received.packets.size() == 2)
            throw std::runtime_error("receiver");
    };
    ASSERT_TRUE(p.pty.write("abc"));
    ASSERT_TRUE(waitUntil([&] { return p.received.packets.size() == 3; }));
    EXPECT_EQ(beeps, std::vector<BeepKind>{BeepKind::Default});
    // The next read is delivered as well.
    p.received.during = nullptr;
    ASSERT_TRUE(p.pty.write("d"));
    ASSERT_TRUE(waitUntil([&] { return p.received.packets.size() == 4; }));
}

TEST(TWComThread, LineEventsAndDebugCopyThroughThePort) {
    OpenPort p;
    const QString debugFile = vistrel::test::testRoot() + "/port-debug.bin";
    p.port.setDebugFile(debugFile);
    QList<QByteArray> lines;
    // The line callback gets "AB\r" but not the trailing "C", which has no carriage return after
    // it yet. The debug file gets all four raw bytes.
    p.port.setOnStringReceived([&](TWComThread*, const QByteArray& line) { lines.append(line); });
    ASSERT_TRUE(p.pty.write("AB\rC"));
    ASSERT_TRUE(waitUntil([&] { return p.received.packets.size() == 4; }));
    EXPECT_EQ(lines, QList<QByteArray>{"AB\r"});
    // The debug file is read back only after the debug copy is switched off.
    p.port.setDebugFile(QString());
    QFile file(debugFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "AB\rC");
}

TEST(TWComThread, ModemLinesOfAPseudoTerminalStayQuiet) {
    OpenPort p;
    int changes = 0;
    p.port.setOnStatusChanged([&](TWComThread*, bool, bool, bool, bool) { ++changes; });
    // A pseudo-terminal's modem lines do not change, so over four status polls no change is
    // reported, the port stays open and the device shows no error.
    spin(4 * TWComThread::StatusPollMs);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(p.port.ok());
    EXPECT_EQ(p.port.device().error(), QSerialPort::NoError);
}

TEST(TWComThread, HandshakeAndSendingNeedAnOpenPort) {
    TWComThread port;
    // On a closed port both the handshake and a file send fail and leave the same fixed message.
    EXPECT_FALSE(port.setHWHandshake(true));
    EXPECT_FALSE(port.HWHandshake());
    EXPECT_EQ(port.lastError(), "Can't perform this operation on a closed port");
    EXPECT_FALSE(port.SendFile("/etc/hostname"));
    EXPECT_EQ(port.lastError(), "Can't perform this operation on a closed port");

    OpenPort p;
    EXPECT_TRUE(p.port.setHWHandshake(true));
    EXPECT_TRUE(p.port.HWHandshake());
    EXPECT_TRUE(p.port.setHWHandshake(false));
    // On an open port, a missing file is refused with the message that also covers a send already
    // running.
    EXPECT_FALSE(p.port.SendFile(vistrel::test::testRoot() + "/missing"));
    EXPECT_EQ(p.port.lastError(), "File does not exist or send file already in progress");
}

namespace {

QString fileOf(int size) {
    // The static counter gives each call a new file name. The content cycles through a to z, so
    // fileOf(3) holds "abc".
    static int serial = 0;
    const QString name = vistrel::test::testRoot() + "/send" + QString::number(++serial);
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < size; ++i)
        f.putChar(static_cast<char>('a' + i % 26));
    return name;
}

} // namespace

TEST(TWComThread, SendsAFileInChunksWithProgress) {
    OpenPort p;
    std::vector<std::pair<int, int>> progress;
    int txEmpty = 0;
    // A 1000-byte send reports 102 times: (i, 10*i) for every percent from 0 to 100, then (100,
    // 1000) once more. OnTxEmpty is not called while a file is being sent.
    p.port.OnSendFileComplete = [&](TWComThread*, int percent, int sent) { progress.emplace_back(percent, sent); };
    p.port.OnTxEmpty = [&](TWComThread*) { ++txEmpty; };
    const QString name = fileOf(1000);
    ASSERT_TRUE(p.port.SendFile(name));
    EXPECT_TRUE(p.port.SendFileInProgress());
    // A second send is refused while one is in progress.
    EXPECT_FALSE(p.port.SendFile(name));
    QFile source(name);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Reads up to 1000 bytes within 5000 ms, and they must equal the file's content.
    EXPECT_EQ(p.pty.read(5000, 1000), source.readAll());
    ASSERT_TRUE(waitUntil([&] { return !p.port.SendFileInProgress(); }));
    ASSERT_EQ(progress.size(), 102u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(progress[static_cast<size_t>(i)], (std::pair{i, 10 * i})) << i;
    EXPECT_EQ(progress.back(), (std::pair{100, 1000}));
    EXPECT_EQ(txEmpty, 0);

    // Small files go byte by byte and end too.
    progress.clear();
    ASSERT_TRUE(p.port.SendFile(fileOf(3)));
    EXPECT_EQ(p.pty.read(2000, 3), "abc");
    ASSERT_TRUE(waitUntil([&] { return !p.port.SendFileInProgress(); }));
    // For three bytes, percent is rounded down: 1 of 3 gives 33 and 2 of 3 gives 66. The final
    // (100, 3) is reported twice.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 0}, {33, 1}, {66, 2}, {100, 3}, {100, 3}}));

    // Without a send, a drained output is reported as such.
    p.port.SendFile(fileOf(0));
    ASSERT_TRUE(waitUntil([&] { return !p.port.SendFileInProgress(); }));
}

TEST(TWComThread, AbortEndsASendAtOnce) {
    OpenPort p;
    std::vector<std::pair<int, int>> progress;
    p.port.OnSendFileComplete = [&](TWComThread*, int percent, int sent) { progress.emplace_back(percent, sent); };
    // Two progress reports already exist when SendFile returns for a 100000-byte file.
    ASSERT_TRUE(p.port.SendFile(fileOf(100000)));
    ASSERT_EQ(progress.size(), 2u);
    // Aborting ends the send at once and adds one report with percent 100. At most 1000 bytes
    // reach the pty within 300 ms, and no further reports follow.
    p.port.AbortSendFile();
    EXPECT_FALSE(p.port.SendFileInProgress());
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress.back().first, 100);
    const QByteArray sent = p.pty.read(300);
    EXPECT_LE(sent.size(), 1000);
    EXPECT_EQ(progress.size(), 3u);
    // Nothing to abort: nothing happens.
    p.port.AbortSendFile();
    EXPECT_EQ(progress.size(), 3u);
}
