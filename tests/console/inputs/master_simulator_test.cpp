// The device simulator as a Master timer: the lines it writes, its scripted
// heat read by the Master input, and the simulator program on a
// pseudo-terminal with the input's commands arriving on 127.0.0.1.
#include "console/inputs/com_ports.h"
#include "console/inputs/master_input.h"
#include "console/inputs/serial_port_selection.h"
#include "console/inputs/twcomthread.h"
#include "console/simulator/command_input.h"
#include "console/simulator/master_lines.h"
#include "input_fakes.h"
#include "platform/registry.h"
#include "tests/console/core/datagram_recorder.h"
#include "tests/console/core/qstring_print.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>

using namespace vistrel::console;
using vistrel::console::simulator::MasterCommands;
using vistrel::console::simulator::masterResetLine;
using vistrel::console::simulator::masterRowLine;
using vistrel::console::simulator::runCommandLines;
using vistrel::test::waitUntil;

namespace {

// The Serial tab's grid and the commands, as the form would show and send them.
struct Grid : SerialTabView {
    void send(const QString& command) override {
        if (out)
            out->sender.SendDisplayCommand(command);
        sent << command;
    }
    void setGridText(GridColumn column, int lane, const QString& text) override {
        (column == GridColumn::Rank ? rank : time)[lane] = text;
    }
    void setCurrentTime(const QString& text) override { current = text; }
    QString laneName(int lane) const override { return QStringLiteral("Lane %1").arg(lane); }
    bool rankOriented() const override { return false; }

    vistrel::test::LoopbackSender* out = nullptr;
    QStringList sent;
    std::array<QString, 9> rank;
    std::array<QString, 9> time;
    QString current;
};

TEST(MasterSimulator, LinesAreWhatTheDeviceSends) {
    EXPECT_EQ(masterRowLine(u'B', u'2', u'4', "1:02.34"), QByteArray("B2 4         1:02.34\r"));
    EXPECT_EQ(masterRowLine(u'A', u'-', u'-', "0:10.1"), "A" + QByteArray(13, ' ') + "0:10.1\r");
    EXPECT_EQ(masterRowLine(u'H', u'8', u'8', "12:34.56")->size(), 21);
    EXPECT_EQ(masterResetLine(), QByteArray(15, ' ') + "0.00 \r");
    // Fields the device never sends.
    EXPECT_FALSE(masterRowLine(u'a', u'1', u'1', "1:00.00"));
    EXPECT_FALSE(masterRowLine(u'A', u'{', u'1', "1:00.00"));
    EXPECT_FALSE(masterRowLine(u'A', u'1', u'1', "123:00.000"));
    EXPECT_FALSE(masterRowLine(u'A', u'1', u'\r', "1:00.00"));
}

TEST(MasterSimulator, CommandsAnswerAndRefuse) {
    QByteArray written;
    QStringList answers;
    MasterCommands commands([&](const QByteArray& b) { return written.append(b), true; },
                            [&](const QString& a) { answers << a; });
    commands.pause = [](int) {};
    EXPECT_TRUE(commands.run("row B 2 4 1:02.34"));
    EXPECT_TRUE(commands.run("raw B2 4   x"));
    EXPECT_TRUE(commands.run("row B 2"));
    EXPECT_TRUE(commands.run("bogus"));
    EXPECT_TRUE(commands.run("# a comment"));
    EXPECT_FALSE(commands.run("quit"));
    EXPECT_EQ(written, QByteArray("B2 4         1:02.34\rB2 4   x\r"));
    ASSERT_EQ(answers.size(), 4);
    EXPECT_EQ(answers[0], "SENT 21");
    EXPECT_EQ(answers[1], "SENT 9");
    EXPECT_TRUE(answers[2].startsWith("ERROR"));
    EXPECT_TRUE(answers[3].startsWith("ERROR"));
}

// The scripted heat read by the input: every lane has its place and time,
// then the reset clears the times for the next heat.
TEST(MasterSimulator, TheScriptedHeatFillsTheGridAndEndsReset) {
    Grid grid;
    MasterInput input(grid);
    QStringList answers;
    MasterCommands commands(
        [&](const QByteArray& bytes) {
            input.bytesReceived(bytes);
            return true;
        },
        [&](const QString& a) { answers << a; });
    commands.pause = [](int) {};
    int resets = 0;
    QStringList ranks;
    ASSERT_TRUE(runCommandLines("test", MASTER_HEAT_SCRIPT, [&](const QString& line) {
        // The grid as the final reset finds it (the first reset comes
        // before any row).
        if (line.trimmed() == "reset" && !grid.rank[4].isEmpty()) {
            ++resets;
            for (int lane = 1; lane <= 8; ++lane)
                ranks << grid.rank[lane] + grid.time[lane];
        }
        return commands.run(line);
    }));
    EXPECT_TRUE(answers.filter("ERROR").isEmpty()) << answers.join(u'|').toStdString();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(ranks, QStringList({"7 1:02.10", "5 1:00.87", "3 0:59.40", "1 0:58.21", "2 0:58.94", "4 1:00.02",
                                  "6 1:01.35", "8 1:03.66"}));
    for (int lane = 1; lane <= 8; ++lane)
        EXPECT_EQ(grid.time[lane], QString::fromLatin1(kNoGridTime));
    EXPECT_EQ(grid.current, "  0:58.0"); // the last running time before the finish
    EXPECT_TRUE(grid.sent.contains("Label 4 Text Lane 4"));
    EXPECT_TRUE(grid.sent.contains("Label 33 Text  1:03.66"));
}

TEST(MasterSimulator, TheProgramPlaysTheTimerOnAPseudoTerminal) {
    // The simulator's COM11 outlives it: afterwards it names no device, so
    // that a later terminal under the same path is not listed as COM11.
    struct Unmap {
        ~Unmap() {
            vistrel::platform::Registry::writeString(vistrel::platform::RegistryRoot::CurrentUser,
                                                     QString::fromLatin1(PortsKey), QStringLiteral("COM11"),
                                                     vistrel::test::testRoot() + "/no-such-device");
        }
    } unmap;
    QProcess simulator;
    simulator.setProgram(QCoreApplication::applicationDirPath() + "/mbx_simulator");
    simulator.setArguments({"--protocol", "master", "--map", "11"});
    simulator.start();
    ASSERT_TRUE(simulator.waitForStarted(vistrel::test::HangMs));
    QStringList said;
    // Waits until the simulator has said `count` lines that start so.
    const auto waitSaid = [&](const QString& start, int count = 1) {
        return waitUntil(
            [&] {
                while (simulator.canReadLine())
                    said << QString::fromLocal8Bit(simulator.readLine()).trimmed();
                return said.filter(QRegularExpression("^" + start)).size() >= count;
            },
            5000);
    };
    ASSERT_TRUE(waitSaid("READY")) << said.join('|').toStdString();
    EXPECT_EQ(said.value(1), "MAPPED COM11");

    vistrel::test::LoopbackSender out;
    Grid grid;
    grid.out = &out;
    MasterInput input(grid);
    TWComThread port;
    port.setReceiver(&input);
    port.setBaud(9600);
    port.setPort(11);
    const OpenResult opened = port.Open();
    ASSERT_TRUE(opened) << opened.error.toStdString();

    simulator.write("row B 2 4 1:02.34\nraw B2 4  {      1:02.34\nrow C 3 5 1:03.00\n");
    ASSERT_TRUE(waitSaid("SENT", 3)) << said.join('|').toStdString();
    ASSERT_TRUE(waitUntil([&] { return grid.sent.size() == 8; }, vistrel::test::HangMs))
        << grid.sent.join('|').toStdString();
    EXPECT_EQ(out.take(),
              QStringList({"Label 6 Text 2", "Label 7 Text 4", "Label 8 Text Lane 4", "Label 9 Text  1:02.34",
                           "Label 10 Text 3", "Label 11 Text 5", "Label 12 Text Lane 5", "Label 13 Text  1:03.00"}));
    simulator.write("quit\n");
    simulator.closeWriteChannel();
    EXPECT_TRUE(simulator.waitForFinished(vistrel::test::HangMs));
    EXPECT_EQ(simulator.exitCode(), 0);
}

} // namespace
