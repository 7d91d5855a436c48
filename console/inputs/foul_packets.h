#pragma once
// The foul and penalty packets of the multisport console: 0x02 (personal
// fouls of players 1..16), 0x0D (team fouls and the last foul), 0x1B (set
// scores, or on one console model penalty times) and 0x1D (penalty times
// and penalised players, the misconduct penalty, tennis points; the Player
// tab's penalty display and its export files). While the PC counts the
// fouls ("Personal Fouls in PC"), 0x02, 0x1B and 0x1D change nothing.

#include "console/core/export_file.h"
#include "console/inputs/game_foul_model.h"
#include "console/inputs/game_host.h"
#include "console/inputs/label_update.h"
#include "console/inputs/main_game_packet.h"

namespace vistrel::console {

class FoulPackets {
public:
    FoulPackets(const LabelUpdate& labels, GameHost& game, GameFoulModel& fouls, ExportWriter& exports,
                TennisGamesArray& tennisGames)
        : m_labels(labels), m_game(game), m_fouls(fouls), m_exports(exports), m_tennisGames(tennisGames) {}

    void evaluate02(const MbxPacket& packet);
    void evaluate0D(const MbxPacket& packet);
    void evaluate1B(const MbxPacket& packet);
    void evaluate1D(const MbxPacket& packet);

    // A penalty time from its minutes and seconds bytes: "5:07", "0:09" (or
    // "09" without leading minutes), "9" when the minutes are blank, a
    // blank when the seconds are (0xAA, and 0xFF where blankFF).
    static QString penaltyTime(unsigned char minutes, unsigned char seconds, bool leadingMinutes, bool blankFF);
    // A caption of the penalty display: "2:05", or empty when a byte is
    // blank (0xAA; 0xFF seconds too).
    static QString penaltyCaptionTime(unsigned char minutes, unsigned char seconds);

private:
    void text(int j, const QString& value) const { m_labels.text(j, value); }
    void fontColor(int j, int colour) const { m_labels.property(j, u"FontColor", QString::number(colour)); }
    void penaltyDisplay(const MbxPacket& p);

    const LabelUpdate& m_labels;
    GameHost& m_game;
    GameFoulModel& m_fouls;
    ExportWriter& m_exports;
    TennisGamesArray& m_tennisGames;
};

} // namespace vistrel::console
