#pragma once
// Packet 0x30: an event of the multisport console (offset 0..31 from event
// 23, "WP: Change Page 0" on) activates the first design of the project
// that starts on it.

#include "console/core/project_state.h"
#include "console/inputs/game_host.h"
#include "console/inputs/input_host.h"
#include "console/inputs/mbx_packet.h"

namespace vistrel::console {

class EventPacket {
public:
    EventPacket(InputHost& input, GameHost& game, ProjectState& project)
        : m_input(input), m_game(game), m_project(project) {}

    void evaluate(const MbxPacket& packet);

private:
    InputHost& m_input;
    GameHost& m_game;
    ProjectState& m_project;
};

} // namespace vistrel::console
