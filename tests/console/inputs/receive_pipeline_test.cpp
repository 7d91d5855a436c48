// What the serial port does with each read: packets of a fixed size, the
// raw debug copy, and the three line decoders.
#include "console/inputs/line_decoders.h"
#include "console/inputs/receive_pipeline.h"
#include "input_fakes.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

// Keeps a copy of every packet handed over. When the packet just appended has the index throwOn,
// it raises afterwards, so a packet that raises still shows in packets.
struct Recorder : ByteReceiver {
    QList<QByteArray> packets;
    // The default of -1 never matches: after an append, packets.size() - 1 is at least 0.
    int throwOn = -1; // packet number that raises
    void bytesReceived(QByteArrayView data) override {
        packets.append(data.toByteArray());
        if (packets.size() - 1 == throwOn)
            throw std::runtime_error("handler");
    }
};

} // namespace

TEST(ReceivePipeline, PacketsOfTheSetSize) {
    struct Case {
        const char* name;
        int packetSize;
        QList<QByteArray> reads;
        QList<QByteArray> packets;
        qsizetype pending;
    };
    // Trace of the pending case: with size 4, "ab" waits; "cdefghij" completes "abcd", then "efgh"
    // follows and "ij" waits, so pending is 2. With size 0 each read goes out whole and an empty
    // read gives no call; -3 splits like 1.
    const std::vector<Case> cases = {
        {"one call per byte", 1, {"abc"}, {"a", "b", "c"}, 0},
        {"size 4 over reads of 3 and 2", 4, {"abc", "de"}, {"abcd"}, 1},
        {"size 4 over a read of 9", 4, {"abcdefghi"}, {"abcd", "efgh"}, 1},
        {"size 4, pending completed by a long read", 4, {"ab", "cdefghij"}, {"abcd", "efgh"}, 2},
        {"size 0: each read whole, none for an empty read", 0, {"abc", "", "de"}, {"abc", "de"}, 0},
        {"below 0 counts as 1", -3, {"xy"}, {"x", "y"}, 0},
    };
    // A fresh pipeline and recorder for each case, so that waiting bytes of one case never reach
    // the next.
    for (const Case& c : cases) {
        ReceivePipeline p;
        Recorder r;
        p.setReceiver(&r);
        p.setPacketSize(c.packetSize);
        for (const QByteArray& read : c.reads)
            p.receive(read);
        EXPECT_EQ(r.packets, c.packets) << c.name;
        EXPECT_EQ(p.pendingSize(), c.pending) << c.name;
    }
}

// Trace: "abc" waits at size 4; at size 2 the "d" joins it, giving "ab" and "cd". "efg" waits at
// size 4; at size 0 the waiting bytes and "h" go out as one packet "efgh", leaving nothing
// pending.
TEST(ReceivePipeline, WaitingBytesComeFirstWhenTheSizeChanges) {
    ReceivePipeline p;
    Recorder r;
    p.setReceiver(&r);
    p.setPacketSize(4);
    p.receive("abc");
    p.setPacketSize(2);
    p.receive("d");
    EXPECT_EQ(r.packets, (QList<QByteArray>{"ab", "cd"}));
    p.setPacketSize(4);
    p.receive("efg");
    p.setPacketSize(0);
    p.receive("h");
    EXPECT_EQ(r.packets, (QList<QByteArray>{"ab", "cd", "efgh"}));
    EXPECT_EQ(p.pendingSize(), 0);
}

// With no receiver set, a partial packet is not kept for later.
TEST(ReceivePipeline, WithoutReceiverNothingWaits) {
    ReceivePipeline p;
    p.setPacketSize(4);
    p.receive("abc");
    EXPECT_EQ(p.pendingSize(), 0);
}

// No packet size is set, and the expectation shows the three reads coming out one byte a packet.
// The second packet raises; the pipeline catches it, reports it, and still delivers "c".
TEST(ReceivePipeline, AHandlerThatRaisesLosesOnlyItsOwnPacket) {
    ReceivePipeline p;
    Recorder r;
    r.throwOn = 1;
    QStringList reported;
    // Gets the what() text of the caught exception, here "handler".
    p.onHandlerException = [&](const QString& what) { reported << what; };
    p.setReceiver(&r);
    EXPECT_NO_THROW(p.receive("abc"));
    EXPECT_EQ(r.packets, (QList<QByteArray>{"a", "b", "c"}));
    EXPECT_EQ(reported, QStringList{"handler"});
}

TEST(ReceivePipeline, DebugFileGetsEveryByteAppended) {
    const QString name = vistrel::test::testRoot() + "/serial-debug.bin";
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Bytes already in the file must survive, which shows the debug file is opened for
        // appending rather than truncated.
        old.write("old");
    }
    QByteArray all;
    // All 256 byte values, zero and CR included, split over two reads, must reach the file
    // unchanged and in order.
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    {
        ReceivePipeline p;
        p.setDebugFile(name);
        EXPECT_EQ(p.debugFile(), name);
        p.receive(all.left(100));
        p.receive(all.mid(100));
        // Another name closes the file; one that cannot be opened leaves none.
        p.setDebugFile(vistrel::test::testRoot() + "/no/such/folder/file");
        // A path in a folder that does not exist cannot be opened, so the name reads back empty
        // and "lost" is written nowhere.
        EXPECT_EQ(p.debugFile(), QString());
        p.receive("lost");
    }
    // Read only after the pipeline's scope ends, so its file is closed by then.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old" + all);
}

TEST(ReceivePipeline, LineDecodersRunOnlyWhileTheirEventIsSet) {
    ReceivePipeline p;
    QList<QByteArray> lines;
    p.receive("AB\r");
    // "AB\r" came before any handler was set and is never delivered later; "CD" and "\r" in two
    // reads still make one line, so the decoder keeps its state across reads.
    p.lineDecoder.onLine = [&](const QByteArray& line) { lines.append(line); };
    p.receive("CD");
    p.receive("\r");
    EXPECT_EQ(lines, QList<QByteArray>{"CD\r"});
}

// A line is delivered with its CR, and only when 2 to 33 characters come before that CR. Trace of
// "A\rB\r": a CR after a single character does not end the line and is kept as a character. "B"
// follows, and the final CR ends "A\rB\r", three characters long.
TEST(CrLineDecoder, LinesOfTwoToThirtyThreeCharacters) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    const std::vector<Case> cases = {
        {"two characters", "AB\r", {"AB\r"}},
        {"one character keeps the CR in the line", "A\rB\r", {"A\rB\r"}},
        {"a byte above 'z' empties the line (the lone CR after it stays)", "AB{\rCD\r", {"\rCD\r"}},
        {"a control byte empties the line", "AB\nCD\r", {"CD\r"}},
        {"a byte of 0x80 or more empties the line", "AB\xE4" "CD\r", {"CD\r"}},
        {"33 characters", QByteArray(33, 'x') + "\r", {QByteArray(33, 'x') + "\r"}},
        {"34 characters are too many", QByteArray(34, 'x') + "\rAB\r", {"AB\r"}},
    };
    for (const Case& c : cases) {
        CrLineDecoder d;
        QList<QByteArray> lines;
        d.onLine = [&](const QByteArray& line) { lines.append(line); };
        // Each byte is cast to unsigned char, so 0xE4 reaches feed as 228 and not as a negative
        // value.
        for (const char b : c.bytes)
            d.feed(static_cast<unsigned char>(b));
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

namespace {

// Characters at positions, the rest blanks, then a CR.
QByteArray lineOf(int length, std::initializer_list<std::pair<int, const char*>> fields) {
    // The length excludes the CR, so lineOf(26, ...) makes 27 bytes; a field is written over the
    // blanks at its offset.
    QByteArray line(length, ' ');
    for (const auto& [at, text] : fields)
        line.replace(at, static_cast<qsizetype>(strlen(text)), text);
    return line + "\r";
}

// Feeds the bytes one at a time and collects every line the decoder reports, in order.
template <typename Decoder, typename Line> QList<Line> decodeAll(const QByteArray& bytes) {
    Decoder d;
    QList<Line> lines;
    d.onLine = [&](const Line& line) { lines.append(line); };
    for (const char b : bytes)
        d.feed(static_cast<unsigned char>(b));
    return lines;
}

} // namespace

TEST(VornDecoder, BackupLinesOf27To30Bytes) {
    const QByteArray full = lineOf(26, {{0, "I0123"}, {7, "4M"}, {10, "01:02:03.4567"}});
    auto lines = decodeAll<VornDecoder, VornLine>(full);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Info, 'I');
    EXPECT_EQ(lines[0].StartNumber, 123);
    EXPECT_EQ(lines[0].Channel, 4);
    EXPECT_EQ(lines[0].Mode, 'M');
    // The time is in ten-thousandths of a second: 1:02:03.4567 gives 3723 * 10000 + 4567 =
    // 37234567.
    EXPECT_EQ(lines[0].Time, ((1 * 60 + 2) * 60 + 3) * 10000 + 4567);
    EXPECT_EQ(lines[0].VornString, QString::fromLatin1(full));

    // Blank thousandths and ten-thousandths count nothing.
    lines = decodeAll<VornDecoder, VornLine>(lineOf(26, {{0, "I0123"}, {7, "4M"}, {10, "01:02:03.45"}}));
    ASSERT_EQ(lines.size(), 1);
    // 3723 * 10000 + 4500: the two blank digits add 0.
    EXPECT_EQ(lines[0].Time, 37234500);

    // 25 characters and a CR are too few; 30 with the CR are enough.
    EXPECT_TRUE((decodeAll<VornDecoder, VornLine>(lineOf(25, {{0, "I0123"}}))).isEmpty());
    EXPECT_EQ((decodeAll<VornDecoder, VornLine>(lineOf(29, {{0, "I0123"}}))).size(), 1);
    EXPECT_TRUE((decodeAll<VornDecoder, VornLine>(lineOf(30, {{0, "I0123"}}))).isEmpty());
    // Letters where digits belong give a number, never a crash.
    EXPECT_EQ((decodeAll<VornDecoder, VornLine>(lineOf(26, {{0, "zzzzzzzzzzzzzzzzzzzzzzzzzz"}}))).size(), 1);
}

TEST(QjdDecoder, DisplayLinesInBothLayouts) {
    // With an address: a letter A to L, and '.' or a blank at 17.
    auto lines = decodeAll<QjdDecoder, QjdLine>(lineOf(23, {{0, "A012M"}, {9, "12:34:56.78903"}}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Address, 'A');
    EXPECT_EQ(lines[0].StartNumber, 12);
    EXPECT_EQ(lines[0].Mode, 'M');
    EXPECT_EQ(lines[0].Time, ((12 * 60 + 34) * 60 + 56) * 10000 + 7890);
    EXPECT_EQ(lines[0].Place, 3);

    // "M" is no address letter: the layout without address.
    lines = decodeAll<QjdDecoder, QjdLine>(lineOf(22, {{0, "M12X"}, {8, "12:34:56.789"}, {21, "3"}}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Address, ' ');
    EXPECT_EQ(lines[0].StartNumber, 12);
    EXPECT_EQ(lines[0].Mode, 'X');
    // (12 * 3600 + 34 * 60 + 56) * 10000 + 7890 = 45296 * 10000 + 7890.
    EXPECT_EQ(lines[0].Time, 452967890);
    EXPECT_EQ(lines[0].Place, 3);

    struct PlaceCase {
        QByteArray line;
        int place;
        int time;
    };
    // A 22-character line needs two digits at 20 and 21 for a place. A 21-character line takes one
    // digit at 20. A 20-character line has no place, and neither has the address layout with '.'
    // at 17. In the last case, 97:67:89.123 comes out as 7:07:09.1230.
    const std::vector<PlaceCase> cases = {
        {lineOf(22, {{0, "012M"}, {20, "45"}}), 45, 0},
        {lineOf(22, {{0, "012M"}, {20, "4"}}), -1, 0},
        {lineOf(21, {{0, "012M"}, {20, "7"}}), 7, 0},
        {lineOf(21, {{0, "012M"}}), -1, 0},
        {lineOf(20, {{0, "012M"}}), -1, 0},
        {lineOf(22, {{0, "A012M"}, {17, "."}, {21, "9"}}), -1, 0},
        // Digits out of their range count 0.
        {lineOf(20, {{0, "012M"}, {8, "97:67:89.123"}}), -1, ((7 * 60 + 7) * 60 + 9) * 10000 + 1230},
    };
    for (const PlaceCase& c : cases) {
        lines = decodeAll<QjdDecoder, QjdLine>(c.line);
        ASSERT_EQ(lines.size(), 1) << c.line.constData();
        EXPECT_EQ(lines[0].Place, c.place) << c.line.constData();
        EXPECT_EQ(lines[0].Time, c.time) << c.line.constData();
    }
    // Too short, too long, or a byte outside ' '..'z': no line.
    EXPECT_TRUE((decodeAll<QjdDecoder, QjdLine>(lineOf(19, {}))).isEmpty());
    EXPECT_TRUE((decodeAll<QjdDecoder, QjdLine>(lineOf(24, {}))).isEmpty());
    EXPECT_TRUE((decodeAll<QjdDecoder, QjdLine>(lineOf(22, {{5, "{"}}))).isEmpty());
}
