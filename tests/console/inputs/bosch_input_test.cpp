// The Bosch matrix-display input from byte tables: exact lines to exact
// commands, the code page, the framing by ESC and CR, and bad input of
// every kind (nothing may crash, a bad line sends nothing, the next good
// line is answered).
#include "console/inputs/bosch_input.h"
#include "console/simulator/bosch_lines.h"
#include "input_fakes.h"

#include <gtest/gtest.h>
#include <random>

using namespace vistrel::console;
using namespace vistrel::test;
using vistrel::console::simulator::boschLine;

namespace {

QByteArray boschBytes(const char* text) {
    return QByteArray(text);
}

// The acceptance line: line 1, "  7", a name of 18 and a time of 9.
const QByteArray GoodBoschLine = boschBytes("\x1bX1  7 MUSTERMANN ANNA       1:05.2\r");
const QStringList GoodBoschCommands = {"Label 1 Text   7", "Label 2 Text MUSTERMANN ANNA   ", "Label 3 Text    1:05.2"};

// The good line with another byte as its line number.
QByteArray boschLineWithDigit(char digit) {
    QByteArray line = GoodBoschLine;
    line[2] = digit;
    return line;
}

struct BoschRig {
    RecordingHost host;
    BoschInput input{host};
    ByteTableSource source;
    BoschRig() { source.setReceiver(&input); }
    QStringList feed(const QByteArray& bytes, int packet = 1) {
        host.commands.clear();
        source.feed(bytes, packet);
        return host.commands;
    }
};

TEST(BoschInput, LinesGiveTheirThreeLabels) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList commands;
    };
    const std::vector<Case> cases = {
        {"line 1", GoodBoschLine, GoodBoschCommands},
        {"line 9",
         boschLine(9, "12", "Anna", "59.1"),
         {"Label 25 Text  12", "Label 26 Text Anna              ", "Label 27 Text      59.1"}},
        {"line 2",
         boschLine(2, "3", "B", "1"),
         {"Label 4 Text   3", "Label 5 Text B                 ", "Label 6 Text         1"}},
        {"line 0", boschLine(0, "1", "A", "1"), {}},
        {"letter as number", boschLineWithDigit('A'), {}},
        {"blank as number", boschLineWithDigit(' '), {}},
        {"sign as number", boschLineWithDigit('+'), {}},
        // CP850: 0x9A is "Ü", 0x81 "ü", 0xE1 "ß".
        {"code page",
         boschBytes("\x1b 3 12 M\x9aLLER J\x81RGEN STE\xe1    1:00.0\r"),
         {"Label 7 Text  12", "Label 8 Text MÜLLER JüRGEN STEß", "Label 9 Text    1:00.0"}},
        // Lower-case letters and every printable byte go out as they are.
        {"lower case",
         boschBytes("\x1bx4abc de{}|~fghijklmnopq 0:00.0~~~\r"),
         {"Label 10 Text abc", "Label 11 Text de{}|~fghijklmnopq", "Label 12 Text 0:00.0~~~"}},
        // Control characters in a field become blanks: a line end inside a
        // field can never make a second command.
        {"line end in a field",
         boschBytes("\x1b 1\r\n7 \r\nApplication Exit\x01\t\x7f  1:00\n\r"),
         {"Label 1 Text   7", "Label 2 Text   Application Exit", "Label 3 Text     1:00 "}},
        // A zero byte adds nothing but counts: the CR comes one byte early.
        {"zero byte",
         boschBytes("\x1b 1  7 ANNA") + QByteArray(1, '\0') + boschBytes("              x12:05.20\r"),
         {"Label 1 Text   7", "Label 2 Text ANNA              ", "Label 3 Text 12:05.20 "}},
    };
    for (const Case& c : cases) {
        BoschRig rig;
        EXPECT_EQ(rig.feed(c.bytes), c.commands) << c.what;
        EXPECT_EQ(rig.input.BoschLineCount(), 0) << c.what;
        for (const QString& command : rig.host.commands)
            EXPECT_FALSE(command.contains(u'\r') || command.contains(u'\n')) << c.what;
    }
}

TEST(BoschInput, FramingByEscAndCarriageReturn) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int lines; // complete good lines answered
    };
    const QByteArray body = GoodBoschLine.mid(1, 34); // the line without ESC and CR
    const std::vector<Case> cases = {
        {"CR as 34th", boschBytes("\x1b") + body.left(33) + "\r" + GoodBoschLine, 1},
        {"CR as 36th", boschBytes("\x1b") + body + "x\r" + GoodBoschLine, 1},
        {"no CR at all", boschBytes("\x1b") + body + body + body + GoodBoschLine, 1},
        {"two lines without ESC", GoodBoschLine + GoodBoschLine.mid(1), 2},
        {"ESC inside a line starts afresh", GoodBoschLine.left(20) + GoodBoschLine, 1},
        {"bytes before the first ESC", boschBytes("\r\r1234") + GoodBoschLine, 1},
        {"ESC at the end", GoodBoschLine + "\x1b", 1},
    };
    for (const Case& c : cases) {
        BoschRig rig;
        QStringList expected;
        for (int i = 0; i < c.lines; ++i)
            expected << GoodBoschCommands;
        EXPECT_EQ(rig.feed(c.bytes), expected) << c.what;
    }
}

TEST(BoschInput, LineSplitAtEveryByteBoundaryAndInEveryPacketSize) {
    const QByteArray twice = GoodBoschLine + GoodBoschLine;
    for (int split = 0; split <= twice.size(); ++split) {
        BoschRig rig;
        QStringList got = rig.feed(twice.left(split));
        got << rig.feed(twice.mid(split));
        EXPECT_EQ(got, GoodBoschCommands + GoodBoschCommands) << "split at " << split;
    }
    for (int packet = 1; packet <= twice.size(); ++packet) {
        BoschRig rig;
        EXPECT_EQ(rig.feed(twice, packet), GoodBoschCommands + GoodBoschCommands) << "packets of " << packet;
    }
}

// A feed without ESC must not grow memory: the buffer holds at most one
// line, and the next ESC and good line are answered.
TEST(BoschInput, BufferNeverGrowsPastOneLine) {
    BoschRig rig;
    const QByteArray megabyte(1 << 20, 'A');
    EXPECT_TRUE(rig.feed(megabyte, 4096).isEmpty());
    EXPECT_LE(rig.input.BoschLineBuffer().size(), BoschInput::LineLength);
    EXPECT_TRUE(rig.feed(QByteArray(1 << 20, '\r'), 4096).isEmpty());
    EXPECT_LE(rig.input.BoschLineBuffer().size(), BoschInput::LineLength);
    EXPECT_EQ(rig.feed(GoodBoschLine), GoodBoschCommands);
}

TEST(BoschInput, EveryLengthAndCarriageReturnPosition) {
    for (int length = 0; length <= 80; ++length) {
        for (int cr = -1; cr < length; ++cr) {
            QByteArray line = boschBytes("\x1b") + QByteArray(length, '1');
            if (cr >= 0)
                line[1 + cr] = '\r';
            BoschRig rig;
            const QStringList got = rig.feed(line);
            // Only a CR as the 35th byte completes a line.
            const bool complete = length >= 35 && cr == 34;
            EXPECT_EQ(got.size(), complete ? 3 : 0) << "length " << length << " CR at " << cr;
            EXPECT_EQ(rig.feed(GoodBoschLine), GoodBoschCommands) << "length " << length << " CR at " << cr;
        }
    }
}

TEST(BoschInput, RandomBytesThenAGoodLine) {
    std::mt19937 random(20);
    for (int round = 0; round < 200; ++round) {
        QByteArray noise(int(random() % 300), '\0');
        for (char& c : noise)
            c = char(random() & 0xFF);
        BoschRig rig;
        const QStringList got = rig.feed(noise, 1 + int(random() % 8));
        EXPECT_EQ(got.size() % 3, 0);
        for (const QString& command : got)
            EXPECT_FALSE(command.contains(u'\r') || command.contains(u'\n') || command.contains(QChar(0)));
        EXPECT_EQ(rig.feed(GoodBoschLine), GoodBoschCommands) << "round " << round;
    }
}

TEST(BoschInput, ClearAndNewStreamStartWithAnEmptyLine) {
    BoschRig rig;
    rig.feed(GoodBoschLine.left(30));
    EXPECT_EQ(rig.input.BoschLineCount(), 29);
    rig.input.streamStarted();
    EXPECT_EQ(rig.input.BoschLineCount(), 0);
    EXPECT_TRUE(rig.input.BoschLineBuffer().isEmpty());
    // What follows is read from position 1, without an ESC.
    EXPECT_EQ(rig.feed(GoodBoschLine.mid(1)), GoodBoschCommands);
    rig.feed(GoodBoschLine.left(10));
    rig.input.clear();
    EXPECT_EQ(rig.feed(GoodBoschLine.mid(1)), GoodBoschCommands);
}

TEST(BoschSimulatorLine, WritesTheFeedLayoutInTheOemCodePage) {
    EXPECT_EQ(boschLine(1, "7", "MUSTERMANN ANNA", "1:05.2"), GoodBoschLine.left(1) + " " + GoodBoschLine.mid(2));
    const QByteArray line = boschLine(3, "1234", "Jürgen Müller-Lüdenscheidt", "1:02:03.456");
    ASSERT_EQ(line.size(), 36);
    EXPECT_EQ(line, boschBytes("\x1b 3123 J\x81rgen M\x81ller-L\x81"
                               "de 1:02:03.4\r"));
}

TEST(BoschSimulatorCommands, LineCommandBesideTheOtherCommands) {
    vistrel::console::simulator::Line line;
    ASSERT_TRUE(line.isOpen());
    QStringList said;
    vistrel::console::simulator::BoschCommands commands(line, [&](const QString& s) { said << s; });
    EXPECT_TRUE(commands.run("line 3  12|Anna Muster|1:02.34"));
    EXPECT_TRUE(commands.run("line 10 1|2|3"));
    EXPECT_TRUE(commands.run("line 4 only|two"));
    EXPECT_TRUE(commands.run("raw 1B"));
    EXPECT_TRUE(commands.run("# a comment"));
    EXPECT_FALSE(commands.run("quit"));
    ASSERT_EQ(said.size(), 4);
    EXPECT_EQ(said[0], "SENT 36");
    EXPECT_TRUE(said[1].startsWith("ERROR")) << said[1].toStdString();
    EXPECT_TRUE(said[2].startsWith("ERROR")) << said[2].toStdString();
    EXPECT_EQ(said[3], "SENT 1");
}

} // namespace
