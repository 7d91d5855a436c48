#pragma once
// The multisport console's game packets on one input: the main game packet
// (0x16), the foul and penalty packets (0x02, 0x0D, 0x1B, 0x1D), the horns
// (0x1F), time of day and tennis (0x28), characters (0x2D) and events
// (0x30), with the export files and the tennis set memory they share. The
// player and team packets are installed apart.

#include "console/core/brightness_state.h"
#include "console/core/export_file.h"
#include "console/core/project_state.h"
#include "console/inputs/event_packet.h"
#include "console/inputs/foul_packets.h"
#include "console/inputs/horn_packet.h"
#include "console/inputs/main_game_packet.h"
#include "console/inputs/mbx_input.h"
#include "console/inputs/tennis_time_packets.h"
#include "console/inputs/time_of_day.h"

namespace vistrel::console {

struct MbxGameParts {
    InputHost& input;
    GameHost& game;
    GameFoulModel& fouls;
    HornPulsePlayer& horn;
    BrightnessState& brightness;
    ProjectState& project;
};

class MbxGame {
public:
    MbxGame(MbxInput& mbx, const MbxGameParts& parts, const QLocale& locale = QLocale::system());
    MbxGame(const MbxGame&) = delete;
    MbxGame& operator=(const MbxGame&) = delete;

    // The types' code onto the input's dispatcher.
    void install(ConsolePacketDispatcher& dispatcher);

    // "Score Tennnis Home1".."5", then "Score Tennnis Guest1".."5", as read
    // at start.
    TennisGamesArray TennisGames{};
    // The sender's change cache, for values the clients show already (the
    // form sets it; unset, every command goes to the sender).
    SentValues sentValues;
    ExportWriter exports;
    TimeOfDay timeOfDay;

    MainGamePacket& mainPacket() { return m_main; }
    FoulPackets& foulPackets() { return m_fouls; }
    HornPacket& hornPacket() { return m_horn; }
    TennisTimePackets& tennisTimePackets() { return m_tennisTime; }
    EventPacket& eventPacket() { return m_event; }

private:
    // The input's labels, skipping values the clients show already.
    LabelUpdate m_labels;
    MainGamePacket m_main;
    FoulPackets m_fouls;
    HornPacket m_horn;
    TennisTimePackets m_tennisTime;
    EventPacket m_event;
};

} // namespace vistrel::console
