// The device simulator as a ZRQ display-board interface: its lines, its
// scripted heat as the ZRQ input reads it, and the simulator program on a
// pseudo-terminal mapped as a COM port with the input's datagrams recorded
// on 127.0.0.1.
#include "console/inputs/com_ports.h"
#include "console/inputs/serial_port_selection.h"
#include "console/inputs/twcomthread.h"
#include "console/inputs/zrq_input.h"
#include "console/simulator/zrq_lines.h"
#include "input_fakes.h"
#include "simulator_process.h"
#include "tests/console/core/datagram_recorder.h"
#include "tests/support/time_bounds.h"

#include <gtest/gtest.h>
#include <map>

using namespace vistrel::console;
using vistrel::test::waitUntil;
namespace zrq = vistrel::console::simulator::zrq;

namespace {

// The main form as far as the ZRQ input needs it: the grid and the current
// time kept here, the commands handed to `out`.
class ZrqGridHost : public SerialTabView {
public:
    std::function<void(const QString&)> out;
    std::map<int, QString> ranks, times;
    QString current;
    void send(const QString& command) override { out(command); }
    bool rankOriented() const override { return false; }
    QString laneName(int lane) const override { return QStringLiteral("Swimmer %1").arg(lane); }
    void setGridText(GridColumn column, int row, const QString& text) override {
        if (column == GridColumn::Rank)
            ranks[row] = text;
        else if (column == GridColumn::Time)
            times[row] = text;
    }
    void setCurrentTime(const QString& text) override { current = text; }
};

// The last text each label got.
std::map<int, QString> zrqLastTexts(const QStringList& commands) {
    std::map<int, QString> texts;
    for (const QString& c : commands) {
        const QStringList w = c.split(u' ');
        if (w.value(0) == u"Label" && w.value(2) == u"Text")
            texts[w[1].toInt()] = c.section(u' ', 3);
    }
    return texts;
}

} // namespace

TEST(ZrqSimulator, LinesAsTheBoardSendsThem) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {zrq::resultRow('C', '2', " 1:05.27"), "C   N     2  1:05.27   \r"},
        {zrq::resultRow('H', '8', "59.1", false), "H         8     59.1   \r"},
        {zrq::wideRow('A', "12", "1", "1:05.27"), "A12 N        1:05.27  1\r"},
        {zrq::runningTimeRow('D', "1:23.4"), "D   .         1:23.4\r"},
        {zrq::timeLine(" 1:05.27"), "             1:05.27\r"},
        {zrq::countLine(3, 10), "            3    10\r"},
        {zrq::countLine(12, 4), "           12    4 \r"},
        {zrq::clearLine(), "L                      \r"},
        {zrq::resultTime(6527), " 1:05.27"},
        {zrq::resultTime(5912), "   59.12"},
        {zrq::runningTime(834), "  1:23.4"},
        {zrq::runningTime(5), "     0.5"},
    };
    for (const auto& [got, expected] : cases)
        EXPECT_EQ(got, expected);
}

TEST(ZrqSimulator, TheHeatAsTheBoardShowsIt) {
    const std::vector<vistrel::console::simulator::TimedFrame> heat = zrq::swimmingHeat(30);
    ZrqGridHost host;
    QStringList commands;
    host.out = [&](const QString& c) { commands << c; };
    ZrqInput input(host);
    QStringList notes, running;
    int last = -1;
    for (const vistrel::console::simulator::TimedFrame& l : heat) {
        EXPECT_GE(l.ms, last);
        last = l.ms;
        if (!l.note.isEmpty())
            notes << l.note;
        commands.clear();
        input.bytesReceived(l.frame);
        EXPECT_FALSE(commands.isEmpty()) << l.frame.toStdString();
        for (const QString& c : commands)
            if (c.startsWith("Label 50 Text "))
                running << c.mid(14);
    }
    EXPECT_EQ(notes.first(), "START");
    EXPECT_EQ(notes.filter("TURN").size(), 3);
    EXPECT_EQ(notes.filter("FINISH").size(), 8);
    EXPECT_EQ(notes.filter("FINISH LANE 4 RANK 1 30.00").size(), 1);
    // The running time counts every tenth up to the last swimmer.
    EXPECT_TRUE(running.contains("     0.1"));
    EXPECT_TRUE(running.contains("    29.9"));
    EXPECT_TRUE(running.contains("    32.9"));
    // The grid: each lane with its rank and time.
    EXPECT_EQ(host.ranks[4], "1");
    EXPECT_EQ(host.times[4], "   30.00");
    EXPECT_EQ(host.ranks[3], "2");
    EXPECT_EQ(host.times[3], "   30.37");
    EXPECT_EQ(host.ranks[7], "8");
    EXPECT_EQ(host.times[7], "   32.90");
    // Seconds are held to 10 .. 600.
    EXPECT_EQ(zrq::swimmingHeat(1).back().ms, 10 * 1000 + 2900);
    EXPECT_EQ(zrq::swimmingHeat(100000).back().ms, 600 * 1000 + 2900);
}

TEST(ZrqSimulator, TheSimulatorProgramOnAComPort) {
    vistrel::test::SimulatorProcess simulator({"--protocol", "zrq", "--map", "11"});
    ASSERT_TRUE(simulator.started());
    QStringList& said = simulator.said;
    ASSERT_TRUE(simulator.waitSaid("READY")) << said.join('|').toStdString();
    EXPECT_EQ(said.value(1), "MAPPED COM11");

    // The console side: the port, the ZRQ input, the sender to 127.0.0.1.
    vistrel::test::LoopbackSender out;
    out.sender.SendOnlyChangedText = false;
    ZrqGridHost host;
    host.out = [&](const QString& c) { out.sender.SendDisplayCommand(c); };
    ZrqInput input(host);
    vistrel::test::RecordingHost boxes;
    TWComThread port;
    port.setReceiver(&input);
    port.setBaud(9600);
    SerialPortSelection selection(port, boxes);
    port.OnPortLost = [&](TWComThread*, const QString& reason) { selection.PortLost(reason); };
    const QStringList items = itemTexts(portItems());
    const int index = SerialPortSelection::itemIndexOfPort(items, 11);
    ASSERT_GT(index, 0);
    ASSERT_EQ(selection.KWTCBChange(items, index, InputMode::ZRQ), index);
    ASSERT_TRUE(port.ok());

    const auto command = [&](const char* line) { simulator.command(line); };
    const auto waitSaid = [&](const QString& start) { return simulator.waitSaid(start); };
    command("row C 2 1:05.27");
    ASSERT_TRUE(waitSaid("SENT 24"));
    // The input has read the line when the grid shows it.
    ASSERT_TRUE(waitUntil([&] { return host.times[3] == " 1:05.27"; }));
    EXPECT_EQ(out.take(), (QStringList{"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text  1:05.27",
                                       "Label 12 Text Swimmer 3"}));
    command("count 3 10");
    command("line C   N     2   1:05.27   X");
    command("running D 1:23.4");
    ASSERT_TRUE(waitSaid("SENT 21"));
    ASSERT_TRUE(waitUntil([&] { return host.current == "  1:23.4"; }));
    EXPECT_EQ(out.take(), (QStringList{"Label 51 Text  3/10", "Label 50 Text   1:23.4"}));
    command("row Q 1 1:00.00");
    ASSERT_TRUE(waitSaid("ERROR row needs"));

    // Noise, ended by a CR: the next row is read.
    command("noise 300");
    command("raw 0D");
    command("row A 1 58.20");
    ASSERT_TRUE(waitSaid("SENT 24"));
    ASSERT_TRUE(waitUntil([&] { return host.times[1] == "   58.20"; }));
    EXPECT_EQ(out.take().filter("Label 5 Text"), QStringList{"Label 5 Text    58.20"});

    command("heat 10 25");
    ASSERT_TRUE(waitSaid("HEAT OVER")) << said.join('|').toStdString();
    EXPECT_EQ(said.filter("HEAT FINISH").size(), 8);
    // The last swimmer in (lane 7) is the heat's last line.
    ASSERT_TRUE(waitUntil([&] { return host.ranks[7] == "8"; }));
    const std::map<int, QString> shown = zrqLastTexts(out.take());
    EXPECT_EQ(shown.at(15), "1");          // lane 4 (row D) won
    EXPECT_EQ(shown.at(17), "   10.00");
    EXPECT_EQ(shown.at(16), "Swimmer 4");
    EXPECT_EQ(shown.at(51), " 4/4 ");

    // The other side hangs up: the port is reported lost once and closed.
    command("close");
    ASSERT_TRUE(waitSaid("CLOSED"));
    ASSERT_TRUE(waitUntil([&] { return !port.ok(); }, vistrel::test::HangMs));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(simulator.quit(), 0);
}
