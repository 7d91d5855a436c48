// The Master swimming input without a window: bytes from tables into
// MasterInput, the commands it sends and the grid cells it sets recorded by
// a fake Serial tab.
#include "console/core/byte_source.h"
#include "console/inputs/master_input.h"
#include "tests/console/core/qstring_print.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace vistrel::console;

namespace {

struct FakeSerialTab : SerialTabView {
    FakeSerialTab() {
        // Names cover lanes 1 to 10 but grid cells only lanes 1 to 8, so a row naming lane 9 can
        // be sent without touching the grid.
        for (int lane = 1; lane <= 10; ++lane)
            names[lane] = QStringLiteral("Name on Lane %1").arg(lane);
        for (int lane = 1; lane <= 8; ++lane) {
            rank[lane] = QStringLiteral("?");
            time[lane] = QString::fromLatin1(kNoGridTime);
        }
    }
    void send(const QString& command) override { sent << command; }
    // The ASSERT macros end this call on failure, so an out-of-range lane or a write to the Lane
    // column fails the test instead of indexing past the nine-slot arrays.
    void setGridText(GridColumn column, int lane, const QString& text) override {
        ASSERT_GE(lane, 1);
        ASSERT_LE(lane, 8);
        ASSERT_NE(column, GridColumn::Lane);
        (column == GridColumn::Rank ? rank : time)[lane] = text;
    }
    void setCurrentTime(const QString& text) override { current = text; }
    // at() throws for a lane missing from the map, so a name lookup outside 1 to 10 shows up as an
    // exception.
    QString laneName(int lane) const override { return names.at(lane); }
    bool rankOriented() const override { return rankMode; }

    QStringList sent;
    // Index 0 is unused; slots 1 to 8 mirror the grid's lanes and start as "?" for rank and
    // kNoGridTime for time.
    std::array<QString, 9> rank;
    std::array<QString, 9> time;
    QString current = QString::fromLatin1(kNoGridTime);
    std::map<int, QString> names;
    bool rankMode = false;
};

struct MasterInputTest : ::testing::Test {
    // input holds a reference to tab, so tab must be declared before it; the constructor then
    // routes the source's bytes into input.
    MasterInputTest() { source.setReceiver(&input); }
    void feed(const QByteArray& bytes) { source.feed(bytes); }

    FakeSerialTab tab;
    MasterInput input{tab};
    ByteTableSource source;
};

// Row B, rank 2, lane 4, time " 1:02.34" at positions 13..20: 21 characters.
const QByteArray kRowB = "B2 4         1:02.34\r";

// Row letters map to groups of four labels starting at 2 + 4 × row index: row A (0) uses labels 2
// to 5, row B (1) uses 6 to 9, row H (7) uses 30 to 33.
TEST_F(MasterInputTest, RowLineSetsGridAndSendsTheRowsFourLabels) {
    feed(kRowB);
    EXPECT_EQ(tab.sent, QStringList({"Label 6 Text 2", "Label 7 Text 4", "Label 8 Text Name on Lane 4",
                                     "Label 9 Text  1:02.34"}));
    EXPECT_EQ(tab.rank[4], "2");
    EXPECT_EQ(tab.time[4], " 1:02.34");
    // Position 18 holds the point: no running time.
    EXPECT_EQ(tab.current, QString::fromLatin1(kNoGridTime));
    // The buffer is empty again once the CR has ended and evaluated the line.
    EXPECT_EQ(input.MasterLineCount(), 0);
}

// Each case gets its own tab and decoder fed one character at a time through MasterCharReceived,
// so no state leaks between cases. A line starting with a digit is the plain form, shifted one
// position left with a trailing blank; it updates the grid but sends no labels.
TEST_F(MasterInputTest, LinesAndWhatTheyDo) {
    struct Case {
        const char* name;
        QByteArray line;
        QStringList sent;
        QString current; // MasterTimeL afterwards
    };
    const QString none = QString::fromLatin1(kNoGridTime);
    const Case cases[] = {
        {"running time in the row form",
         "A1 1          1:02.3\r",
         {"Label 2 Text 1", "Label 3 Text 1", "Label 4 Text Name on Lane 1", "Label 5 Text   1:02.3"},
         "  1:02.3"},
        {"plain form sends nothing", "2 4         1:02.34 \r", {}, none},
        {"plain form running time", "2 4          1:02.3 \r", {}, "  1:02.3"},
        {"row letter I updates the grid only", "I2 4         1:02.34\r", {}, none},
        {"row letter H is row 8",
         "H8 3         1:09.99\r",
         {"Label 30 Text 8", "Label 31 Text 3", "Label 32 Text Name on Lane 3", "Label 33 Text  1:09.99"},
         none},
        {"lane 9 sends its name",
         "A1 9         1:02.34\r",
         {"Label 2 Text 1", "Label 3 Text 9", "Label 4 Text Name on Lane 9", "Label 5 Text  1:02.34"},
         none},
        {"no lane digit, lane oriented: no name label",
         "C1 x         1:02.34\r",
         {"Label 10 Text 1", "Label 11 Text x", "Label 13 Text  1:02.34"},
         none},
        {"lane digit 0 is no lane",
         "C1 0         1:02.34\r",
         {"Label 10 Text 1", "Label 11 Text 0", "Label 13 Text  1:02.34"},
         none},
        {"24 characters",
         "B2 4         1:02.34xyz\r",
         {"Label 6 Text 2", "Label 7 Text 4", "Label 8 Text Name on Lane 4", "Label 9 Text  1:02.34"},
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSerialTab fresh;
        MasterInput decoder(fresh);
        for (char ch : c.line)
            decoder.MasterCharReceived(ch);
        EXPECT_EQ(fresh.sent, c.sent);
        EXPECT_EQ(fresh.current, c.current);
    }
}

TEST_F(MasterInputTest, GridRowsAndResetLine) {
    feed("2 4         1:02.34 \r"); // plain form: rank 2 on lane 4
    EXPECT_EQ(tab.rank[4], "2");
    EXPECT_EQ(tab.time[4], " 1:02.34");
    feed("I5 7         1:05.00\r");
    EXPECT_EQ(tab.rank[7], "5");
    // Lanes 9 and 0 have no grid row, so rank[1] keeps its "?" after both lines.
    feed("A1 9         1:02.34\r"); // lane 9 has no grid row
    feed("A1 0         1:02.34\r");
    EXPECT_EQ(tab.rank[1], "?");

    tab.sent.clear();
    // 4 + 12 + 4 = 20 characters put "0.00" at the end of the time field; such a line clears every
    // time cell yet still sets its own lane's rank and sends the four labels.
    feed("A1 1" + QByteArray(12, ' ') + "0.00\r");
    EXPECT_EQ(tab.sent, QStringList({"Label 2 Text 1", "Label 3 Text 1", "Label 4 Text Name on Lane 1",
                                     "Label 5 Text     0.00"}));
    for (int lane = 1; lane <= 8; ++lane)
        EXPECT_EQ(tab.time[lane], QString::fromLatin1(kNoGridTime)) << lane;
    EXPECT_EQ(tab.rank[1], "1");
    // The plain form's reset marker sits one position earlier.
    feed(kRowB);
    feed("1 1" + QByteArray(12, ' ') + "0.00 \r");
    EXPECT_EQ(tab.time[4], QString::fromLatin1(kNoGridTime));
}

// In rank orientation a row without a usable lane digit still sends four commands, the name label
// carrying a single blank.
TEST_F(MasterInputTest, RankOrientedRowWithoutLaneSendsABlankName) {
    tab.rankMode = true;
    for (const QByteArray& line : {QByteArray("C1 x         1:02.34\r"), QByteArray("C1 0         1:02.34\r")}) {
        tab.sent.clear();
        feed(line);
        ASSERT_EQ(tab.sent.size(), 4) << line.constData();
        EXPECT_EQ(tab.sent[2], "Label 12 Text  ");
    }
}

// Only 20 to 23 characters before the CR make a line.
TEST_F(MasterInputTest, LengthLimits) {
    // 19 characters before the CR: dropped, and the next line is read.
    feed("B2 4        1:02.34\r");
    EXPECT_TRUE(tab.sent.isEmpty());
    feed(kRowB);
    EXPECT_EQ(tab.sent.size(), 4);
    // A 25th character without CR drops what was collected; the rest of that
    // line is no line either; the next one is read.
    tab.sent.clear();
    // 24 characters before the CR exceed that range.
    feed("B2 4         1:02.34xyzw\r");
    EXPECT_TRUE(tab.sent.isEmpty());
    feed(kRowB);
    EXPECT_EQ(tab.sent.size(), 4);
}

// body.left(n) for n from 0 to 26 puts the CR at every position; input.clear() empties the buffer
// between rounds so one round cannot affect the next.
TEST_F(MasterInputTest, ACrAtEveryPositionEndsALineOnlyAt21To24) {
    const QByteArray body = "B2 4         1:02.34xyzabc";
    for (int n = 0; n <= body.size(); ++n) {
        SCOPED_TRACE(n);
        tab.sent.clear();
        input.clear();
        feed(body.left(n) + '\r');
        // n counts the characters before the CR: 20 to 23 decode into four labels, every other
        // count sends nothing.
        EXPECT_EQ(tab.sent.size(), n >= 20 && n <= 23 ? 4 : 0);
        EXPECT_EQ(input.MasterLineCount(), 0);
    }
}

TEST_F(MasterInputTest, BadBytesDropTheLineAndTheNextLineIsRead) {
    const QByteArray bad[] = {
        QByteArray("B2 4   {     1:02.34\r"),        // above "z"
        QByteArray("B2 4   \xe9     1:02.34\r"),     // above 127
        QByteArray("B2 4   \x00     1:02.34\r", 21), // NUL
        QByteArray("B2 4   \n     1:02.34\r"),       // LF
        QByteArray("B2 4   \x1b     1:02.34\r"),     // ESC
        QByteArray("B2 4   \x7f     1:02.34\r"),     // DEL
        QByteArray("B2 4         1:02.34\n"),        // LF instead of CR
        QByteArray("B2 4         1:02.34"),          // missing CR: the next line's bytes overflow it
    };
    for (const QByteArray& line : bad) {
        SCOPED_TRACE(line.toPercentEncoding().constData());
        tab.sent.clear();
        input.clear();
        feed(line);
        EXPECT_TRUE(tab.sent.isEmpty());
        feed(kRowB);
        // Lines ending in CR or LF are finished, so the first kRowB decodes on its own; after the
        // line without an end, the 20 waiting characters plus kRowB's overflow the limit and that
        // kRowB is lost.
        if (line.endsWith('\r') || line.endsWith('\n')) {
            EXPECT_EQ(tab.sent.size(), 4);
        }
        // After a line without its CR the buffer is dropped at the 25th
        // character; a further line is then read.
        feed(kRowB);
        // At least four, since the first kRowB may already have sent its labels.
        EXPECT_GE(tab.sent.size(), 4);
    }
}

// A lower-case first letter is not a row letter, so the line counts as plain form; lower-case
// letters in later fields pass into the labels as text.
TEST_F(MasterInputTest, LowerCaseLettersAreFieldText) {
    feed("b2 4         1:02.3a\r"); // plain form: no labels
    EXPECT_TRUE(tab.sent.isEmpty());
    feed("Bq 4         1:02.3a\r");
    EXPECT_EQ(tab.sent, QStringList({"Label 6 Text q", "Label 7 Text 4", "Label 8 Text Name on Lane 4",
                                     "Label 9 Text  1:02.3a"}));
}

// The reference list comes from feeding each byte through MasterCharReceived; then every split
// point of bytesReceived, including an empty first or second half, must give the same eight
// commands.
TEST_F(MasterInputTest, LinesSplitAtEveryByteBoundaryGiveTheSameCommands) {
    const QByteArray two = kRowB + "A1 1          1:02.3\r";
    QStringList whole;
    {
        FakeSerialTab t;
        MasterInput in(t);
        for (char c : two)
            in.MasterCharReceived(c);
        whole = t.sent;
    }
    ASSERT_EQ(whole.size(), 8);
    for (int split = 0; split <= two.size(); ++split) {
        SCOPED_TRACE(split);
        FakeSerialTab t;
        MasterInput in(t);
        in.bytesReceived(two.left(split));
        in.bytesReceived(two.mid(split));
        EXPECT_EQ(t.sent, whole);
    }
    // Packets of several bytes lose none of them.
    for (int packet = 1; packet <= 5; ++packet) {
        FakeSerialTab t;
        MasterInput in(t);
        ByteTableSource s;
        s.setReceiver(&in);
        // Feeds the two lines in packets of 1 to 5 bytes through the table source.
        s.feed(two, packet);
        EXPECT_EQ(t.sent, whole) << packet;
    }
}

TEST_F(MasterInputTest, NoiseNeverSendsMoreThanLinesAndKeepsTheBufferShort) {
    // A fixed seed makes the noise, and so any failure, reproducible.
    QRandomGenerator random(20261215);
    QByteArray noise(200000, '\0');
    for (char& c : noise)
        c = char(random.bounded(256));
    feed(noise);
    // However much arrives without a valid line end, the buffer never grows past kMaxLine.
    EXPECT_LE(input.MasterLineBuffer().size(), MasterInput::kMaxLine);
    // 1 MB without a line end.
    feed(QByteArray(1 << 20, 'A'));
    EXPECT_LE(input.MasterLineBuffer().size(), MasterInput::kMaxLine);
    // No command may carry a CR or LF that could split it into two commands.
    for (const QString& command : tab.sent)
        EXPECT_FALSE(command.contains(QLatin1Char('\r')) || command.contains(QLatin1Char('\n')));
    tab.sent.clear();
    // clear() drops whatever the noise left half-collected, so kRowB decodes from its first byte.
    input.clear();
    feed(kRowB);
    EXPECT_EQ(tab.sent.size(), 4);
}

TEST_F(MasterInputTest, LinesOfEveryLength0To80) {
    for (int length = 0; length <= 80; ++length) {
        SCOPED_TRACE(length);
        tab.sent.clear();
        input.clear();
        // leftJustified with truncate set cuts kRowB's 20 characters for lengths below 20 and pads
        // with '5' above, so only lengths 20 to 23 form a line.
        QByteArray line = QByteArray(kRowB.left(20)).leftJustified(length, '5', true);
        feed(line + '\r');
        EXPECT_EQ(tab.sent.size(), length >= 20 && length <= 23 ? 4 : 0);
    }
}

TEST_F(MasterInputTest, StreamStartDropsTheHalfLine) {
    feed("B2 4     ");
    // streamStarted drops the nine characters collected so far; the 12 that follow are too few for
    // a line, so nothing is sent.
    input.streamStarted();
    feed("    1:02.34\r");
    EXPECT_TRUE(tab.sent.isEmpty());
}

// Control characters in a lane name or in a line handed to the decoder
// directly never make a second command.
TEST_F(MasterInputTest, ControlCharactersBecomeBlanks) {
    // CR and LF in the name each become one blank, which keeps "Application Exit" inside the name
    // label.
    tab.names[4] = QStringLiteral("Anna\r\nApplication Exit");
    feed(kRowB);
    ASSERT_EQ(tab.sent.size(), 4);
    EXPECT_EQ(tab.sent[2], "Label 8 Text Anna  Application Exit");
    tab.sent.clear();
    // EvaluateMasterLine skips the byte filter: the LF at position 2 makes the rank a blank, and
    // the CR and LF inside the time field " 1:02\r\n4" become blanks in both the label and the
    // grid cell.
    input.EvaluateMasterLine("B\n 4         1:02\r\n4\r");
    ASSERT_EQ(tab.sent.size(), 4);
    EXPECT_EQ(tab.sent[0], "Label 6 Text  ");
    EXPECT_EQ(tab.sent[3], "Label 9 Text  1:02  4");
    EXPECT_EQ(tab.time[4], " 1:02  4");
}

// laneTextChange maps a field index to the stored value name and an optional command. Fields 0 and
// 1 are "Text 1" and "Text 2" on labels 0 and 1; field f from 2 up names lane f − 1 on label 4 ×
// (f − 1), so field 4 is lane 3 on label 12 and field 11 is lane 10 on label 40. Field 4 sends
// nothing when master or rank is set.
TEST(MasterLaneTexts, WhatAChangeStoresAndSends) {
    struct Case {
        int field;
        bool master;
        bool rank;
        const char* valueName;
        std::optional<QString> command;
    };
    const Case cases[] = {
        {0, true, false, "Text 1", QStringLiteral("Label 0 Text Final")},
        {0, false, true, "Text 1", QStringLiteral("Label 0 Text Final")},
        {1, false, false, "Text 2", QStringLiteral("Label 1 Text Final")},
        {4, true, false, "Competitor on Lane 3", std::nullopt},
        {4, false, false, "Competitor on Lane 3", QStringLiteral("Label 12 Text Final")},
        {4, false, true, "Competitor on Lane 3", std::nullopt},
        {11, false, false, "Competitor on Lane 10", QStringLiteral("Label 40 Text Final")},
        {2, false, false, "Competitor on Lane 1", QStringLiteral("Label 4 Text Final")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const LaneTextChange change = laneTextChange(c.field, QStringLiteral("Final"), c.master, c.rank);
        EXPECT_EQ(change.valueName, c.valueName);
        EXPECT_EQ(change.command, c.command);
    }
    // Field 12 lies past lane 10, so it stores under no name; field -1 sends nothing.
    EXPECT_TRUE(laneTextChange(12, QStringLiteral("x"), false, false).valueName.isEmpty());
    EXPECT_FALSE(laneTextChange(-1, QStringLiteral("x"), false, false).command.has_value());
    // The newline becomes a blank, so the injected "Label 5 Text b" stays inside one command.
    EXPECT_EQ(laneTextChange(0, QStringLiteral("a\nLabel 5 Text b"), true, false).command,
              QStringLiteral("Label 0 Text a Label 5 Text b"));
    // A next-line control (U+0085) is a line end to some readers too.
    EXPECT_EQ(laneTextChange(1, QStringLiteral("a\u0085b"), false, false).command, QStringLiteral("Label 1 Text a b"));
}

} // namespace
