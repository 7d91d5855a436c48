#pragma once
// Packet 0x16, the multisport console's main game packet: the game time
// with the clock state, the scores, the period, possession, timeouts, team
// fouls and an action time, which other sports read as tennis sets,
// American football possession and yards to go, or Finnish baseball
// counts. Besides the labels it drives, edge-triggered by the values of the
// packet before: the automatic brightness, the exclusion count-down and
// their clearing after goals and changes of possession, the beep at the end
// of a timeout, the tennis set memory and the export files (time, scores,
// period).

#include "console/core/brightness_state.h"
#include "console/core/export_file.h"
#include "console/inputs/game_foul_model.h"
#include "console/inputs/game_host.h"
#include "console/inputs/horn_player.h"
#include "console/inputs/input_host.h"
#include "console/inputs/label_update.h"
#include "console/inputs/mbx_packet.h"
#include "console/inputs/time_of_day.h"

#include <array>
#include <optional>

namespace vistrel::console {

// Games per tennis set: home sets 1..5, then guest sets 1..5.
using TennisGamesArray = std::array<int, 10>;

struct MainGameParts {
    InputHost& input;
    GameHost& game;
    GameFoulModel& fouls;
    HornPulsePlayer& horn;
    ExportWriter& exports;
    BrightnessState& brightness;
    const TimeOfDay& timeOfDay;
};

// The memories of the packet before (start values as the form's creation
// sets them). A language reload builds the packet anew while the game goes
// on: it gives them back whole, so the next packet is no goal, change of
// possession or new period.
struct MainGameMemory {
    int LastTimeKey = 0;
    int LastHomeScore = 255;
    int LastGuestScore = 255;
    int LastTimeSeconds = 255;
    int LastTimeColon = 0;
    bool PossessionHome = true;
    bool LastPossessionHome = true;
    bool TimeoutBeepArmed = false;
    int LastPeriod = 0;
    int HomeFoulsAtPeriodStart = 0;
    int GuestFoulsAtPeriodStart = 0;
    // The team-foul totals while the PC counts the fouls (kept apart from
    // the exclusion lists).
    int HomeTeamFoulTotal = 0;
    int GuestTeamFoulTotal = 0;
};

class MainGamePacket : public MainGameMemory {
public:
    MainGamePacket(const LabelUpdate& labels, const MainGameParts& parts, TennisGamesArray& tennisGames);

    void evaluate(const MbxPacket& packet);

    // A loaded project starts the period memories afresh: the next packet
    // counts as a new period.
    void resetPeriod();

    // The time text of bytes 3..5: "12:05", "12 05", "7.3", "123:45" or
    // the time of day.
    QString timeText(const MbxPacket& packet) const;

    // The memories alone, to be taken and given back whole.
    MainGameMemory& memory() { return *this; }
    const MainGameMemory& memory() const { return *this; }
    // The tennis set the packets count in (the form's creation sets it).
    int TennisSet = 1;

private:
    struct Packet;
    void clockAndBrightness(const Packet& k);
    void exclusions(const Packet& k);
    void scoreExports(const Packet& k);
    void possession(const Packet& k);
    void labels(const Packet& k);
    void tennisMemory(const Packet& k);

    void timeLabel(int j, const Packet& k);
    void periodLabel(int j, const Packet& k);
    void timeoutLabel(int j, const LabelSettings& s, const Packet& k);
    void teamFoulLabel(int j, const LabelSettings& s, const Packet& k);
    void tennisSetLabel(int j, const LabelSettings& s, const Packet& k);
    void americanPossession(const Packet& k);
    QString possessionText(const LabelSettings& s, const GameOptions& o) const;
    int foulSum(Side side, int rows) const;
    void exportValue(ExportItem item, const QString& value);
    void text(int j, const QString& value) const { m_labels.text(j, value); }
    void property(int j, QStringView name, const QString& value) const { m_labels.property(j, name, value); }

    const LabelUpdate& m_labels;
    MainGameParts m_parts;
    TennisGamesArray& m_tennisGames;
    // Last colour given to each group box and team name (none yet).
    std::array<std::optional<bool>, 2> m_possessionColour;
    std::array<std::optional<bool>, 2> m_teamNameColour;
};

} // namespace vistrel::console
