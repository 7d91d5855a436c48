// The ZRQ display-board input: exact lines to exact display commands and
// grid values, both orientations, the short lines, and bad input on the
// line (random bytes, every length, filtered bytes, CR anywhere, NUL, a
// megabyte without a line end, lines split anywhere).
#include "console/core/byte_source.h"
#include "console/inputs/master_input.h"
#include "console/inputs/name_text.h"
#include "console/inputs/zrq_input.h"
#include "tests/console/core/qstring_print.h"

#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace vistrel::console;

namespace {

class RecordingZrqHost : public SerialTabView {
public:
    bool rank = false;
    QStringList commands;
    std::map<int, QString> lane, rankCol, time; // grid rows as written
    QStringList gridWrites;                     // "Rank 3 2" ...
    QString current = QStringLiteral("??:??.??");
    std::map<int, QString> names;

    void send(const QString& command) override { commands << command; }
    bool rankOriented() const override { return rank; }
    QString laneName(int l) const override {
        const auto it = names.find(l);
        return it != names.end() ? it->second : QStringLiteral("Name on Lane %1").arg(l);
    }
    void setGridText(GridColumn column, int row, const QString& text) override {
        static const char* const names[] = {"Rank", "Lane", "Time"};
        (column == GridColumn::Rank ? rankCol : column == GridColumn::Lane ? lane : time)[row] = text;
        gridWrites << QStringLiteral("%1 %2 %3").arg(QLatin1String(names[int(column)])).arg(row).arg(text);
    }
    void setCurrentTime(const QString& text) override { current = text; }
};

struct ZrqRig {
    RecordingZrqHost host;
    ZrqInput input{host};
    ByteTableSource source;
    ZrqRig() { source.setReceiver(&input); }
    QStringList feed(const QByteArray& bytes, int packet = 1) {
        host.commands.clear();
        source.feed(bytes, packet);
        return host.commands;
    }
};

// A line of `length` characters before the CR: blanks with the given texts
// at their positions (from 1), then the CR.
QByteArray zrqLine(int length, std::initializer_list<std::pair<int, const char*>> fields, bool cr = true) {
    QByteArray l(length, ' ');
    for (const auto& [pos, text] : fields)
        l.replace(pos - 1, qsizetype(qstrlen(text)), text);
    l.truncate(length);
    return cr ? l + '\r' : l;
}

// The notes' rows: "C" narrow with 2 at position 11, a name flag, time
// " 1:05.27"; a wide "A"; a running time for "D"; count and time lines.
const QByteArray ZrqNarrowC = zrqLine(23, {{1, "C"}, {5, "N"}, {11, "2"}, {13, " 1:05.27"}});
const QByteArray ZrqWideA = zrqLine(23, {{1, "A123N"}, {13, " 1:05.27"}, {22, " 1"}});
const QByteArray ZrqRunningD = zrqLine(20, {{1, "D"}, {5, "."}, {15, "1:23.4"}});
const QByteArray ZrqResultD = zrqLine(23, {{1, "D"}, {5, "N"}, {11, "1"}, {13, " 1:06.00"}});
const QByteArray ZrqCountLine = zrqLine(19, {{1, "123"}, {13, "3"}, {18, "10"}});
const QByteArray ZrqTimeLine = zrqLine(20, {{13, " 1:05.27"}});
const QByteArray ZrqClearLine = zrqLine(18, {{1, "L"}});
const QStringList ZrqCountCommands = {"Label 51 Text  3/10"};

QStringList zrqClearCommands(bool rank) {
    QStringList out;
    for (int i = 1; i <= 8; ++i) {
        out << QStringLiteral("Label %1 Text  ").arg(4 * i - 1);
        if (rank)
            out << QStringLiteral("Label %1 Text  ").arg(4 * i);
        out << QStringLiteral("Label %1 Text  ").arg(4 * i + 1);
    }
    out << "Label 50 Text  ";
    return out;
}

} // namespace

TEST(ZrqLines, ResultRowsInBothOrientations) {
    struct Case {
        const char* name;
        bool rank;
        QByteArray zrqLine;
        QStringList commands;
        QStringList grid;
    };
    const Case cases[] = {
        {"narrow, lane oriented",
         false,
         ZrqNarrowC,
         {"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text  1:05.27", "Label 12 Text Name on Lane 3"},
         {"Rank 3 2", "Time 3  1:05.27"}},
        {"narrow, rank oriented",
         true,
         ZrqNarrowC,
         {"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text  1:05.27", "Label 12 Text Name on Lane 2"},
         {"Rank 2 3", "Time 2  1:05.27"}},
        {"wide, lane oriented",
         false,
         ZrqWideA,
         {"Label 2 Text 123", "Label 3 Text  1", "Label 5 Text  1:05.27", "Label 4 Text Name on Lane 1"},
         {"Lane 1 123", "Rank 1  1", "Time 1  1:05.27"}},
        {"wide row past B sends no row text",
         false,
         zrqLine(23, {{1, "E456N"}, {13, " 2:00.00"}, {22, "12"}}),
         {"Label 19 Text 12", "Label 21 Text  2:00.00", "Label 20 Text Name on Lane 5"},
         {"Lane 5 456", "Rank 5 12", "Time 5  2:00.00"}},
        {"no name flag, lane oriented: no name label",
         false,
         zrqLine(23, {{1, "B"}, {11, "4"}, {13, " 1:10.00"}}),
         {"Label 6 Text 2", "Label 7 Text 4", "Label 9 Text  1:10.00"},
         {"Rank 2 4", "Time 2  1:10.00"}},
        {"no name flag, rank oriented: the name label blanked",
         true,
         zrqLine(23, {{1, "B"}, {11, "4"}, {13, " 1:10.00"}}),
         {"Label 6 Text 2", "Label 7 Text 4", "Label 9 Text  1:10.00", "Label 8 Text  "},
         {"Rank 4 2", "Time 4  1:10.00"}},
        {"rank oriented, no lane digit: own row emptied, no name",
         true,
         zrqLine(23, {{1, "F"}, {5, "N"}, {11, "X"}, {13, " 1:11.00"}}),
         {"Label 22 Text 6", "Label 23 Text X", "Label 25 Text  1:11.00"},
         {"Rank 6 ", "Time 6 "}},
        {"rank oriented, lane 0 is no lane",
         true,
         zrqLine(23, {{1, "G"}, {5, "N"}, {11, "0"}, {13, " 1:12.00"}}),
         {"Label 26 Text 7", "Label 27 Text 0", "Label 29 Text  1:12.00"},
         {"Rank 7 ", "Time 7 "}},
        {"rank oriented, lane 9: labels only, no grid row",
         true,
         zrqLine(23, {{1, "C"}, {5, "N"}, {11, "9"}, {13, " 1:05.27"}}),
         {"Label 10 Text 3", "Label 11 Text 9", "Label 13 Text  1:05.27", "Label 12 Text Name on Lane 9"},
         {}},
        {"row H", false, zrqLine(23, {{1, "H"}, {5, "N"}, {11, "8"}, {13, " 1:13.00"}}),
         {"Label 30 Text 8", "Label 31 Text 8", "Label 33 Text  1:13.00", "Label 32 Text Name on Lane 8"},
         {"Rank 8 8", "Time 8  1:13.00"}},
    };
    for (const Case& c : cases) {
        ZrqRig rig;
        rig.host.rank = c.rank;
        EXPECT_EQ(rig.feed(c.zrqLine), c.commands) << c.name;
        EXPECT_EQ(rig.host.gridWrites, c.grid) << c.name;
        EXPECT_EQ(rig.host.current, "??:??.??") << c.name;
    }
}

TEST(ZrqLines, RunningTimeIsBlankedByTheResultOfItsRow) {
    ZrqRig rig;
    EXPECT_EQ(rig.feed(ZrqRunningD), QStringList{"Label 50 Text   1:23.4"});
    EXPECT_EQ(rig.host.current, "  1:23.4");
    EXPECT_EQ(rig.input.runningTimeLane(), 'D');
    // Another row's result leaves label 50 alone.
    EXPECT_EQ(rig.feed(ZrqNarrowC).filter("Label 50"), QStringList());
    EXPECT_EQ(rig.host.current, "  1:23.4");
    EXPECT_EQ(rig.feed(ZrqResultD), (QStringList{"Label 50 Text  ", "Label 14 Text 4", "Label 15 Text 1",
                                              "Label 17 Text  1:06.00", "Label 16 Text Name on Lane 4"}));
    EXPECT_EQ(rig.host.current, "");
    EXPECT_EQ(rig.input.runningTimeLane(), 0);
    // Once only: the next result of D does not blank it again.
    EXPECT_EQ(rig.feed(ZrqResultD).filter("Label 50"), QStringList());

    // A blank name flag with " 0:00.0" at 13 is a running time too.
    EXPECT_EQ(rig.feed(zrqLine(20, {{1, "B"}, {13, " 0:00.0"}})), QStringList{"Label 50 Text  0:00.0 "});
    EXPECT_EQ(rig.input.runningTimeLane(), 'B');
    // A clear line keeps the row whose running time is shown.
    rig.feed(ZrqClearLine);
    EXPECT_EQ(rig.input.runningTimeLane(), 'B');
}

TEST(ZrqLines, ClearCountAndTimeLines) {
    for (const bool rank : {false, true}) {
        ZrqRig rig;
        rig.host.rank = rank;
        rig.feed(ZrqWideA);
        rig.feed(ZrqTimeLine);
        const QStringList cleared = rig.feed(ZrqClearLine);
        EXPECT_EQ(cleared, zrqClearCommands(rank));
        EXPECT_EQ(cleared.size(), rank ? 25 : 17);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_EQ(rig.host.rankCol[i], "");
            EXPECT_EQ(rig.host.time[i], "");
        }
        EXPECT_EQ(rig.host.current, "");
        // The lane column stays.
        if (!rank) {
            EXPECT_EQ(rig.host.lane[1], "123");
        }
    }

    ZrqRig rig;
    EXPECT_EQ(rig.feed(ZrqTimeLine), QStringList{"Label 50 Text  1:05.27"});
    EXPECT_EQ(rig.host.current, " 1:05.27");
    EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands);
    EXPECT_EQ(rig.host.current, " 1:05.27");
    // "L" lines with a colon or a point, and lines of other kinds, are ignored.
    for (const QByteArray& ignored :
         {zrqLine(18, {{1, "L"}, {10, ":"}}), zrqLine(18, {{1, "L"}, {10, "."}}), zrqLine(20, {{1, "123X"}}),
          zrqLine(20, {{1, "M"}}), zrqLine(20, {{1, "Z"}}), zrqLine(20, {{1, "-"}})})
        EXPECT_EQ(rig.feed(ignored), QStringList()) << ignored.toStdString();
    // A time line with a point at 4.
    EXPECT_EQ(rig.feed(zrqLine(20, {{1, "123."}, {13, " 2:00.00"}})), QStringList{"Label 50 Text  2:00.00"});
}

// Lines of 18 and 19 characters before the CR: the fields at their end are
// shorter, and the CR is never part of them.
TEST(ZrqLines, ShortLinesKeepTheCrOutOfTheirFields) {
    struct Case {
        const char* name;
        QByteArray zrqLine;
        QStringList commands;
    };
    const Case cases[] = {
        {"result row of 19", zrqLine(19, {{1, "C"}, {5, "N"}, {11, "2"}, {13, " 1:05.2"}}),
         {"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text  1:05.2", "Label 12 Text Name on Lane 3"}},
        {"result row of 18", zrqLine(18, {{1, "C"}, {5, "N"}, {11, "2"}, {13, " 1:05."}}),
         {"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text  1:05.", "Label 12 Text Name on Lane 3"}},
        {"count zrqLine of 18", zrqLine(18, {{1, "  1"}, {13, "3"}, {18, "8"}}), {"Label 51 Text  3/8"}},
        {"count zrqLine of 19", zrqLine(19, {{1, "  1"}, {12, "12"}, {18, "10"}}), {"Label 51 Text 12/10"}},
        {"time zrqLine of 19", zrqLine(19, {{13, " 1:05.2"}}), {"Label 50 Text  1:05.2"}},
        {"running time of 18", zrqLine(18, {{1, "A"}, {5, "."}, {13, "  12.3"}}), {"Label 50 Text   12.3"}},
    };
    for (const Case& c : cases) {
        ZrqRig rig;
        const QStringList got = rig.feed(c.zrqLine);
        EXPECT_EQ(got, c.commands) << c.name;
        for (const QString& command : got)
            EXPECT_FALSE(command.contains(u'\r')) << c.name;
        for (const auto& [row, text] : rig.host.time)
            EXPECT_FALSE(text.contains(u'\r')) << c.name;
        EXPECT_FALSE(rig.host.current.contains(u'\r')) << c.name;
    }
}

// The decoder never builds a label text with a control character in it,
// whatever line it is handed and whatever the lane names hold.
TEST(ZrqLines, ControlCharactersBecomeBlanks) {
    ZrqRig rig;
    rig.host.names[3] = "Anna\r\nApplication Exit";
    rig.input.EvaluateZRQLine(zrqLine(23, {{1, "C"}, {5, "N"}, {11, "2"}, {13, "\r\nApp\tEx"}}));
    EXPECT_EQ(rig.host.commands, (QStringList{"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text   App Ex",
                                              "Label 12 Text Anna  Application Exit"}));
    EXPECT_EQ(rig.host.time[3], "  App Ex");
    // The lane-name edit's own command in this mode.
    EXPECT_EQ(laneTextChange(4, "X\nClient Clear", false, false).command, "Label 12 Text X Client Clear");
    rig.host.commands.clear();
    // A line of every byte value, handed over whole.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    for (qsizetype i = 0; i + 24 <= all.size(); ++i)
        for (const char lead : {'A', 'L', ' ', '1'}) {
            QByteArray l = all.mid(i, 24);
            l[0] = lead;
            rig.input.EvaluateZRQLine(l);
        }
    for (const QString& command : rig.host.commands)
        for (const QChar ch : command)
            ASSERT_FALSE(isControlCharacter(ch.unicode())) << command.toStdString();
}

TEST(ZrqAssembler, LengthsAndFilteredBytes) {
    // A clear line of every length 0..80 before its CR: only 18..23 are lines.
    for (int length = 0; length <= 80; ++length) {
        ZrqRig rig;
        const QStringList got = rig.feed(zrqLine(length, {{1, "L"}}));
        if (length >= 18 && length <= 23)
            EXPECT_EQ(got, zrqClearCommands(false)) << length;
        else
            EXPECT_EQ(got, QStringList()) << length;
        EXPECT_EQ(rig.input.lineCount(), 0) << length;
        EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands) << length;
    }
    // Every byte value in the middle of a good line: only " " .. "Z" keep it.
    for (int b = 0; b < 256; ++b) {
        ZrqRig rig;
        QByteArray l = ZrqCountLine;
        l[8] = char(b);
        const bool kept = b >= ' ' && b <= 'Z';
        const QStringList got = rig.feed(l);
        if (kept)
            EXPECT_EQ(got.size(), 1) << b;
        else
            EXPECT_EQ(got, QStringList()) << b;
        EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands) << b;
    }
    // A lower-case letter anywhere before the CR: inside the line it drops
    // the line up to its CR; in the first place, with nothing collected yet,
    // it is dropped alone and what follows it is a line of its own.
    for (qsizetype i = 0; i + 1 < ZrqNarrowC.size(); ++i) {
        ZrqRig rig;
        QByteArray l = ZrqNarrowC;
        l[i] = 'n';
        QStringList expected;
        if (i == 0) {
            ZrqRig alone;
            alone.input.EvaluateZRQLine(l.mid(1));
            expected = alone.host.commands;
        }
        EXPECT_EQ(rig.feed(l), expected) << i;
        EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands) << i;
    }
}

// Noise on the line: a byte outside " " .. "Z" inside a line drops the line
// up to its CR, so that no tail of it reaches a label; the line after it is
// read. A stray byte between lines costs the next line nothing.
TEST(ZrqAssembler, NoisyLinesSendNothingOfThemselves) {
    const auto with = [](QByteArray line, int position, char c) {
        line[position - 1] = c;
        return line;
    };
    ZrqRig plain;
    const QStringList row = plain.feed(ZrqNarrowC);
    ASSERT_EQ(row.size(), 4);
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList sent;
    };
    const Case cases[] = {
        // The rest of the line would be a time line of ".27   ".
        {"lower-case letter at 5", with(ZrqNarrowC, 5, 'n'), {}},
        // ... and of "05.27   ".
        {"0xFF at 3", with(ZrqNarrowC, 3, '\xff'), {}},
        {"NUL at 2", with(ZrqNarrowC, 2, '\0'), {}},
        {"LF at 4", with(ZrqNarrowC, 4, '\n'), {}},
        {"two bad bytes", with(with(ZrqNarrowC, 3, '\xff'), 6, '\n'), {}},
        {"0xFF in the last place before the CR", with(ZrqNarrowC, 23, '\xff'), {}},
        {"stray byte before a line", "\xff" + ZrqNarrowC, row},
        {"stray bytes between lines", ZrqCountLine + "\x02\n\xff" + ZrqNarrowC, ZrqCountCommands + row},
        // 24 characters and a time line behind them.
        {"over-long line", QByteArray(24, '9') + ZrqTimeLine, {}},
        {"over-long line, a LF in its tail", QByteArray(24, '9') + '\n' + ZrqTimeLine, {}},
        {"24 characters and CR", QByteArray(24, ' ') + '\r', {}},
    };
    for (const Case& c : cases) {
        for (int packet : {1, 7, 64}) {
            ZrqRig rig;
            EXPECT_EQ(rig.feed(c.bytes, packet), c.sent) << c.name << " " << packet;
            EXPECT_EQ(rig.input.lineCount(), 0) << c.name;
            EXPECT_EQ(rig.feed(ZrqCountLine, packet), ZrqCountCommands) << c.name << " " << packet;
        }
    }
}

// Idle and framing bytes between lines (STX, ESC, XON, XOFF, a lower-case
// letter, NUL, LF, a byte of 128 or more) take nothing from the line that
// follows, alone or several in a row, in any packet size.
TEST(ZrqAssembler, BytesBetweenLinesKeepTheNextLine) {
    ZrqRig plain;
    const QStringList row = plain.feed(ZrqNarrowC);
    ASSERT_EQ(row.size(), 4);
    const QByteArray gaps[] = {"\x02", "\x1b", "\x11", "\x13", "a", "z", QByteArray(1, '\0'), "\n",
                               "\x80", "\xff", "\x02\x1b", "\x11\x11\x11", "\x03\r\n\x02"};
    for (const QByteArray& gap : gaps) {
        for (int packet : {1, 5, 64}) {
            ZrqRig rig;
            EXPECT_EQ(rig.feed(gap + ZrqNarrowC, packet), row) << gap.toHex().toStdString() << " " << packet;
            EXPECT_EQ(rig.feed(ZrqCountLine + gap + ZrqCountLine, packet), ZrqCountCommands + ZrqCountCommands)
                << gap.toHex().toStdString() << " " << packet;
            EXPECT_EQ(rig.input.lineCount(), 0);
        }
    }
}

TEST(ZrqAssembler, CrAnywhereMissingCrAndNul) {
    // A CR in place of each character of a 23-character line: before the
    // 19th it ends a line too short (what follows it is a line of its own,
    // read when long enough); from there on a shorter row.
    for (qsizetype i = 0; i < ZrqNarrowC.size(); ++i) {
        ZrqRig rig;
        QByteArray l = ZrqNarrowC;
        l[i] = '\r';
        const QStringList got = rig.feed(l);
        if (i + 1 < ZrqInput::MinLine) {
            EXPECT_FALSE(got.contains("Label 10 Text 3")) << i;
        } else {
            ASSERT_FALSE(got.isEmpty()) << i;
            EXPECT_EQ(got.first(), "Label 10 Text 3") << i;
        }
        for (const QString& command : got)
            EXPECT_FALSE(command.contains(u'\r')) << i;
        EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands) << i;
    }
    ZrqRig rig;
    // Two lines, the first without its CR: both lost, the next one read.
    EXPECT_EQ(rig.feed(ZrqNarrowC.chopped(1) + ZrqCountLine), QStringList());
    EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands);
    // A NUL inside a line.
    QByteArray withNul = ZrqNarrowC;
    withNul[6] = '\0';
    EXPECT_EQ(rig.feed(withNul), QStringList());
    EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands);
    // A line feed after the CR (CR LF endings): the LF is dropped alone.
    EXPECT_EQ(rig.feed(ZrqCountLine + '\n' + ZrqCountLine + '\n'), ZrqCountCommands + ZrqCountCommands);
}

TEST(ZrqAssembler, RandomBytesAndAMegabyteWithoutLineEnd) {
    std::mt19937 random(20);
    for (int round = 0; round < 200; ++round) {
        ZrqRig rig;
        QByteArray junk;
        const int size = int(random() % 300);
        for (int i = 0; i < size; ++i) {
            // Mostly bytes a line may hold, so that lines do form.
            const unsigned r = random();
            junk.append(r % 4 == 0 ? char(r >> 8) : r % 4 == 1 ? '\r' : char(' ' + (r >> 8) % 59));
        }
        rig.feed(junk, 1 + round % 7);
        // A CR ends whatever was half received.
        rig.feed("\r");
        EXPECT_EQ(rig.input.lineCount(), 0);
        EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands) << round;
    }

    ZrqRig rig;
    QByteArray megabyte(1 << 20, 'A');
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(rig.feed(megabyte, 4096), QStringList());
    EXPECT_LE(rig.input.lineCount(), ZrqInput::MaxLine);
    EXPECT_EQ(rig.feed("\r"), QStringList());
    EXPECT_EQ(rig.feed(ZrqCountLine), ZrqCountCommands);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(ZrqAssembler, LinesSplitAtEveryBoundary) {
    ZrqRig whole;
    const QByteArray stream = ZrqRunningD + ZrqNarrowC + ZrqResultD + ZrqWideA + ZrqClearLine + ZrqCountLine + ZrqTimeLine;
    const QStringList expected = whole.feed(stream, int(stream.size()));
    ASSERT_EQ(expected.size(), 1 + 4 + 5 + 4 + 17 + 1 + 1);
    for (int packet = 1; packet <= 30; ++packet) {
        ZrqRig rig;
        EXPECT_EQ(rig.feed(stream, packet), expected) << packet;
    }
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        ZrqRig rig;
        QStringList got = rig.feed(stream.left(cut), int(stream.size()));
        got += rig.feed(stream.mid(cut), int(stream.size()));
        EXPECT_EQ(got, expected) << cut;
    }
    // Choosing the mode (a new stream) drops a half line.
    ZrqRig rig;
    rig.feed(ZrqNarrowC.left(10));
    rig.input.streamStarted();
    EXPECT_EQ(rig.feed(ZrqNarrowC.mid(10) + ZrqCountLine), ZrqCountCommands);
}
