// Secondary packets: competitor and team names, the wrestling and boxing
// values of 0x0F and 0x2B, unknown types on the Debug tab.
#include "common/qestring.h"
#include "console/core/roster.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/secondary_packets.h"
#include "input_fakes.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::RecordingHost;

namespace {

// Members are built in the order declared, and each later member takes references to the earlier
// ones. The roster sends through host.send, so its label commands land in host.commands beside
// those of the packets.
struct SecondaryFixture : ::testing::Test {
    RecordingHost host;
    DesignBindings bindings;
    MbxInput input{host, bindings};
    Roster roster{bindings, [this](const QString& c) { host.send(c); }};
    SecondaryPackets packets{input, host, roster};

    SecondaryFixture() {
        host.debug = false;
        // Fixed separators make the clock and weight texts comparable; the boxing test changes the
        // decimal one and restores it.
        QeString::SetLocaleSeparators(':', '.');
    }
    void bind(int label, int content, int position, int number = 0) {
        // A label entry holds {0, content, position, number}. MaxLabelIndex is raised so that the
        // new label is inside the range looked at.
        bindings.DesignLabelTable[size_t(label)] = {0, content, position, number};
        bindings.MaxLabelIndex = std::max(bindings.MaxLabelIndex, label);
    }
    // Positions 3.. of the payload, filled with zero to the packet's length.
    void send(unsigned char type, const QByteArray& payload) {
        // The packet is framed and passed through the framer, the same path that bytes read from
        // the port take.
        input.framer().receiveBytes(mbx::secondaryPacket(type, payload));
    }
    // A payload with the given positions set (position 3 is index 0).
    static QByteArray positions(std::initializer_list<std::pair<int, int>> values, int l2 = 19) {
        // The payload covers positions 3 to l2, which is l2 - 2 bytes, all zero unless set.
        QByteArray p(l2 - 2, '\0');
        for (auto [pos, value] : values)
            p[pos - 3] = char(value);
        return p;
    }
};

} // namespace

TEST_F(SecondaryFixture, NamesAreAlwaysTaken) {
    bind(9, 5, 6, 0);
    bind(10, 85, 7);
    // Nine bytes of home name are cut at the zero, giving "ANNA". Nine bytes of guest name with no
    // zero are taken whole. Three bytes each follow for the home team and the guest team, and
    // "FI\0" is cut to "FI".
    QByteArray payload = QByteArray("ANNA\0XXXX", 9) + QByteArray("ABCDEFGHI") + QByteArray("SWE") + QByteArray("FI\0", 3);
    send(0x0A, payload);
    EXPECT_EQ(roster.name(Team::Home, 1), "ANNA");
    EXPECT_EQ(roster.name(Team::Guest, 1), "ABCDEFGHI"); // nine without a zero: whole
    EXPECT_EQ(roster.teamName(Team::Home), "SWE");
    EXPECT_EQ(roster.teamName(Team::Guest), "FI");
    EXPECT_TRUE(host.commands.contains("Label 9 Text ANNA"));
    EXPECT_EQ(host.commands.last(), "Label 10 Text FI");
    EXPECT_TRUE(roster.DataChanged);
}

TEST_F(SecondaryFixture, AShortNamesPacketLeavesWhatItDoesNotHold) {
    // L2 = 11: the home name only; the checksum is no part of the guest name.
    send(0x0A, QByteArray("BOB"));
    EXPECT_EQ(roster.name(Team::Home, 1), "BOB");
    EXPECT_TRUE(roster.name(Team::Guest, 1).isEmpty());
    // The team names the packet does not reach keep their defaults.
    EXPECT_EQ(roster.teamName(Team::Home), "Home");
    EXPECT_EQ(roster.teamName(Team::Guest), "Guest");
}

TEST_F(SecondaryFixture, ValuesOfTheWrestlingPacket) {
    bind(0, 55, 0);
    bind(1, 58, 6);
    bind(2, 58, 7);
    bind(3, 59, 1);
    bind(4, 104, 0);
    bind(5, 134, 0);
    bind(6, 135, 0);
    bind(7, 137, 6, 0);
    bind(8, 137, 6, 1);
    bind(9, 137, 6, 2);
    bind(10, 136, 7, 2);
    bind(11, 136, 6, 3); // number index 3: left alone
    bind(12, 58, 5);     // score of neither side: left alone
    send(0x0F, positions({{3, 1}, {4, 0xAA}, {5, 7}, {6, 6}, {7, 5}, {8, 0xAA}, {9, 2}, {10, 0x0B}, {11, 3},
                          {12, 0xAA}, {13, 2}, {14, 5}, {15, 1}, {16, 2}, {19, 4}}));
    // Eleven commands, one for each of labels 0 to 10; the mat text "B" comes from 0x0B at
    // position 10.
    EXPECT_EQ(host.commands, (QStringList{"Label 0 Text 2:05", "Label 1 Text 3", "Label 2 Text ", "Label 3 Text 2",
                                          "Label 4 Text 17", "Label 5 Text 65", "Label 6 Text B", "Label 7 Text *",
                                          "Label 8 Text *", "Label 9 Text ", "Label 10 Text *"}));
}

TEST_F(SecondaryFixture, ClockAndMatTexts) {
    bind(0, 55, 6);
    bind(1, 135, 6);
    struct Case {
        int minutes, seconds, flags, mat;
        const char* clock;
        const char* matText;
    };
    // Flags bit 0 chooses ':' over a blank: flags 1 and 3 give "2:05" and "12:05", flags 0 and 2
    // give "2 05" and "0 00". Seconds take two digits, and 255 stays whole. The mat value is shown
    // in hex without leading zeros (0x0B gives "B", 0xFF gives "FF"), and 0xAA shows nothing.
    const std::vector<Case> cases = {
        {2, 5, 1, 0x0B, "2:05", "B"},  {2, 5, 0, 0x1F, "2 05", "1F"},   {12, 5, 3, 0, "12:05", "0"},
        {255, 255, 0, 0xAA, "255 255", ""}, {0, 0, 2, 0xFF, "0 00", "FF"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that each send is checked for exactly its two commands.
        host.commands.clear();
        send(0x0F, positions({{13, c.minutes}, {14, c.seconds}, {15, c.flags}, {10, c.mat}}));
        EXPECT_EQ(host.commands, (QStringList{QStringLiteral("Label 0 Text ") + c.clock,
                                              QStringLiteral("Label 1 Text ") + c.matText}));
    }
}

TEST_F(SecondaryFixture, TheBoxingPacketGivesTheWeightInKilograms) {
    bind(0, 55, 0);
    bind(1, 58, 6);
    bind(2, 58, 7);
    bind(3, 59, 0);
    bind(5, 134, 0);
    // With l2 = 11 the payload covers positions 3 to 11; the clock comes from positions 3 to 5,
    // and with flags 0 it reads "12 05".
    send(0x2B, positions({{3, 12}, {4, 5}, {5, 0}, {6, 1}, {7, 4}, {8, 3}, {10, 7}, {11, 25}}, 11));
    EXPECT_EQ(host.commands, (QStringList{"Label 0 Text 12 05", "Label 1 Text 1", "Label 2 Text 4", "Label 3 Text 3",
                                          "Label 5 Text 72.5 kg"}));
    host.commands.clear();
    // Only the decimal separator changes, and the weight follows it: "0,9 kg". It is set back
    // afterwards.
    QeString::SetLocaleSeparators(':', ',');
    send(0x2B, positions({{10, 0}, {11, 9}}, 11));
    EXPECT_TRUE(host.commands.contains("Label 5 Text 0,9 kg"));
    QeString::SetLocaleSeparators(':', '.');
}

TEST_F(SecondaryFixture, DebugTabShowsThePacketsAndUnknownTypes) {
    send(0x0F, QByteArray());
    // The 0x0F packet's label is filled even with debug off; the 0x2B label and the lines for an
    // unknown type come only with debug on.
    ASSERT_TRUE(host.labels.count(DebugLabel::Packet14L)); // even while the tab is hidden
    EXPECT_TRUE(host.labels[DebugLabel::Packet14L].startsWith("0x0B 0x0F"));
    send(0x2B, QByteArray());
    EXPECT_FALSE(host.labels.count(DebugLabel::Packet2BL));
    send(0x3C, QByteArray());
    EXPECT_TRUE(host.lines.isEmpty());

    host.debug = true;
    send(0x2B, QByteArray());
    EXPECT_EQ(host.labels[DebugLabel::Packet2BL], "0x0B 0x2B 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x07");
    send(0x3C, QByteArray());
    // An unknown type writes its byte count and a hex dump of its bytes.
    EXPECT_EQ(host.lines, (QStringList{"Undocumented Feature: 13 Bytes",
                                       " 0x3C 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x18"}));
    // The Debug tab output never sends a label command.
    EXPECT_TRUE(host.commands.isEmpty());
}

TEST_F(SecondaryFixture, AnyPayloadIsSafe) {
    for (int j = 0; j < 40; ++j)
        bind(j, 55 + j % 83, 6 + j % 2, j % 4);
    for (int type = 0; type < 256; ++type)
        for (int l2 : {11, 19, 26})
            for (int fill : {0x00, 0x0D, 0xAA, 0xFF}) {
                QByteArray p(l2 - 2, char(fill));
                p[0] = char(type);
                send(static_cast<unsigned char>(type), p);
            }
    for (const QString& c : host.commands)
        for (QChar ch : c)
            ASSERT_TRUE(ch.unicode() >= 0x20 && ch.unicode() != 0x7F) << c.toStdString();
    // Direct calls with counts that do not fit.
    const unsigned char tiny[3] = {0xD1, 0x1A, 0x0A};
    // Direct calls skip the framer: a count below a packet's size, a count of zero, and a null
    // pointer with a count must not crash.
    packets.EvaluateSecondaryPacket(tiny, 3);
    packets.EvaluateSecondaryPacket(tiny, 0);
    packets.EvaluateSecondaryPacket(nullptr, 13);
}
