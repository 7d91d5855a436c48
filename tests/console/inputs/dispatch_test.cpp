// Packet dispatch by type: the Debug tab's labels and lines, the types
// that are ignored, logged or unknown, short packets, and the code each
// type gets; the label update that the types' code shares.
#include "console/inputs/console_packet_dispatcher.h"
#include "console/inputs/label_update.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_input.h"
#include "input_fakes.h"

#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::hex;
using vistrel::test::RecordingHost;

namespace {

// The packet as the framer hands it: slots 0..L.
QByteArray packet(unsigned char type, const QByteArray& payload) {
    // The length byte is the index of the last slot, payload size plus two, and no checksum is
    // added: payload 01 02 under type 0x3F gives D1 04 3F 01 02, five bytes with L = 4, which the
    // unknown case shows as 0x04 0x3F 0x01 0x02 and as 5 Bytes.
    QByteArray p;
    p.append('\xD1');
    p.append(static_cast<char>(payload.size() + 2));
    p.append(static_cast<char>(type));
    return p + payload;
}

// The whole buffer and its size go in; the dispatcher itself decides from the length byte how much
// of it is the packet, as the case with FF FF after the length byte shows.
void evaluate(ConsolePacketDispatcher& d, const QByteArray& p) {
    d.EvaluateConsolePacket(reinterpret_cast<const unsigned char*>(p.constData()), static_cast<int>(p.size()));
}

// The events are what the host records, in order, a "label" entry for each label shown and a
// "line" entry for each debug line.
struct DebugCase {
    const char* name;
    QByteArray packet;
    QStringList events;
};

} // namespace

TEST(ConsolePacketDispatch, DebugTabShowsEachKindOfType) {
    const std::vector<DebugCase> cases = {
        {"ignored", packet(0x01, hex("1020")), {}},
        {"ignored 0x23", packet(0x23, hex("00")), {}},
        {"unknown",
         packet(0x3F, hex("0102")),
         {"label PacketUnKnownL 0x04 0x3F 0x01 0x02", "line Undocumented Feature: 5 Bytes", "line  0x3F 0x01 0x02"}},
        {"above 0x44 is unknown",
         packet(0x50, hex("00")),
         {"label PacketUnKnownL 0x03 0x50 0x00", "line Undocumented Feature: 4 Bytes", "line  0x50 0x00"}},
        {"type 0 is unknown",
         packet(0x00, QByteArray()),
         {"label PacketUnKnownL 0x02 0x00", "line Undocumented Feature: 3 Bytes", "line  0x00"}},
        {"0x0F is logged on 0x14's label", packet(0x0F, QByteArray()), {"line Not used in MBX ", "label Packet14L 0x02 0x0F"}},
        {"0x14", packet(0x14, QByteArray()), {"line Not supported yet 0x14: set realtime packet", "label Packet14L 0x02 0x14"}},
        {"0x15", packet(0x15, QByteArray()), {"line Not supported yet 0x15: Weightlifting packet", "label Packet15L 0x02 0x15"}},
        {"a working type without its code shows its bytes", packet(0x21, hex("41")), {"label Packet21L 0x03 0x21 0x41"}},
        {"0x2D has no label", packet(0x2D, QByteArray(11, ' ')), {}},
        {"0x0A shows its bytes while it has no code", packet(0x0A, hex("41")), {"label Packet0AL 0x03 0x0A 0x41"}},
        {"too short for its type",
         packet(0x16, hex("0C0005")),
         {"label Packet16L 0x05 0x16 0x0C 0x00 0x05", "line Attention! Packet 0x16 too short: 6 Bytes"}},
        {"0x2D too short has no label", packet(0x2D, hex("41")), {"line Attention! Packet 0x2D too short: 4 Bytes"}},
        {"no type byte", hex("D101"), {"line Attention! Packet too short: 2 Bytes"}},
        {"bytes past the length byte are not the packet's",
         hex("D1033F01FFFF"),
         {"label PacketUnKnownL 0x03 0x3F 0x01", "line Undocumented Feature: 4 Bytes", "line  0x3F 0x01"}},
    };
    // Each case gets a fresh host and dispatcher, so a label left by one case cannot appear in the
    // next.
    for (const DebugCase& c : cases) {
        RecordingHost host;
        ConsolePacketDispatcher d(host);
        evaluate(d, c.packet);
        EXPECT_EQ(host.events, c.events) << c.name;
    }
}

TEST(ConsolePacketDispatch, HiddenDebugTabShowsNothingForAnyTypeOrLength) {
    RecordingHost host;
    host.debug = false;
    ConsolePacketDispatcher d(host);
    for (int type = 0; type < 256; ++type)
        for (int size = 0; size <= 64; ++size) {
            // The payload is sized so the packet is exactly size bytes for size 3 and up; for
            // sizes 0 to 2, left() cuts into the header, so the length byte, when present, claims
            // more than the buffer holds.
            QByteArray p = packet(static_cast<unsigned char>(type), QByteArray(std::max(0, size - 3), '\xAA'));
            evaluate(d, p.left(size));
        }
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join('\n').toStdString();
}

// Types 0x0F and 0x14 share Packet14L, so only the last packet's bytes stay on it.
TEST(ConsolePacketDispatch, LaterPacketReplacesTheSharedLabel) {
    RecordingHost host;
    ConsolePacketDispatcher d(host);
    evaluate(d, packet(0x0F, hex("01")));
    EXPECT_EQ(host.labels[DebugLabel::Packet14L], "0x03 0x0F 0x01");
    evaluate(d, packet(0x14, hex("02")));
    EXPECT_EQ(host.labels[DebugLabel::Packet14L], "0x03 0x14 0x02");
}

TEST(ConsolePacketDispatch, TypesGetTheirCodeWithTheLabelBeforeOrAfter) {
    RecordingHost host;
    ConsolePacketDispatcher d(host);
    for (unsigned char type : {0x16, 0x1F, 0x0A, 0x2D})
        EXPECT_TRUE(d.setHandler(type, [&host, type](const MbxPacket& p) {
            // The events expected below show that last() is L, for example 13 for an 11-byte
            // payload, since L is the payload size plus two.
            host.events << QString("code %1 L=%2").arg(type, 2, 16, QChar('0')).arg(p.last());
        }));
    // Only working types take code.
    for (unsigned char type : {0x01, 0x0F, 0x14, 0x3F, 0x50})
        EXPECT_FALSE(d.setHandler(type, [](const MbxPacket&) {})) << int(type);

    // With code, 0x16 shows its label before the code runs and 0x1F after it, while 0x0A and 0x2D
    // show none.
    evaluate(d, packet(0x16, QByteArray(11, '\x01')));
    evaluate(d, packet(0x1F, hex("050000")));
    evaluate(d, packet(0x0A, hex("41")));
    evaluate(d, packet(0x2D, QByteArray(11, 'x')));
    EXPECT_EQ(host.events, (QStringList{"label Packet16L 0x0D 0x16" + QString(" 0x01").repeated(11), "code 16 L=13",
                                        "code 1f L=5", "label Packet1FL 0x05 0x1F 0x05 0x00 0x00", "code 0a L=3",
                                        "code 2d L=13"}));
    // 0x0A shows its bytes itself when it has code.
    host.events.clear();
    // The packet is passed straight to showPacket: three bytes with L = 2, so the label lists the
    // length and type bytes only.
    d.showPacket(DebugLabel::Packet0AL, MbxPacket(reinterpret_cast<const unsigned char*>("\xD1\x02\x0A"), 3));
    EXPECT_EQ(host.events, QStringList{"label Packet0AL 0x02 0x0A"});
}

TEST(ConsolePacketDispatch, CodeReadsNothingPastThePacket) {
    RecordingHost host;
    ConsolePacketDispatcher d(host);
    QByteArray seen;
    d.setHandler(0x22, [&](const MbxPacket& p) {
        // Seventy reads run far past L = 3 to check that indexing beyond the packet never reaches
        // the buffer's trailing bytes.
        for (int i = 0; i < 70; ++i)
            seen.append(static_cast<char>(p[i]));
        EXPECT_FALSE(p.has(4));
        EXPECT_FALSE(p.has(-1));
    });
    // The buffer holds more than the packet: bytes past L read as zero.
    evaluate(d, hex("D103220907070707"));
    // Four packet bytes, then 66 zeros to make 70 reads; the 07 bytes past L never appear.
    EXPECT_EQ(seen, hex("D1032209") + QByteArray(66, '\0'));
}

TEST(ConsolePacketDispatch, ExceptionsOfTheCodePassToTheCaller) {
    RecordingHost host;
    ConsolePacketDispatcher d(host);
    // The throw leaves EvaluateConsolePacket through the test, because the dispatcher lets it
    // pass.
    d.setHandler(0x1F, [](const MbxPacket&) { throw std::runtime_error("horn"); });
    EXPECT_THROW(evaluate(d, packet(0x1F, hex("050000"))), std::runtime_error);
    // The label that comes after the work is not shown.
    EXPECT_EQ(host.labels.count(DebugLabel::Packet1FL), 0u);
}

TEST(ConsolePacketDispatch, DebugLabelNamesAndCaptions) {
    // Names match the enumerators, and captions spell the type in hex, with Unknown for the
    // catch-all label.
    EXPECT_EQ(debugLabelName(DebugLabel::Packet02L), "Packet02L");
    EXPECT_EQ(debugLabelName(DebugLabel::PacketUnKnownL), "PacketUnKnownL");
    EXPECT_EQ(debugLabelCaption(DebugLabel::Packet1AL), "Packet 0x1A");
    EXPECT_EQ(debugLabelCaption(DebugLabel::Packet2BL), "Packet 0x2B");
    EXPECT_EQ(debugLabelCaption(DebugLabel::PacketUnKnownL), "Packet Unknown");
}

TEST(MbxInput, BrightnessStepsMoveTheTrackBar) {
    RecordingHost host;
    DesignBindings bindings;
    MbxInput input(host, bindings);
    for (unsigned char step : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 0xFF})
        input.framer().receiveBytes(mbx::brightnessPacket(step));
    // Steps 0 to 9 map to step * 255 / 9 rounded down, for example 5 gives 1275 / 9 = 141; steps
    // 10, 12 and 0xFF all stay at 255.
    EXPECT_EQ(host.brightness, (std::vector<int>{0, 28, 56, 85, 113, 141, 170, 198, 226, 255, 255, 255, 255}));
    // The hex comes after the work.
    host.events.clear();
    input.framer().receiveBytes(mbx::brightnessPacket(3));
    EXPECT_EQ(host.events, (QStringList{"brightness 85", "label Packet22L 0x03 0x22 0x03"}));
    // Too short: nothing moves.
    host.brightness.clear();
    // A brightness packet with no payload is too short, so the track bar is not moved.
    input.framer().receiveBytes(mbx::consolePacket(0x22, QByteArray()));
    EXPECT_TRUE(host.brightness.empty());
}

TEST(MbxInput, SecondaryPacketsGoToTheirInterpreter) {
    RecordingHost host;
    DesignBindings bindings;
    MbxInput input(host, bindings);
    // This first packet arrives before SecondaryPacket is set, so got only ever sees the second.
    input.framer().receiveBytes(mbx::secondaryPacket(0x2B, hex("0C05000104030007")));
    std::vector<QByteArray> got;
    input.SecondaryPacket = [&](const unsigned char* p, int count) {
        got.emplace_back(reinterpret_cast<const char*>(p), count);
    };
    input.framer().receiveBytes(mbx::secondaryPacket(0x2B, hex("0C05000104030007")));
    ASSERT_EQ(got.size(), 1u);
    // The interpreter gets the whole frame, the sum byte included: D1 + 0B + 2B + 0C + 05 + 00 +
    // 01 + 04 + 03 + 00 + 07 is 295, which modulo 256 is 0x27.
    EXPECT_EQ(got[0], hex("D10B2B0C050001040300070027"));
}

namespace {

// Entries may come in any order; MaxLabelIndex ends at the highest index given, and every other
// table entry keeps its default.
DesignBindings design(std::initializer_list<std::pair<int, LabelSettings>> labels) {
    DesignBindings b;
    for (const auto& [j, s] : labels) {
        b.DesignLabelTable[static_cast<size_t>(j)] = s;
        b.MaxLabelIndex = std::max(b.MaxLabelIndex, j);
    }
    return b;
}

} // namespace

TEST(LabelUpdate, MatchingLabelsInRisingOrder) {
    DesignBindings b = design({{9, {0, 55, 0, 0}},
                               {0, {0, 55, 0, 0}},
                               {1, {0, 58, PositionHome, 0}},
                               {2, {0, 58, PositionGuest, 0}},
                               {3, {0, 62, PositionHome, 4}},
                               {4, {0, 62, PositionHome, 5}}});
    QStringList sent;
    LabelUpdate labels(b, [&](const QString& c) { sent << c; });
    // Labels are matched by the values given, and those that match are sent in rising index order,
    // so label 0 comes before label 9 although 9 was listed first.
    labels.sendText({55}, "12:05");
    labels.sendText({58, PositionGuest}, "3");
    labels.sendText({62, PositionHome, 5}, " ");
    // Empty text still makes a command, ending in the space after Text.
    labels.sendText({58, PositionHome}, "");
    labels.forEach({62, PositionHome}, [&](int j, const LabelSettings&) { labels.property(j, u"FontColor", "255"); });
    // A key that no label has sends nothing.
    labels.sendText({99}, "x");
    EXPECT_EQ(sent, (QStringList{"Label 0 Text 12:05", "Label 9 Text 12:05", "Label 2 Text 3", "Label 4 Text  ",
                                 "Label 1 Text ", "Label 3 FontColor 255", "Label 4 FontColor 255"}));
    // Labels above MaxLabelIndex are outside the design; there are no labels
    // past the last one.
    sent.clear();
    // Lowering MaxLabelIndex to 8 leaves label 9 out, although its entry still matches.
    b.MaxLabelIndex = 8;
    labels.sendText({55}, "1");
    EXPECT_EQ(sent, QStringList{"Label 0 Text 1"});
    b.DesignLabelTable[LabelCount - 1] = {0, 55, 0, 0};
    // A MaxLabelIndex past the table is cut to the table, so exactly LabelCount labels are
    // visited.
    b.MaxLabelIndex = LabelCount + 10;
    int visited = 0;
    labels.forEachLabel([&](int, const LabelSettings&) { ++visited; });
    EXPECT_EQ(visited, LabelCount);
}

TEST(LabelUpdate, ValuesTheClientsShowAreNotSent) {
    DesignBindings b = design({{0, {0, 55, 0, 0}}, {1, {0, 55, 0, 0}}});
    LabelValueCache cache;
    cache.TextCache[0] = "12:05";
    cache.FontColorCache[1] = "255";
    bool dropping = true;
    // While the predicate returns true, values equal to the cache's text or font colour for a
    // label are held back.
    SentValues shown{&cache, [&] { return dropping; }};
    QStringList sent;
    const LabelUpdate all(b, [&](const QString& c) { sent << c; });
    // skippingShown gives a second updater over the same design and sender that consults the
    // cache; all still sends every value.
    const LabelUpdate labels = all.skippingShown(shown);
    labels.sendText({55}, "12:05");
    labels.property(0, u"FontColor", "255");
    labels.property(1, u"FontColor", "255");
    // Label 0's text and label 1's font colour match the cache and are dropped; the other two
    // differ and go out.
    EXPECT_EQ(sent, (QStringList{"Label 1 Text 12:05", "Label 0 FontColor 255"}));
    // The input's own labels, and a sender that sends every value, skip nothing.
    sent.clear();
    all.text(0, "12:05");
    // With the predicate false the filtering updater sends the cached value again.
    dropping = false;
    labels.text(0, "12:05");
    EXPECT_EQ(sent, (QStringList{"Label 0 Text 12:05", "Label 0 Text 12:05"}));
}
