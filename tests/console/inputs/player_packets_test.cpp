// Team and player packets: names and numbers into the roster and on to the
// labels, points straight to the labels, the "by PC only" rule, the Debug
// lines, and names that hold any byte value.
#include "console/core/roster.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/name_text.h"
#include "console/inputs/player_packets.h"
#include "input_fakes.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::RecordingHost;

namespace {

// The members are built in declaration order, and each one takes references to those above it. The
// roster forwards every command string it produces to host.send. PlayerPackets reads the input,
// the host and the roster, so none of these lines can be reordered.
struct PlayerPacketFixture : ::testing::Test {
    RecordingHost host;
    DesignBindings bindings;
    MbxInput input{host, bindings};
    Roster roster{bindings, [this](const QString& c) { host.send(c); }};
    PlayerPackets packets{input, host, roster};
    // The constructor wires namesByPcOnly to return this field. It is read through that callback,
    // so a test can switch the rule after construction by setting pcOnly.
    bool pcOnly = false;

    PlayerPacketFixture() { packets.namesByPcOnly = [this] { return pcOnly; }; }

    // Fills one DesignLabelTable entry and raises MaxLabelIndex to at least this label, never
    // lowering it. The number argument defaults to 0.
    void bind(int label, int content, int position, int number = 0) {
        bindings.DesignLabelTable[size_t(label)] = {0, content, position, number};
        bindings.MaxLabelIndex = std::max(bindings.MaxLabelIndex, label);
    }
    // The packet as the framer hands it: slots 0..L.
    void evaluate(unsigned char type, const QByteArray& payload) {
        // Builds the frame by hand and skips the framer. The length byte is the payload size plus
        // 2; a 5-byte payload, for example, gets 7.
        QByteArray p;
        p.append('\xD1');
        p.append(char(payload.size() + 2));
        p.append(char(type));
        p += payload;
        // Goes straight into EvaluateConsolePacket, so its bounds checks meet payloads that the
        // framer would never assemble.
        input.EvaluateConsolePacket(reinterpret_cast<const unsigned char*>(p.constData()), int(p.size()));
    }
    // Through the framer, as the bytes come from the serial line.
    void onTheLine(unsigned char type, const QByteArray& payload) {
        // mbx::consolePacket produces the wire bytes, and the framer has to find and cut the
        // packet itself before it is evaluated.
        input.framer().receiveBytes(mbx::consolePacket(type, payload));
    }
    // Returns exactly size bytes: the text is truncated or padded with zeros. For example, "LIONS"
    // with size 12 gives five letters and seven zeros.
    static QByteArray field(const QByteArray& text, int size) {
        QByteArray f = text.left(size);
        f.append(QByteArray(size - f.size(), '\0'));
        return f;
    }
    // Empties only the host's recorders. Roster contents and DataChanged stay as they are, so the
    // tests reset those themselves where needed.
    void clear() {
        host.commands.clear();
        host.lines.clear();
        host.events.clear();
        host.labels.clear();
    }
};

} // namespace

TEST_F(PlayerPacketFixture, TeamNamesGoIntoTheRosterAndOnToTheLabels) {
    // Both labels are bound to the same content; only the position differs. The expected commands
    // show position 6 taking the home name and 7 the guest name.
    bind(0, 85, 6);
    bind(1, 85, 7);
    // "TIGERS UNITE" is exactly 12 bytes, so the guest name fills its field with no terminating
    // zero.
    onTheLine(0x0A, field("LIONS", 12) + "TIGERS UNITE");
    EXPECT_EQ(roster.teamName(Team::Home), "LIONS");
    EXPECT_EQ(roster.teamName(Team::Guest), "TIGERS UNITE");
    EXPECT_TRUE(roster.DataChanged);
    EXPECT_EQ(host.commands.last(), "Label 1 Text TIGERS UNITE");
    EXPECT_TRUE(host.commands.contains("Label 0 Text LIONS"));
    // The line first, then the packet's bytes on its label.
    const int line = int(host.events.indexOf("line Team Names: LIONS + TIGERS UNITE"));
    ASSERT_GE(line, 0) << host.events.join("\n").toStdString();
    // 0x1A is 26, the 24-byte payload plus 2, followed by the type byte and 0x4C, the ASCII code
    // of the first letter of LIONS.
    EXPECT_TRUE(host.events[line + 1].startsWith("label Packet0AL 0x1A 0x0A 0x4C"));

    // The same names again change nothing but still mark the roster changed.
    roster.DataChanged = false;
    clear();
    // No label command is sent because nothing differs, yet DataChanged is set again.
    onTheLine(0x0A, field("LIONS", 12) + "TIGERS UNITE");
    EXPECT_TRUE(host.commands.isEmpty());
    EXPECT_TRUE(roster.DataChanged);
}

TEST_F(PlayerPacketFixture, NamesByPcOnlyLeavesTheRosterAloneButLogs) {
    bind(0, 85, 6);
    // Label 2 shows home row 1, and label 6 shows the home points of the first byte.
    bind(2, 86, 6, 0);
    bind(6, 120, 6, 0);
    pcOnly = true;
    onTheLine(0x0A, field("LIONS", 12) + field("TIGERS", 12));
    onTheLine(0x17, QByteArray(16, char(7)));
    // Index 9 names home player 10 with shirt number 10. The length 7 covers the two leading bytes
    // and SMITH.
    onTheLine(0x44, QByteArray("\x09\x0ASMITH", 7));
    onTheLine(0x19, QByteArray(13, char(12)));
    // Of the four packets, only the points reach a label. Each byte 12 of the home points packet
    // appears there as "12".
    EXPECT_EQ(host.commands, QStringList{"Label 6 Text 12"}); // points are always shown
    EXPECT_EQ(roster.teamName(Team::Home), "Home");
    EXPECT_EQ(roster.number(Team::Home, 1), "1");
    EXPECT_TRUE(roster.name(Team::Home, 10).isEmpty());
    EXPECT_FALSE(roster.DataChanged);
    EXPECT_TRUE(host.lines.contains("Team Names: LIONS + TIGERS"));
    EXPECT_TRUE(host.lines.contains("Player 10 Home: SMITH"));
}

// The labels follow the home rows 1 and 16 and the guest row 2. The tests pick the row through the
// number argument, which starts at 0.
TEST_F(PlayerPacketFixture, ShirtNumbersChangeOnlyWhatDiffers) {
    bind(2, 86, 6, 0);
    bind(3, 86, 6, 15);
    bind(4, 86, 7, 1);
    QByteArray numbers;
    // Bytes 1 to 16 match the default numbers, which equal the row numbers, so the first packet
    // finds nothing to change.
    for (int k = 1; k <= 16; ++k)
        numbers.append(char(k)); // what the edits hold already
    onTheLine(0x17, numbers);
    EXPECT_TRUE(host.commands.isEmpty()); // nothing changed: no handler ran
    EXPECT_FALSE(roster.DataChanged);

    numbers[0] = char(7);
    // 0xAA is 170. Numbers of 100 or more empty their row, which is why label 3, on row 16, is
    // sent empty text.
    numbers[15] = char(0xAA); // 100 or more: empty
    onTheLine(0x17, numbers);
    EXPECT_EQ(roster.number(Team::Home, 1), "7");
    EXPECT_TRUE(roster.number(Team::Home, 16).isEmpty());
    EXPECT_EQ(roster.number(Team::Home, 17), "17"); // rows 17 and 18 are not in the packet
    EXPECT_TRUE(roster.DataChanged);
    EXPECT_TRUE(host.commands.contains("Label 3 Text "));
    EXPECT_TRUE(host.commands.contains("Label 2 Text 7")) << host.commands.join(" | ").toStdString();

    clear();
    // Every guest row gets 99, while the home numbers set earlier stay untouched.
    QByteArray guest(16, char(99));
    onTheLine(0x18, guest);
    EXPECT_EQ(roster.number(Team::Guest, 2), "99");
    EXPECT_TRUE(host.commands.contains("Label 4 Text 99"));
    EXPECT_EQ(roster.number(Team::Home, 2), "2");
}

TEST_F(PlayerPacketFixture, PointsGoStraightToTheLabelsOfTheirPlayer) {
    bind(6, 120, 6, 0);
    bind(7, 120, 7, 12);
    // Number 13 means player 14. The packet carries only 13 bytes, so this label is never written.
    // Label 9, at position 5, matches neither packet.
    bind(8, 120, 6, 13); // beyond player 13: left alone
    bind(9, 120, 5, 0);
    QByteArray points(13, char(0));
    points[0] = char(12);
    // Byte 12 belongs to player 13. Its value 170 blanks the guest label 7, and a later value of 8
    // shows as "8".
    points[12] = char(0xAA);
    onTheLine(0x19, points);
    EXPECT_EQ(host.commands, QStringList{"Label 6 Text 12"});
    clear();
    onTheLine(0x1A, points);
    EXPECT_EQ(host.commands, QStringList{"Label 7 Text "});
    clear();
    points[12] = char(8);
    onTheLine(0x1A, points);
    EXPECT_EQ(host.commands, QStringList{"Label 7 Text 8"});
    // Points go directly to labels and never mark the roster as changed.
    EXPECT_FALSE(roster.DataChanged);
}

TEST_F(PlayerPacketFixture, OnePlayersNameAndNumberByIndex) {
    // Label 4 shows home player 18, and label 5 shows guest player 1.
    bind(4, 5, 6, 17);
    bind(5, 5, 7, 0);
    struct Case {
        unsigned char index;
        RosterField name, number;
    };
    // Indexes 0 to 17 are home players 1 to 18, and 18 to 35 are guest players 1 to 18. For
    // example, 35 gives 35 - 18 + 1 = 18.
    const std::vector<Case> cases = {
        {0, RosterField::name(Team::Home, 1), RosterField::number(Team::Home, 1)},
        {17, RosterField::name(Team::Home, 18), RosterField::number(Team::Home, 18)},
        {18, RosterField::name(Team::Guest, 1), RosterField::number(Team::Guest, 1)},
        {35, RosterField::name(Team::Guest, 18), RosterField::number(Team::Guest, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index));
        roster.DataChanged = false;
        QByteArray payload;
        payload.append(char(c.index));
        // Unlike the shirt-number packets, this number byte is kept whole: 255 becomes "255".
        payload.append(char(255));
        payload.append("DOE");
        // The zero ends the name, so "IGNORED" never reaches the roster.
        payload.append('\0');
        payload.append("IGNORED");
        onTheLine(0x44, payload);
        EXPECT_EQ(roster.text(c.name), "DOE");
        EXPECT_EQ(roster.text(c.number), "255");
        EXPECT_TRUE(roster.DataChanged);
    }
    EXPECT_TRUE(host.commands.contains("Label 4 Text DOE"));
    EXPECT_TRUE(host.commands.contains("Label 5 Text DOE"));

    clear();
    roster.DataChanged = false;
    for (int index : {36, 100, 255})
        onTheLine(0x44, QByteArray(1, char(index)) + "\x05X");
    EXPECT_TRUE(host.commands.isEmpty());
    EXPECT_FALSE(roster.DataChanged);
    EXPECT_EQ(host.lines, (QStringList{"Player Names: X", "Player Names: X", "Player Names: X"}));
}

TEST_F(PlayerPacketFixture, DebugLinesOfOnePlayer) {
    host.debug = true;
    onTheLine(0x44, QByteArray("\x09\x0ASMITH", 7));
    // Index 0x12 is 18, guest player 1. Only the general line is expected for it.
    onTheLine(0x44, QByteArray("\x12\x0B", 2) + "DOE");
    EXPECT_EQ(host.lines, (QStringList{"Player Names: SMITH", "Player 10 Home: SMITH", "Player Names: DOE"}));
    host.debug = false;
    clear();
    // With Debug off, the same packet leaves neither log lines nor packet labels.
    onTheLine(0x44, QByteArray("\x09\x0ASMITH", 7));
    EXPECT_TRUE(host.lines.isEmpty());
    EXPECT_TRUE(host.labels.empty());
}

TEST_F(PlayerPacketFixture, ANameFieldEndsAtItsSizeAZeroOrThePacketsEnd) {
    // Twenty characters at most for a player, forty for the Debug line.
    const QByteArray long50 = QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
    host.debug = true;
    // The 50-letter name is cut at two different sizes: 20 for the roster and 40 for the log line.
    evaluate(0x44, QByteArray("\x00\x07", 2) + long50);
    EXPECT_EQ(roster.name(Team::Home, 1), QString::fromLatin1(long50.left(20)));
    EXPECT_EQ(host.lines.first(), "Player Names: " + QString::fromLatin1(long50.left(40)));

    // A packet that ends inside a name gives what it holds; one that ends
    // before a name leaves that name as it was.
    evaluate(0x0A, "SHORT");
    EXPECT_EQ(roster.teamName(Team::Home), "SHORT");
    EXPECT_EQ(roster.teamName(Team::Guest), "Guest");
    // The name is absent, so the name of home row 2 becomes empty while its number is set to 9.
    evaluate(0x44, QByteArray("\x01\x09", 2));
    EXPECT_EQ(roster.number(Team::Home, 2), "9");
    EXPECT_TRUE(roster.name(Team::Home, 2).isEmpty());
    roster.setText(RosterField::name(Team::Home, 3), "Keep");
    evaluate(0x44, QByteArray("\x02", 1)); // no number byte: nothing
    EXPECT_EQ(roster.number(Team::Home, 3), "3");
    EXPECT_EQ(roster.name(Team::Home, 3), "Keep");
}

TEST_F(PlayerPacketFixture, ANameCannotCarryASecondCommand) {
    bind(4, 5, 6, 9);
    // The payload is 21 bytes: index 9, number 10, and a 19-character name with CR and LF inside.
    onTheLine(0x44, QByteArray("\x09\x0A" "A\r\nApplication Exit", 21));
    ASSERT_FALSE(host.commands.isEmpty());
    // CR and LF each turn into a space, so the label command stays a single line.
    EXPECT_EQ(host.commands.last(), "Label 4 Text A  Application Exit");
    for (const QString& c : host.commands)
        for (QChar ch : c)
            EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() != 0x7F) << c.toStdString();
}

TEST_F(PlayerPacketFixture, EveryByteValueGivesAPrintableCharacter) {
    for (int b = 1; b < 256; ++b) {
        const QChar c = nameChar(static_cast<unsigned char>(b));
        // Bytes below 0x20 and byte 0x7F become spaces. Every other byte maps to a character that
        // is not a control, including those from 0x80 to 0x9F.
        if (b < 0x20 || b == 0x7F)
            EXPECT_EQ(c, QChar(u' ')) << b;
        else
            EXPECT_FALSE(isControlCharacter(c.unicode())) << b; // also none of the C1 controls
    }
    EXPECT_EQ(nameChar(0x80), QChar(0x20AC)); // Windows-1252, not Latin-1
    EXPECT_EQ(nameChar(0xE9), QChar(0xE9));

    bind(4, 5, 6, 0);
    bind(5, 85, 6);
    // Every byte value goes through both the team-name path and the player-name path, with label 5
    // showing the home team name.
    for (int b = 1; b < 256; ++b) {
        const QByteArray name(12, char(b));
        onTheLine(0x0A, name + name);
        onTheLine(0x44, QByteArray("\x00\x01", 2) + QByteArray(20, char(b)));
    }
    for (const QString& c : host.commands)
        for (QChar ch : c)
            ASSERT_TRUE(ch.unicode() >= 0x20 && ch.unicode() != 0x7F) << c.toStdString();
    // The last pass used byte 255, which maps to U+00FF.
    EXPECT_EQ(roster.teamName(Team::Home), QString(12, QChar(0xFF)));
}

TEST_F(PlayerPacketFixture, AnyLengthAndPayloadLeavesTheNextPacketWhole) {
    for (int type : {0x0A, 0x17, 0x18, 0x19, 0x1A, 0x44})
        bind(type % 50, type == 0x19 || type == 0x1A ? 120 : 5, 6 + type % 2, type % 14);
    bind(60, 120, PositionHome, 2);
    // Home points, player 2 has 17: the home points labels of players 0 and 2.
    QByteArray good(13, '\0');
    good[2] = 17;
    // Label 26 reads byte 12 of the good packet, which is 0. Label 60 reads byte 2, which is 17.
    // Label 25, at position 7, does not appear.
    const QStringList goodCommands = {"Label 26 Text 0", "Label 60 Text 17"};
    for (int type : {0x0A, 0x17, 0x18, 0x19, 0x1A, 0x44}) {
        for (int length = 0; length <= 70; ++length) {
            QByteArray payload(length, '\0');
            for (int i = 0; i < length; ++i)
                payload[i] = char((i * 37 + type) & 0xFF);
            host.debug = length % 2 == 0;
            evaluate(static_cast<unsigned char>(type), payload);
            onTheLine(static_cast<unsigned char>(type), payload);
            for (const QString& c : host.commands) {
                const bool control = std::any_of(c.begin(), c.end(), [](QChar ch) { return ch.unicode() < 0x20; });
                EXPECT_TRUE(c.startsWith("Label ") && !control) << c.toStdString();
            }
            clear();
            onTheLine(0x19, good);
            // The known home points packet must give exactly these commands after every malformed
            // one, which shows that no earlier packet left the framer or the state broken.
            EXPECT_EQ(host.commands, goodCommands) << type << " " << length;
            clear();
        }
    }
    // Raw copies shorter than their length byte claims give nothing.
    const QStringList names = {roster.name(Team::Home, 1), roster.name(Team::Guest, 1)};
    // The length byte 0x40 claims far more bytes than follow. Every prefix of 0 to 4 bytes must
    // give no commands and leave the names as they were.
    const unsigned char cut[] = {0xD1, 0x40, 0x44, 0x05};
    for (int n = 0; n <= 4; ++n)
        input.EvaluateConsolePacket(cut, n);
    EXPECT_TRUE(host.commands.isEmpty());
    EXPECT_EQ((QStringList{roster.name(Team::Home, 1), roster.name(Team::Guest, 1)}), names);
}
