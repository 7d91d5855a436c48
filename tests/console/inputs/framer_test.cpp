// The multisport console's framers, fed tables of bytes: which packets
// reach evaluation, with which bytes, and what the Debug tab shows.
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_framer.h"
#include "input_fakes.h"

#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::hex;
using vistrel::test::RecordingClient;
using vistrel::test::RecordingHost;

namespace {

// Console frames interleave zero bytes: BR3 is D1 00 03 00 22 00 03 F9 and reaches evaluation as
// D1 03 22 03. Its last byte is their sum, D1+03+22+03 = F9, so BR3bad's FA fails the check.
// Secondary packets such as E2B have no zero bytes and are passed whole.
const QByteArray BR3 = hex("D1000300220003F9");
const QByteArray BR3bad = hex("D1000300220003FA");
const QByteArray BR6 = hex("D1000300220006FC");
const QByteArray A1 = hex("D1000D0016000C00050009001800000003000100020080000400AA5A");
const QByteArray E2B = hex("D10B2B0C050001040300071940");
const QByteArray E0F = hex("D1130F01AA07AA0605020B03AA020501020001001F");
const QByteArray E0Fbad = hex("D1130F01AA07AA0605020B03AA0205010200010020");

// Concatenates the same hex pair the given number of times; zero times gives an empty array.
QByteArray repeated(const char* pair, int times) {
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += hex(pair);
    return bytes;
}

struct Fed {
    RecordingHost host;
    RecordingClient client;
    MbxFramer framer{client, host};
    // debug decides whether the host reports the Debug tab as shown, which governs lines and beeps
    // but not packets.
    explicit Fed(bool debug = true) { host.debug = debug; }
    void feed(const QByteArray& bytes) { framer.receiveBytes(bytes); }
};

// Formats packets as uppercase, space-separated hex so that failures print readably.
QStringList hexList(const std::vector<QByteArray>& packets) {
    QStringList out;
    for (const QByteArray& p : packets)
        out << QString::fromLatin1(p.toHex(' ').toUpper());
    return out;
}

struct StreamCase {
    const char* name;
    QByteArray bytes;
    QStringList primary;
    QStringList secondary;
    QStringList lines;
    // Beeps accompany only the size warning, once per frame.
    int beeps = 0;
};

std::vector<StreamCase> streamCases() {
    // The check byte is D1+3F+01 = 0x111, wrapped to 11. Both this frame and the next one are kept
    // as 64 slots: D1, the length, the command and 61 data bytes, each with one warning and one
    // beep.
    QByteArray sixtyThree = hex("D1003F0001") + repeated("0000", 61) + hex("11");
    QByteArray seventy = mbx::consolePacket(0x3C, QByteArray(68, '\x01'));
    return {
        {"the shortest frame", hex("D100020021F4"), {"D1 02 21"}, {}, {}},
        {"a sum above 255 wraps", hex("D10002004013"), {"D1 02 40"}, {}, {}},
        {"0xD1 inside a started frame is data", hex("D10003002200D1C7"), {"D1 03 22 D1"}, {}, {}},
        {"bytes before the first start byte", hex("000533") + BR3, {"D1 03 22 03"}, {}, {}},
        {"frames back to back", BR3 + BR6, {"D1 03 22 03", "D1 03 22 06"}, {}, {}},
        {"a bad frame does not take the good one after it",
         BR3bad + BR6,
         {"D1 03 22 06"},
         {},
         {"Attention! Wrong checksum!"}},
        {"length 63 is evaluated whole, with the warning",
         sixtyThree,
         {QString("D1 3F 01") + QString(" 00").repeated(61)},
         {},
         {"Attention! Error: Packet too small!"},
         1},
        {"longer frames are cut to their first 64 slots",
         seventy,
         {QString("D1 46 3C") + QString(" 01").repeated(61)},
         {},
         {"Attention! Error: Packet too small!"},
         1},
        {"a secondary packet abandons a console packet, the next one is taken",
         A1.left(10) + E2B + A1,
         {"D1 0D 16 0C 05 09 18 00 03 01 02 80 04 AA"},
         {"D1 0B 2B 0C 05 00 01 04 03 00 07 19 40"},
         {}},
        {"a secondary packet with a wrong sum is dropped silently",
         E0Fbad + E0F,
         {},
         {"D1 13 0F 01 AA 07 AA 06 05 02 0B 03 AA 02 05 01 02 00 01 00 1F"},
         {}},
        {"oversize", hex("D100C8") + QByteArray(300, '\0') + BR3, {"D1 03 22 03"}, {}, {"Attention! Packet oversize!"}},
        {"length byte 0 never completes", hex("D100000000") + BR3, {"D1 03 22 03"}, {}, {}},
        {"0xD1 '.' after a re-synchronising start byte is data", hex("0000030022D12E24"), {"D1 03 22 2E"}, {}, {}},
        {"an empty stream", QByteArray(), {}, {}, {}},
    };
}

} // namespace

TEST(MbxFramer, StreamsGiveTheirPacketsAndDebugLines) {
    for (const StreamCase& c : streamCases()) {
        Fed f;
        // Each case runs on a fresh framer so no state carries over between cases.
        f.feed(c.bytes);
        EXPECT_EQ(hexList(f.client.primary), c.primary) << c.name;
        EXPECT_EQ(hexList(f.client.secondary), c.secondary) << c.name;
        EXPECT_EQ(f.host.lines, c.lines) << c.name;
        EXPECT_EQ(f.host.beeps, c.beeps) << c.name;
        // With the Debug tab hidden the packets are the same and nothing
        // is written or heard.
        Fed hidden(false);
        hidden.feed(c.bytes);
        EXPECT_EQ(hexList(hidden.client.primary), c.primary) << c.name;
        EXPECT_EQ(hidden.host.lines, QStringList()) << c.name;
        EXPECT_EQ(hidden.host.beeps, 0) << c.name;
    }
}

TEST(MbxFramer, EveryReadSplitGivesTheSamePackets) {
    // Delivery is per byte, so how the bytes were split into reads cannot
    // matter; the framer keeps its state across calls.
    const QByteArray stream = BR3 + E2B + A1 + BR3bad + BR6;
    Fed whole;
    whole.feed(stream);
    // Three console packets (BR3, A1, BR6; BR3bad fails its sum) and one secondary packet, E2B.
    // The cut runs from 0 to the full size, so an empty first or second read is covered too.
    ASSERT_EQ(whole.client.primary.size(), 3u);
    ASSERT_EQ(whole.client.secondary.size(), 1u);
    for (int cut = 0; cut <= stream.size(); ++cut) {
        Fed f;
        f.feed(stream.left(cut));
        f.feed(stream.mid(cut));
        EXPECT_EQ(f.client.primary, whole.client.primary) << cut;
        EXPECT_EQ(f.client.secondary, whole.client.secondary) << cut;
    }
}

TEST(MbxFramer, EmptyDataCountsAsByteZeroAndOnlyTheFirstByteCounts) {
    Fed f;
    f.framer.MBXCharReceived(QByteArrayView("\xD1", 1));
    f.framer.MBXCharReceived(QByteArrayView());
    // The empty view counted as a 00, so D1 and it make two bytes of the frame.
    EXPECT_EQ(f.framer.frameCount(), 2);
    // A packet of several bytes: the first is the received byte.
    for (const char* packet : {"02FF", "00D1", "21FF", "F4FF"})
        f.framer.MBXCharReceived(hex(packet));
    // The first bytes 02, 00, 21 and F4 continue D1 00 into D1 00 02 00 21 F4, the table's
    // shortest frame.
    EXPECT_EQ(hexList(f.client.primary), QStringList{"D1 02 21"});
}

TEST(MbxFramer, SecondaryPacketIsCompleteAtItsChecksumPosition) {
    Fed f;
    // The length byte counts what follows it: E2B's 0B is 11, so D1, the length and 11 more make
    // 13. The 13th byte completes the packet and sets the count back to 0.
    f.feed(E2B.left(12));
    EXPECT_EQ(f.framer.secondaryCount(), 12);
    EXPECT_TRUE(f.client.secondary.empty());
    f.feed(E2B.right(1));
    ASSERT_EQ(f.client.secondary.size(), 1u);
    EXPECT_EQ(f.client.secondary[0].size(), 13);
    EXPECT_EQ(f.framer.secondaryCount(), 0);
}

TEST(MbxFramer, SilentTickDropsAHalfFrame) {
    Fed f;
    f.feed(BR3.left(4));
    // A tick only drops a frame when no byte came since the previous tick, so the first tick after
    // bytes just clears that mark.
    f.framer.KWTRecTimerTimer(); // bytes came in this tick: only noted
    EXPECT_EQ(f.framer.frameCount(), 4);
    f.framer.KWTRecTimerTimer(); // a whole tick without bytes
    EXPECT_EQ(f.framer.frameCount(), 0);
    EXPECT_EQ(f.host.lines, QStringList{"Reset Packet (KWTRecTimer)"});
    // The rest of the dropped frame is noise; after another pause the next
    // frame is whole.
    f.feed(BR3.mid(4));
    // Two ticks make a silent tick again, ending the dropped frame's leftover bytes before BR6
    // starts.
    f.framer.KWTRecTimerTimer();
    f.framer.KWTRecTimerTimer();
    f.feed(BR6);
    EXPECT_EQ(hexList(f.client.primary), QStringList{"D1 03 22 06"});

    // A silent line: the reset and its line every second tick.
    Fed silent;
    for (int tick = 0; tick < 10; ++tick)
        silent.framer.KWTRecTimerTimer();
    // A silent line resets every second tick: one tick notes silence and the next resets and logs,
    // so 10 ticks give 5 lines.
    EXPECT_EQ(silent.host.lines.size(), 5);

    // Another input mode, or the Debug tab hidden: reset without a line.
    for (const auto& [debug, mode] : {std::pair{true, false}, std::pair{false, true}}) {
        Fed other(debug);
        // mbx false stands for another input mode; either way the frame is reset and nothing is
        // written.
        other.host.mbx = mode;
        other.feed(BR3.left(3));
        other.framer.KWTRecTimerTimer();
        other.framer.KWTRecTimerTimer();
        EXPECT_EQ(other.framer.frameCount(), 0);
        EXPECT_TRUE(other.host.lines.isEmpty());
    }
}

TEST(MbxFramer, AShortGapKeepsTheFrame) {
    Fed f;
    f.feed(BR6.left(4));
    // One tick falls between the halves, not a whole silent tick, so the frame is kept.
    f.framer.KWTRecTimerTimer();
    f.feed(BR6.mid(4));
    EXPECT_EQ(hexList(f.client.primary), QStringList{"D1 03 22 06"});
}

TEST(MbxFramer, EvaluationExceptionsAreCaughtForBothPacketKinds) {
    for (const bool debug : {true, false}) {
        Fed f(debug);
        f.client.throwPrimary = true;
        f.client.throwSecondary = true;
        // Exceptions from evaluation are caught per packet: each of the three gives one line and
        // one beep when Debug is shown, and both counts end at 0.
        EXPECT_NO_THROW(f.feed(BR3 + E2B + BR6));
        EXPECT_EQ(f.client.primary.size(), 2u);
        EXPECT_EQ(f.client.secondary.size(), 1u);
        const QStringList expected = debug ? QStringList{"Attention! Exception at evaluation!",
                                                         "Attention! Exception at evaluation!",
                                                         "Attention! Exception at evaluation!"}
                                           : QStringList{};
        EXPECT_EQ(f.host.lines, expected);
        EXPECT_EQ(f.host.beeps, debug ? 3 : 0);
        EXPECT_EQ(f.framer.frameCount(), 0);
        EXPECT_EQ(f.framer.secondaryCount(), 0);
    }
}

TEST(MbxFramer, SecondaryPositionsAfterTheCountReadZero) {
    // A long secondary packet first, then a short one: the short one's
    // buffer holds nothing of the long one past its own bytes.
    Fed f;
    const QByteArray longOne = mbx::secondaryPacket(0x0A, QByteArray(24, 'A'));
    const QByteArray shortOne = mbx::secondaryPacket(0x0A, QByteArray(9, 'B'));
    f.feed(longOne + shortOne);
    ASSERT_EQ(f.client.secondary.size(), 2u);
    EXPECT_EQ(f.client.secondary[1].size(), 13);

    struct Peek : RecordingClient {
        QByteArray after;
        void EvaluateSecondaryPacket(const unsigned char* packet, int count) override {
            // Reads the 255-byte buffer past the packet's own bytes, which must be zero although
            // the longer packet before had filled some of them.
            after = QByteArray(reinterpret_cast<const char*>(packet) + count, 255 - count);
        }
    } peek;
    RecordingHost host;
    MbxFramer framer(peek, host);
    framer.receiveBytes(longOne + shortOne);
    EXPECT_EQ(peek.after, QByteArray(255 - 13, '\0'));
}

TEST(MbxFramer, AReopenedPortStartsAfresh) {
    Fed f;
    f.feed(BR3.left(5) + E2B.left(4));
    // streamStarted discards both half frames, so only BR6 is evaluated and no secondary packet
    // appears.
    f.framer.streamStarted();
    f.feed(BR6);
    EXPECT_EQ(hexList(f.client.primary), QStringList{"D1 03 22 06"});
    EXPECT_TRUE(f.client.secondary.empty());
}
