#pragma once
// The multisport console's team and player packets:
//  - 0x0A team names (bytes 3..14 home, 15..26 guest, 12 characters each);
//  - 0x17 / 0x18 shirt numbers of home / guest players 1..16 (a byte of 100
//    or more empties the number);
//  - 0x19 / 0x1A points of home / guest players 1..13 straight to the labels
//    of content 120 (0xAA: empty);
//  - 0x44 one player's name (byte 5 on, 20 characters) and number (byte 4),
//    byte 3 choosing home rows 1..18 (0..17) or guest rows 1..18 (18..35).
// Names and numbers go into the roster, whose change handlers send them on;
// with "Control team and player names by PC only" checked, 0x0A, 0x17, 0x18
// and 0x44 leave the roster alone (their Debug lines are still written).
//
// A name field ends at a zero byte, at its size or where the packet ends;
// a field the packet does not reach at all leaves its edit unchanged.

#include "console/core/roster.h"
#include "console/inputs/mbx_input.h"

#include <QString>
#include <functional>
#include <optional>

namespace vistrel::console {

inline constexpr int ContentPlayerPoints = 120;

// The name in bytes first..first+size-1 of the packet, ending early at a
// zero byte or at the packet's end; none when the packet ends before first.
std::optional<QString> packetName(const MbxPacket& packet, int first, int size);

class PlayerPackets {
public:
    // Installs its code for 0x0A, 0x17, 0x18, 0x19, 0x1A and 0x44 on the
    // input's dispatcher; it must live as long as the input uses it.
    PlayerPackets(MbxInput& input, InputHost& host, Roster& roster);

    // ControlTeamAndPlayerNamesPCOnlyCB is checked. Unset: not checked.
    std::function<bool()> namesByPcOnly;

    void teamNames(const MbxPacket& packet);                 // 0x0A
    void playerNumbers(const MbxPacket& packet, Team team);  // 0x17, 0x18
    void playerPoints(const MbxPacket& packet, Team team);   // 0x19, 0x1A
    void onePlayer(const MbxPacket& packet);                 // 0x44

private:
    bool pcOnly() const { return namesByPcOnly && namesByPcOnly(); }

    ConsolePacketDispatcher& m_dispatcher;
    const LabelUpdate& m_labels;
    InputHost& m_host;
    Roster& m_roster;
};

} // namespace vistrel::console
