/*
 * Decodes the console's team and player packets into roster fields and player-point labels. The
 * constructor registers one handler per packet code on the input's dispatcher, each capturing
 * this, so the object must outlive those registrations. Handlers read bytes by position and use
 * packetName for text fields. When pcOnly() reports the PC-only option, roster writes are skipped
 * but debug lines are still written. Each roster write is followed by DataChanged or a
 * change-handler call.
 */
#include "console/inputs/player_packets.h"

#include "console/inputs/name_text.h"

namespace vistrel::console {

std::optional<QString> packetName(const MbxPacket& packet, int first, int size) {
    // A packet that does not reach the field's first byte gives none, so the caller leaves that
    // edit unchanged.
    if (!packet.has(first))
        return std::nullopt;
    // Clamps the field to the bytes the packet holds: with length 20, first 15 and size 12, only 5
    // bytes are passed.
    const int available = std::min(size, packet.length() - first);
    return nameText(packet.data() + first, available);
}

PlayerPackets::PlayerPackets(MbxInput& input, InputHost& host, Roster& roster)
    : m_dispatcher(input.dispatcher()), m_labels(input.labels()), m_host(host), m_roster(roster) {
    m_dispatcher.setHandler(0x0A, [this](const MbxPacket& p) { teamNames(p); });
    m_dispatcher.setHandler(0x17, [this](const MbxPacket& p) { playerNumbers(p, Team::Home); });
    m_dispatcher.setHandler(0x18, [this](const MbxPacket& p) { playerNumbers(p, Team::Guest); });
    m_dispatcher.setHandler(0x19, [this](const MbxPacket& p) { playerPoints(p, Team::Home); });
    m_dispatcher.setHandler(0x1A, [this](const MbxPacket& p) { playerPoints(p, Team::Guest); });
    m_dispatcher.setHandler(0x44, [this](const MbxPacket& p) { onePlayer(p); });
}

void PlayerPackets::teamNames(const MbxPacket& packet) {
    const std::optional<QString> home = packetName(packet, 3, 12);
    const std::optional<QString> guest = packetName(packet, 15, 12);
    if (m_host.debugShown())
        m_host.addSerialEventLine(QStringLiteral("Team Names: ") + home.value_or(QString()) + QStringLiteral(" + ") +
                                  guest.value_or(QString()));
    // Runs before the pcOnly() check, so the debug view shows the packet even when the roster is
    // left alone.
    m_dispatcher.showPacket(DebugLabel::Packet0AL, packet);
    if (pcOnly())
        return;
    if (home)
        m_roster.setText(RosterField::teamName(Team::Home), *home);
    if (guest)
        m_roster.setText(RosterField::teamName(Team::Guest), *guest);
    // Set whenever the option allows, even if neither name was present.
    m_roster.DataChanged = true;
}

void PlayerPackets::playerNumbers(const MbxPacket& packet, Team team) {
    if (pcOnly())
        return;
    bool changed = false;
    // Byte k+2 holds player k. A short packet updates only the players it reaches, and the rest
    // keep their numbers.
    for (int k = 1; k <= 16 && packet.has(k + 2); ++k) {
        const unsigned char byte = packet[k + 2];
        // For example, 7 gives "7" and 150 gives an empty number.
        const QString text = byte >= 100 ? QString() : QString::number(byte);
        // Only real differences are written, so HomeNameEChange is not called for a repeated
        // packet.
        if (m_roster.number(team, k) != text) {
            m_roster.setText(RosterField::number(team, k), text);
            changed = true;
        }
    }
    if (changed)
        m_roster.HomeNameEChange();
}

void PlayerPackets::playerPoints(const MbxPacket& packet, Team team) {
    // s.Number n selects byte n+3, so n from 0 to 12 covers players 1 to 13. Labels outside that
    // range, or beyond the packet, keep their text.
    m_labels.forEach({ContentPlayerPoints, positionOf(team)}, [&](int j, const LabelSettings& s) {
        const int n = s.Number;
        if (n < 0 || n > 12 || !packet.has(n + 3))
            return;
        const unsigned char byte = packet[n + 3];
        m_labels.text(j, byte == 0xAA ? QString() : QString::number(byte));
    });
}

void PlayerPackets::onePlayer(const MbxPacket& packet) {
    if (m_host.debugShown())
        m_host.addSerialEventLine(QStringLiteral("Player Names: ") + packetName(packet, 5, 40).value_or(QString()));
    // Bytes 3 and 4 are both read below.
    if (!packet.has(4))
        return;
    const int index = packet[3];
    if (index >= 2 * RosterRows)
        return;
    const Team team = index < RosterRows ? Team::Home : Team::Guest;
    // With 18 rows per team, index 5 gives home row 6 and index 20 gives guest row 3.
    const int row = index < RosterRows ? index + 1 : index - RosterRows + 1;
    const std::optional<QString> name = packetName(packet, 5, 20);
    // Unlike 0x17, every byte value is written as a number, with no empty case.
    const QString number = QString::number(packet[4]);
    if (!pcOnly()) {
        if (name)
            m_roster.setText(RosterField::name(team, row), *name);
        m_roster.setText(RosterField::number(team, row), number);
        m_roster.DataChanged = true;
    }
    // Only home players get a debug line.
    if (team == Team::Home && m_host.debugShown())
        m_host.addSerialEventLine(QStringLiteral("Player ") + number + QStringLiteral(" Home: ") +
                                  name.value_or(QString()));
}

} // namespace vistrel::console
