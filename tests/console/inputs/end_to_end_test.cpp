// The serial input end to end: frames written to a pseudo-terminal reach the
// display clients' port on 127.0.0.1 as datagrams; pauses, bad frames, a
// port that disappears, and the device simulator as the other side.
#include "console/inputs/com_ports.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_input.h"
#include "console/inputs/serial_port_selection.h"
#include "console/inputs/twcomthread.h"
#include "input_fakes.h"
#include "platform/timer.h"
#include "simulator_process.h"
#include "tests/console/core/datagram_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/time_bounds.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::hex;
using vistrel::test::PtyPair;
using vistrel::test::spin;
using vistrel::test::waitUntil;

namespace {

// The main form as far as the serial input needs it: the sender to
// 127.0.0.1, the brightness track bar (its change handler sends a changed
// position), the Debug tab shown.
class LoopbackHost : public InputHost {
public:
    vistrel::test::LoopbackSender out;
    int trackBar = -1;
    QStringList lines;
    std::vector<vistrel::test::RecordedBox> boxes;

    bool debugShown() const override { return true; }
    void addSerialEventLine(const QString& line) override { lines << line; }
    void send(const QString& command) override { out.sender.SendDisplayCommand(command); }
    void setBrightnessPosition(int position) override {
        if (position == trackBar)
            return;
        trackBar = position;
        send("Client Brightness " + QString::number(position));
    }
    int showMessageBox(const QString& text, const QString& caption, unsigned flags) override {
        boxes.push_back({caption, text, flags});
        return 1;
    }
    void writeInteger(const QString&, const QString&, int) override {}
};

// The console's serial input wired as the form will wire it.
struct Console {
    LoopbackHost host;
    DesignBindings bindings;
    MbxInput input{host, bindings};
    TWComThread port;
    SerialPortSelection selection{port, host};
    vistrel::platform::Timer recTimer; // KWTRecTimer
    QStringList items;

    Console() {
        port.setReceiver(&input);
        port.setBaud(19200);
        port.OnPortLost = [this](TWComThread*, const QString& reason) { selection.PortLost(reason); };
        recTimer.setInterval(MbxFramer::TimerIntervalMs);
        recTimer.onTimer = [this](vistrel::platform::Timer*) { input.KWTRecTimerTimer(); };
    }
    bool select(int com) {
        items = itemTexts(portItems());
        const int index = SerialPortSelection::itemIndexOfPort(items, com);
        return index > 0 && selection.KWTCBChange(items, index, InputMode::MBX) == index && port.ok();
    }
    // The datagrams that arrive within the time.
    QStringList datagrams(int ms = 300) {
        spin(ms);
        return host.out.take();
    }
};

} // namespace

TEST(SerialEndToEnd, FramesBecomeDatagrams) {
    PtyPair pty;
    pty.mapAs(7);
    Console c;
    ASSERT_TRUE(c.select(7));
    c.datagrams(50);

    ASSERT_TRUE(pty.write(mbx::brightnessPacket(3)));
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 85"});

    // One byte per write, 20 ms apart.
    for (const char b : mbx::brightnessPacket(6)) {
        ASSERT_TRUE(pty.write(QByteArray(1, b)));
        spin(20);
    }
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 170"});

    // Back to back in one write; a bad frame does not cost the next one.
    ASSERT_TRUE(pty.write(mbx::brightnessPacket(3) + mbx::brightnessPacket(6)));
    EXPECT_EQ(c.datagrams(), (QStringList{"Client Brightness 85", "Client Brightness 170"}));
    ASSERT_TRUE(pty.write(mbx::consolePacketBadChecksum(0x22, "\x03") + mbx::brightnessPacket(12)));
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 255"});
    EXPECT_TRUE(c.host.lines.contains("Attention! Wrong checksum!"));
}

TEST(SerialEndToEnd, APauseInsideAFrameDropsItAShortGapDoesNot) {
    PtyPair pty;
    pty.mapAs(7);
    Console c;
    ASSERT_TRUE(c.select(7));
    const QByteArray br3 = mbx::brightnessPacket(3);
    ASSERT_TRUE(pty.write(br3.left(4)));
    spin(600);
    ASSERT_TRUE(pty.write(br3.mid(4)));
    EXPECT_EQ(c.datagrams(), QStringList());
    EXPECT_TRUE(c.host.lines.contains("Reset Packet (KWTRecTimer)"));
    spin(600);
    const QByteArray br6 = mbx::brightnessPacket(6);
    ASSERT_TRUE(pty.write(br6.left(4)));
    spin(50);
    ASSERT_TRUE(pty.write(br6.mid(4)));
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 170"});
}

TEST(SerialEndToEnd, APortThatDisappearsIsReportedAndTheNextPortWorks) {
    Console c;
    {
        PtyPair pty;
        pty.mapAs(7);
        ASSERT_TRUE(c.select(7));
        // Half a frame, then the device is gone.
        ASSERT_TRUE(pty.write(mbx::brightnessPacket(3).left(5)));
        spin(50);
        pty.closeMaster();
        ASSERT_TRUE(waitUntil([&] { return !c.host.boxes.empty(); }, vistrel::test::HangMs));
    }
    EXPECT_FALSE(c.port.ok());
    ASSERT_EQ(c.host.boxes.size(), 1u);
    EXPECT_EQ(c.host.boxes[0].text, "Serial port lost: COM7");
    EXPECT_TRUE(c.host.lines.filter("Serial port lost: COM7: ").size() == 1);

    // The adapter is back (here: a new terminal under the same number); the
    // operator chooses the port again and the next good frame counts.
    PtyPair again;
    again.mapAs(7);
    ASSERT_TRUE(c.select(7));
    ASSERT_TRUE(again.write(mbx::brightnessPacket(9)));
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 255"});
}

TEST(SerialEndToEnd, TheDeviceSimulatorPlaysTheConsole) {
    vistrel::test::SimulatorProcess simulator({"--map", "9"});
    ASSERT_TRUE(simulator.started());
    QStringList& said = simulator.said;
    ASSERT_TRUE(simulator.waitSaid("READY")) << said.join('|').toStdString();
    ASSERT_TRUE(said.size() >= 3 && said[0].startsWith("SLAVE /dev/")) << said.join('|').toStdString();
    EXPECT_EQ(said[1], "MAPPED COM9");
    EXPECT_EQ(comPortDevice(9), said[0].mid(6));

    Console c;
    ASSERT_TRUE(c.select(9));
    const auto command = [&](const char* line) { simulator.command(line); };
    const auto waitSaid = [&](const QString& start) { return simulator.waitSaid(start); };
    command("brightness 3");
    ASSERT_TRUE(waitSaid("SENT 8"));
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 85"});
    command("bad-checksum 22 06");
    command("frame 22 06");
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 170"});
    command("split 50 22 09");
    EXPECT_EQ(c.datagrams(), QStringList{"Client Brightness 255"});
    command("noise 500");
    command("storm 300");
    command("pause 500");
    command("secondary 2B 0C05");
    command("brightness 0");
    EXPECT_EQ(c.datagrams(1000), QStringList{"Client Brightness 0"});
    command("close");
    ASSERT_TRUE(waitUntil([&] { return !c.host.boxes.empty(); }, vistrel::test::HangMs));
    EXPECT_FALSE(c.port.ok());
    EXPECT_EQ(simulator.quit(), 0);
}
