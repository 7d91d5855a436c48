/*
 * Turns the console's foul packets into label texts and colours, foul-model counters, stored
 * tennis games and the penalty display with its export files. Each evaluate goes over every label
 * and picks by the label's Content code and, where it is side-bound, its Position; every byte
 * offset is fixed per packet.
 */
#include "console/inputs/foul_packets.h"

#include "console/inputs/time_of_day.h"

namespace vistrel::console {

namespace {

// A byte of 0xAA stands for an unlit field, so it is checked before a byte is shown as a number.
constexpr unsigned char Blank = 0xAA;

// Codes of LabelSettings::Content; a label with any other code is left alone by these packets.
enum Content {
    TeamFouls = 61,
    PlayerFoulsFirst = 62,
    PlayerFoulsLast = 74,
    PenaltyTime1 = 75,
    PlayerPen1 = 76,
    PenaltyTime2 = 77,
    PlayerPen2 = 78,
    MisconductTime = 79,
    MisconductPlayer = 80,
    Points = 88,
    TennisSet = 90,
    LastFoulPlayer = 91,
    LastFoulNumber = 92,
    ModelPenalty1 = 93,
    ModelPenalty2 = 94,
};

QString number(int value) {
    return QString::number(value);
}

QString byteOrBlank(unsigned char b) {
    return b == Blank ? QStringLiteral(" ") : number(b);
}

bool onSide(const LabelSettings& s) {
    return s.Position == PositionHome || s.Position == PositionGuest;
}

struct DisplayEntry {
    PenaltyLabel label;
    int minutes; // byte of the minutes; 0 for a player label
    int value;   // byte of the seconds, or of the player
    ExportItem item;
};

// Byte offsets into packet 0x1D, the same bytes evaluate1D reads for the penalty labels. Home time
// 1 is at bytes 3/4 with its player at 5, and time 2 is at 6/7 with its player at 8. Guest bytes
// sit 9 further on.
constexpr DisplayEntry Display[PenaltyLabelCount] = {
    {PenaltyLabel::FoulsHomeTime1, 3, 4, ExportItem::FoulTimeHome1},
    {PenaltyLabel::FoulsHomeNr1, 0, 5, ExportItem::FoulPlayerHome1},
    {PenaltyLabel::FoulsHomeTime2, 6, 7, ExportItem::FoulTimeHome2},
    {PenaltyLabel::FoulsHomeNr2, 0, 8, ExportItem::FoulPlayerHome2},
    {PenaltyLabel::FoulsGuestTime1, 12, 13, ExportItem::FoulTimeGuest1},
    {PenaltyLabel::FoulsGuestNr1, 0, 14, ExportItem::FoulPlayerGuest1},
    {PenaltyLabel::FoulsGuestTime2, 15, 16, ExportItem::FoulTimeGuest2},
    {PenaltyLabel::FoulsGuestNr2, 0, 17, ExportItem::FoulPlayerGuest2},
};

} // namespace

// The seconds are checked first, so blank seconds give a blank even when the minutes are set;
// minutes 12 and seconds 30 give "12:30" whatever leadingMinutes is.
QString FoulPackets::penaltyTime(unsigned char m, unsigned char s, bool leadingMinutes, bool blankFF) {
    if (s == Blank || (blankFF && s == 0xFF))
        return QStringLiteral(" ");
    if (m == Blank)
        return number(s);
    if (m > 0 || leadingMinutes)
        return number(m) + u':' + twoDigits(s);
    return twoDigits(s);
}

QString FoulPackets::penaltyCaptionTime(unsigned char m, unsigned char s) {
    if (m == Blank || s == Blank || s == 0xFF)
        return QString();
    return number(m) + u':' + twoDigits(s);
}

void FoulPackets::evaluate02(const MbxPacket& p) {
    const GameOptions& o = m_game.gameOptions();
    if (o.PersonalFoulsPC)
        return;
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        if (s.Content < PlayerFoulsFirst || s.Content > PlayerFoulsLast || !onSide(s))
            return;
        // Player n+1 by the label's number from 2 on, else by the content.
        const long long index = s.Number >= 2 ? static_cast<long long>(s.Number) + 3 : s.Content - 59;
        if (index < 3 || index > 18 || !p.has(static_cast<int>(index)))
            return; // players 1..16 only
        const unsigned char byte = p[static_cast<int>(index)];
        // Each player byte holds both teams: 0x31 is 3 home fouls and 1 guest foul.
        const int fouls = s.Position == PositionHome ? byte >> 4 : byte & 0x0F;
        text(j, number(fouls));
        int colour = o.PersonalFoulColor;
        // With MaxPersonalFouls 5, four fouls take the warning colour and five or more the maximum
        // colour. A blink starts only when none runs, so repeated packets leave it alone.
        if (fouls >= o.MaxPersonalFouls) {
            if (m_fouls.blinkCount(j) <= 0)
                m_fouls.startBlink(j);
            colour = o.PersonalFoulMaxColor;
        } else if (fouls == o.MaxPersonalFouls - 1) {
            colour = o.PersonalFoulWarningColor;
        }
        fontColor(j, colour);
    });
    // The model's rows 1..16 take bytes 3..18 with the same nibble split; rows 17 and 18 are not
    // touched.
    for (int row = 1; row <= 16; ++row) {
        m_fouls.setPersonalFouls(Side::Home, row, p[row + 2] >> 4);
        m_fouls.setPersonalFouls(Side::Guest, row, p[row + 2] & 0x0F);
    }
}

void FoulPackets::evaluate0D(const MbxPacket& p) {
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        switch (s.Content) {
        case TeamFouls:
            if (onSide(s))
                text(j, byteOrBlank(p[s.Position == PositionHome ? 3 : 4]));
            break;
        case LastFoulPlayer:
            text(j, byteOrBlank(p[5]));
            break;
        case LastFoulNumber:
            text(j, byteOrBlank(p[6]));
            break;
        default:
            break;
        }
    });
}

void FoulPackets::evaluate1B(const MbxPacket& p) {
    const GameOptions& o = m_game.gameOptions();
    if (o.PersonalFoulsPC)
        return;
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        if (!onSide(s))
            return;
        const bool home = s.Position == PositionHome;
        if (s.Content == TennisSet) {
            const int n = s.Number;
            if (n < 0 || n > 4)
                return; // sets 1..5 only
            // Set n+1 has home games at byte 2n+3 and guest games at 2n+4, so set 3 uses bytes 7
            // and 8. The store keeps home sets at 0..4 and guest sets at 5..9; a blank byte
            // changes neither.
            const unsigned char games = p[home ? 2 * n + 3 : 2 * n + 4];
            if (games == Blank)
                return;
            m_tennisGames[static_cast<size_t>(home ? n : 5 + n)] = games;
            text(j, number(games));
        } else if (s.Content == ModelPenalty1 || s.Content == ModelPenalty2) {
            const int k = s.Content;
            // Content 93 reads its minutes at byte 3 (home) or 7 (guest), and content 94 at 5 or
            // 9. The seconds follow, and 0xFF seconds are not blanked here.
            const int minutes = home ? 2 * k - 183 : 2 * k - 179;
            text(j, penaltyTime(p[minutes], p[minutes + 1], o.DisplayLeadingMinutes, false));
        }
    });
}

void FoulPackets::evaluate1D(const MbxPacket& p) {
    const GameOptions& o = m_game.gameOptions();
    if (o.PersonalFoulsPC)
        return;
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        if (!onSide(s))
            return;
        const bool home = s.Position == PositionHome;
        switch (s.Content) {
        case PenaltyTime1:
        case PenaltyTime2:
        case MisconductTime: {
            // Penalty groups are three bytes (minutes, seconds, player) from byte 3 for home and
            // 12 for guest. Contents 75, 77 and 79 give groups 0, 1 and 2, so the guest misconduct
            // time is at bytes 18 and 19.
            const int g = (s.Content - PenaltyTime1) / 2;
            const int minutes = (home ? 3 : 12) + 3 * g;
            text(j, penaltyTime(p[minutes], p[minutes + 1], o.DisplayLeadingMinutes, true));
            break;
        }
        case PlayerPen1:
        case PlayerPen2:
        case MisconductPlayer: {
            const int g = (s.Content - PlayerPen1) / 2;
            const unsigned char player = p[(home ? 5 : 14) + 3 * g];
            text(j, player == Blank || player == 0xFF ? QStringLiteral(" ") : number(player));
            break;
        }
        case Points: {
            const unsigned char points = p[home ? 4 : 13];
            const unsigned char advantage = p[home ? 3 : 12];
            // Advantage byte 10 shows "A" in place of the points; blank points give an empty text,
            // not a space.
            text(j, points == Blank ? QString() : advantage == 10 ? QStringLiteral("A") : number(points));
            break;
        }
        default:
            break;
        }
    });
    penaltyDisplay(p);
}

void FoulPackets::penaltyDisplay(const MbxPacket& p) {
    // The old caption is read before it is replaced. The export is written when the caption
    // changed or the writer still holds it pending, and then only if its Export pair is checked.
    for (const DisplayEntry& e : Display) {
        const QString before = m_game.penaltyCaption(e.label);
        QString caption;
        if (e.minutes > 0)
            caption = penaltyCaptionTime(p[e.minutes], p[e.value]);
        else
            caption = p[e.value] == Blank ? QString() : number(p[e.value]);
        m_game.setPenaltyCaption(e.label, caption);
        if (caption == before && !m_exports.pending(e.item))
            continue;
        const ExportTarget target = m_game.exportTarget(e.item);
        if (target.enabled)
            m_exports.write(e.item, target.fileName, caption);
    }
}

} // namespace vistrel::console
