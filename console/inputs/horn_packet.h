#pragma once
// Packet 0x1F: the three horns of the multisport console (horn 24, game
// horn, manual horn), each as one long pulse (old form) or as a number of
// pulses with pauses, played from the horn's wave file.

#include "console/inputs/game_host.h"
#include "console/inputs/horn_player.h"
#include "console/inputs/input_host.h"
#include "console/inputs/mbx_packet.h"

namespace vistrel::console {

class HornPacket {
public:
    HornPacket(InputHost& input, GameHost& game, HornPulsePlayer& player)
        : m_input(input), m_game(game), m_player(player) {}

    // A horn packet while a horn sounds changes nothing; of several horns
    // requested at once the last one sounds.
    void evaluate(const MbxPacket& packet);

    // The pulse and pause of a pulse-form byte pair: below 10 in 10 ms,
    // else (x - 9) in 100 ms.
    static int pulseLength(int value, bool tenMs) { return tenMs ? value * 10 : (value - 9) * 100; }

private:
    InputHost& m_input;
    GameHost& m_game;
    HornPulsePlayer& m_player;
};

} // namespace vistrel::console
