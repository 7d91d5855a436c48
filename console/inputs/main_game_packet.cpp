/*
 * Interprets the multisport console's main game packet and compares it with the values kept from
 * the packet before. evaluate() builds a per-call Packet view, then runs the steps in a fixed
 * order: brightness, exclusions (only while the PC counts fouls), score exports, storing the
 * scores, possession, the label pass and the tennis set memory. The memories are the
 * MainGameMemory fields this class inherits. Steps that detect a change must read them before
 * evaluate() overwrites them: exclusions and scoreExports read LastHomeScore and LastGuestScore,
 * and timeLabel reads LastTimeKey.
 */
#include "console/inputs/main_game_packet.h"

#include "console/core/settings_table.h"

#include <algorithm>

namespace vistrel::console {

namespace {

// Label content codes that labels() switches on; a label with any other content is left untouched.
enum Content {
    Time = 55,
    ActionTime = 56,
    TimeoutTime = 57,
    Score = 58,
    Period = 59,
    Timeout = 60,
    TeamFouls = 61,
    Possession = 87,
    MatchScore = 89,
    TennisSetGames = 90,
    AfPossession = 124,
    AfToGo = 125,
    FbAL = 126,
    FbVL = 127,
    FbJakso = 128,
    FbK = 129,
    FbV = 130,
    FbXX = 131,
    FbL = 132,
};

// Byte value of an empty field; AfToGo and the console's team-foul bytes show a single blank for
// it.
constexpr unsigned char Blank = 0xAA;

QString number(int value) {
    return QString::number(value);
}

// One shared one-blank string: it shows a blank, while an empty QString empties the label.
const QString& blank() {
    static const QString b = QStringLiteral(" ");
    return b;
}

// A byte shown when it is at most limit, else nothing.
QString upTo(int value, int limit) {
    // For example, upTo(7, 99) gives "7" and upTo(100, 99) gives an empty text.
    return value <= limit ? number(value) : QString();
}

// Index into the two-element colour memories: home 0, any other side 1.
size_t sideIndex(Side side) {
    return side == Side::Home ? 0 : 1;
}

} // namespace

// Values decoded once for each evaluate() call. time is mutable so that timeLabel can fill it
// through a const reference, and several Time labels then share one text.
struct MainGamePacket::Packet {
    const MbxPacket& p;
    const GameOptions& o;
    int timeKey = 0;
    bool running = false;
    bool colon = false;
    bool tenths = false;
    // The time text, made when a label or the export needs it.
    mutable std::optional<QString> time;
};

// Only references are kept: labels, tennisGames and every object named in parts must outlive this
// object.
MainGamePacket::MainGamePacket(const LabelUpdate& labels, const MainGameParts& parts, TennisGamesArray& tennisGames)
    : m_labels(labels), m_parts(parts), m_tennisGames(tennisGames) {}

// The next packet counts as a new period unless its period byte is also 0.
void MainGamePacket::resetPeriod() {
    LastPeriod = 0;
    HomeFoulsAtPeriodStart = 0;
    GuestFoulsAtPeriodStart = 0;
}

// Tenths form: bit 2 of byte 5 set with byte 3 zero, so p[4]=7 and p[5]=0x35 give "7.3". Otherwise
// p[3]=12, p[4]=5 with bit 0 set give "12:05", and "12 05" with bit 0 clear.
QString MainGamePacket::timeText(const MbxPacket& p) const {
    const bool colon = p[5] & 0x01;
    if ((p[5] & 0x04) && p[3] == 0)
        return number(p[4]) + u'.' + number(p[5] >> 4);
    if (p[3] == 0xEE && p[4] == 0xEE)
        return m_parts.timeOfDay.text(colon);
    QString t = number(p[3]);
    t += colon ? u':' : u' ';
    // Two digits at least, never cut (a byte of 123 shows "123").
    t += number(p[4] / 10);
    t += number(p[4] % 10);
    return t;
}

void MainGamePacket::evaluate(const MbxPacket& p) {
    Packet k{p, m_parts.game.gameOptions(), 0, false, false, false, std::nullopt};
    // The key packs bytes 3 and 4 and the high nibble of byte 5: 12:05 with tenths 3 gives
    // 12*65536 + 5*256 + 3 = 787715.
    k.timeKey = p[3] * 65536 + p[4] * 256 + (p[5] >> 4);
    k.running = p[5] & 0x08;
    k.colon = p[5] & 0x01;
    k.tenths = (p[5] & 0x04) && p[3] == 0;
    if (LastTimeKey == 0)
        LastTimeKey = k.timeKey; // the first packet is no change of time

    // The order matters: exclusions and scoreExports compare the scores with the old values stored
    // on the next lines.
    clockAndBrightness(k);
    if (k.o.PersonalFoulsPC)
        exclusions(k);
    scoreExports(k);
    LastHomeScore = p[8];
    LastGuestScore = p[9];
    possession(k);
    labels(k);
    // Stored after labels() because timeLabel compares the new key with the previous one.
    LastTimeKey = k.timeKey;
    tennisMemory(k);
}

// Edge-triggered: the brightness position is set only when the running bit changes, so a steady
// clock sends nothing.
void MainGamePacket::clockAndBrightness(const Packet& k) {
    if (!k.o.AutoBrightness)
        return;
    BrightnessState& b = m_parts.brightness;
    if (k.running && !b.ClockRunning) {
        b.ClockRunning = true;
        m_parts.input.setBrightnessPosition(b.BrightnessRunning);
    } else if (!k.running && b.ClockRunning) {
        b.ClockRunning = false;
        m_parts.input.setBrightnessPosition(b.BrightnessNotRunning);
    }
}

// While the clock runs and the time key moves, the timer is enabled. On the first moving packet
// after a pause, one tick is given directly before it is enabled again.
void MainGamePacket::exclusions(const Packet& k) {
    GameFoulModel& fouls = m_parts.fouls;
    // Exclusions count down only while the game time moves.
    if (k.running && k.timeKey != LastTimeKey) {
        if (!fouls.foulTimerEnabled())
            fouls.foulTimerTick();
        fouls.setFoulTimerEnabled(true);
    } else {
        fouls.setFoulTimerEnabled(false);
    }
    if (!k.o.DeleteFoulOnGoal)
        return;
    // A goal ends the other side's exclusions.
    if (k.p[8] != LastHomeScore) {
        fouls.clearExclusions(Side::Guest);
        fouls.showExclusions(Side::Guest);
        fouls.sendFoulLabels();
    }
    if (k.p[9] != LastGuestScore) {
        fouls.clearExclusions(Side::Home);
        fouls.showExclusions(Side::Home);
        fouls.sendFoulLabels();
    }
}

// A disabled target writes nothing, even for an item that is still pending.
void MainGamePacket::exportValue(ExportItem item, const QString& value) {
    const ExportTarget target = m_parts.game.exportTarget(item);
    if (target.enabled)
        m_parts.exports.write(item, target.fileName, value);
}

// An item is exported when its score changed or the writer still reports it pending.
void MainGamePacket::scoreExports(const Packet& k) {
    ExportWriter& exports = m_parts.exports;
    if (k.p[8] != LastHomeScore || exports.pending(ExportItem::ScoreHome))
        exportValue(ExportItem::ScoreHome, number(k.p[8]));
    if (k.p[9] != LastGuestScore || exports.pending(ExportItem::ScoreGuest))
        exportValue(ExportItem::ScoreGuest, number(k.p[9]));
}

void MainGamePacket::possession(const Packet& k) {
    // Bit 7 of byte 11 marks home and bit 3 marks guest. Guest is tested last, so it wins when
    // both bits are set. With neither bit set, the last possession stays.
    const bool home = k.p[11] & 0x80;
    const bool guest = k.p[11] & 0x08;
    if (home)
        PossessionHome = true;
    if (guest)
        PossessionHome = false;
    for (const auto& [side, green] : {std::pair{Side::Home, home}, std::pair{Side::Guest, guest}}) {
        auto& last = m_possessionColour[sideIndex(side)];
        // The colour memories start empty, so the first packet sets both sides and later packets
        // set only changes.
        if (last != green) {
            last = green;
            m_parts.game.setPossessionColour(side, green);
        }
    }
    // Exclusions are cleared only on a change of possession, and only when DeleteFoulAutomatic is
    // on.
    if (PossessionHome != LastPossessionHome && k.o.DeleteFoulAutomatic) {
        GameFoulModel& fouls = m_parts.fouls;
        if (k.o.Delete4minFoulAutomatic) {
            // The side that now has the ball loses all its exclusions.
            fouls.dropExclusions(PossessionHome ? Side::Home : Side::Guest);
        } else {
            fouls.clearExclusions(Side::Home);
            fouls.clearExclusions(Side::Guest);
        }
        fouls.showExclusions(Side::Home);
        fouls.showExclusions(Side::Guest);
        fouls.sendFoulLabels();
    }
    LastPossessionHome = PossessionHome;
}

void MainGamePacket::labels(const Packet& k) {
    const MbxPacket& p = k.p;
    // Each label of the design is visited once for each packet. Score-like contents send only to
    // labels whose Position is home or guest.
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        const bool home = s.Position == PositionHome;
        const bool guest = s.Position == PositionGuest;
        switch (s.Content) {
        case Time:
            timeLabel(j, k);
            break;
        case ActionTime:
            // Bit 7 of byte 7 hides the action time. The same byte's low seven bits hold the
            // timeout time.
            if (p[7] & 0x80) {
                property(j, u"Visible", QStringLiteral("0"));
            } else {
                property(j, u"Visible", QStringLiteral("1"));
                text(j, p[6] >= 170 ? blank() : number(p[6]));
            }
            break;
        case TimeoutTime: {
            const int t = p[7] & 0x7F;
            text(j, t == 0 ? blank() : number(t));
            break;
        }
        case Score:
            if (home || guest)
                text(j, number(p[home ? 8 : 9]));
            break;
        case Period:
            periodLabel(j, k);
            break;
        case Timeout:
            timeoutLabel(j, s, k);
            break;
        case TeamFouls:
            teamFoulLabel(j, s, k);
            break;
        case Possession:
            text(j, possessionText(s, k.o));
            break;
        case MatchScore:
            if (home || guest)
                text(j, number(p[home ? 12 : 13]));
            break;
        case TennisSetGames:
            tennisSetLabel(j, s, k);
            break;
        case AfPossession:
            // This runs for every AfPossession label, but the team name colours change only when
            // the bits change.
            americanPossession(k);
            text(j, possessionText(s, k.o));
            break;
        case AfToGo:
            text(j, p[6] == Blank ? blank() : number(p[6]));
            break;
        case FbAL:
            // Only the letters A and L are shown; any other byte empties the label.
            text(j, p[7] == 'A' || p[7] == 'L' ? QString(QChar::fromLatin1(char(p[7]))) : QString());
            break;
        case FbVL:
            text(j, upTo(p[12], 99));
            break;
        case FbJakso:
            text(j, upTo(p[4], 99));
            break;
        case FbK:
            text(j, upTo(p[3], 99));
            break;
        case FbV:
            text(j, upTo(p[5], 99));
            break;
        case FbXX:
            // Byte 10 from 1 to 3 repeats X that many times (2 gives "XX"); any other value
            // empties the label.
            text(j, p[10] >= 1 && p[10] <= 3 ? QString(p[10], u'X') : QString());
            break;
        case FbL:
            text(j, upTo(p[11], 9));
            break;
        default:
            break;
        }
    });
}

void MainGamePacket::timeLabel(int j, const Packet& k) {
    const MbxPacket& p = k.p;
    const int t = p[7] & 0x7F;
    // The beep is armed when the timeout shows 1 and fires once on the next 0, so a timeout that
    // is already 0 never beeps.
    if (k.o.BeepOnTimeout0) {
        // One beep when a running timeout reaches 0 (after showing 1).
        if (t == 1) {
            TimeoutBeepArmed = true;
        } else if (TimeoutBeepArmed && t == 0) {
            HornPulsePlayer& horn = m_parts.horn;
            horn.HornPulseCount = 1;
            // The sound file is read from the settings only while none is set, with "horn.wav" as
            // the default.
            if (horn.HornSoundFile.isEmpty())
                horn.HornSoundFile = m_parts.game.readString(settingsKeyPath(SettingsKey::Files),
                                                             QStringLiteral("Sound file for Horn manual"),
                                                             QStringLiteral("horn.wav"));
            // The pulse interval is read again for each beep, with 2000 as the default.
            horn.setPulseInterval(m_parts.input.readInteger(settingsKeyPath(SettingsKey::Settings),
                                                            QStringLiteral("Beep on timeout 0 interval"), 2000));
            horn.PauseTimerTimer();
            TimeoutBeepArmed = false;
        }
    }
    // The timeout seconds replace the game time. This return skips the time export and the seconds
    // and colon memories.
    if (t != 0 && k.o.TimeoutInPlayTime) {
        text(j, number(t));
        return;
    }
    if (!k.time)
        k.time = timeText(p);
    text(j, *k.time);
    // Tenths count as a change only in tenths mode; otherwise only the seconds byte, the colon or
    // a pending export triggers the time export.
    const bool changed = p[4] != LastTimeSeconds || int(k.colon) != LastTimeColon ||
                         (k.timeKey != LastTimeKey && k.tenths) || m_parts.exports.pending(ExportItem::Time);
    if (changed)
        exportValue(ExportItem::Time, *k.time);
    LastTimeColon = k.colon;
    LastTimeSeconds = p[4];
}

void MainGamePacket::periodLabel(int j, const Packet& k) {
    // Periods below 14 show their number, 14 shows "O" or "E", and higher values show a blank.
    // These memories are updated only when the design has a Period label.
    const int period = k.p[10];
    if (period < 14)
        text(j, number(period));
    else if (period == 14)
        text(j, k.o.Basketball2022 ? QStringLiteral("O") : QStringLiteral("E"));
    else
        text(j, blank());
    if (period != LastPeriod) {
        // The baseline for PC-counted team fouls: teamFoulLabel subtracts it when
        // ClearTeamFoulsOnPeriodeChange is on.
        HomeFoulsAtPeriodStart = foulSum(Side::Home, 18);
        GuestFoulsAtPeriodStart = foulSum(Side::Guest, 18);
        m_parts.fouls.stopBlinks();
        exportValue(ExportItem::Period, number(period));
        LastPeriod = period;
    } else if (m_parts.exports.pending(ExportItem::Period)) {
        exportValue(ExportItem::Period, number(period));
    }
}

void MainGamePacket::timeoutLabel(int j, const LabelSettings& s, const Packet& k) {
    const unsigned char b = k.p[11];
    const bool home = s.Position == PositionHome;
    if (!home && s.Position != PositionGuest)
        return;
    // Without water polo, home is bits 4–5 and guest bits 0–1 of byte 11: b=0x21 shows 2 for home
    // and 1 for guest.
    if (!k.o.TimeoutWaterpolo) {
        text(j, number(home ? (b >> 4) & 0x03 : b & 0x03));
        return;
    }
    const int taken = home ? (b >> 4) & 0x07 : b & 0x07;
    const int n = s.Number;
    // Label Number n shows text n once more than n timeouts are taken: with 2 taken, labels 0 and
    // 1 show their texts.
    if (n >= 0 && n <= 3) {
        text(j, taken > n ? k.o.TimeoutTexts[static_cast<size_t>(n)] : QString());
    } else if (n >= 4) {
        // The four bits are listed lowest first: home b=0x30 gives "1100".
        const int low = home ? 4 : 0;
        QString bits;
        for (int bit = low; bit < low + 4; ++bit)
            bits += (b >> bit) & 1 ? u'1' : u'0';
        text(j, bits);
    } else {
        text(j, QString());
    }
}

// Adds the personal fouls of rows 1 to rows, inclusive.
int MainGamePacket::foulSum(Side side, int rows) const {
    int sum = 0;
    for (int row = 1; row <= rows; ++row)
        sum += m_parts.fouls.personalFouls(side, row);
    return sum;
}

void MainGamePacket::teamFoulLabel(int j, const LabelSettings& s, const Packet& k) {
    const GameOptions& o = k.o;
    const bool home = s.Position == PositionHome;
    const bool guest = s.Position == PositionGuest;
    const Side side = home ? Side::Home : Side::Guest;
    const int max = o.MaxTeamFouls;
    int v = 0;
    // A byte of Blank shows a blank, leaves the caption empty and keeps v at 0, so the label takes
    // the normal colour.
    if (!o.PersonalFoulsPC) {
        // The console counts.
        if (home || guest) {
            const int b = k.p[home ? 12 : 13];
            QString shown;
            if (b == Blank) {
                text(j, blank());
            } else {
                shown = o.Basketball2022 && b >= max ? o.FifthTeamFoulChar : number(b);
                text(j, shown);
                v = b;
            }
            m_parts.game.setTeamFoulCaption(side, shown);
        }
    } else {
        // The PC counts: the personal fouls of rows 1..13, from the period's
        // start while that option is on.
        int homeTotal = foulSum(Side::Home, 13);
        int guestTotal = foulSum(Side::Guest, 13);
        // Totals are clamped at 0, so fouls removed below the period-start baseline show 0. Both
        // captions are set for every TeamFouls label, whatever its side.
        if (o.ClearTeamFoulsOnPeriodeChange) {
            homeTotal = std::max(0, homeTotal - HomeFoulsAtPeriodStart);
            guestTotal = std::max(0, guestTotal - GuestFoulsAtPeriodStart);
        }
        HomeTeamFoulTotal = homeTotal;
        GuestTeamFoulTotal = guestTotal;
        m_parts.game.setTeamFoulCaption(Side::Home, number(homeTotal));
        m_parts.game.setTeamFoulCaption(Side::Guest, number(guestTotal));
        if (home || guest) {
            const int total = home ? homeTotal : guestTotal;
            // A total above the maximum shows the maximum or the Basketball2022 character: with
            // max 5, a total of 7 shows "5".
            if (total <= max)
                text(j, number(total));
            else
                text(j, o.Basketball2022 ? o.FifthTeamFoulChar : number(max));
            v = total;
        }
    }
    // A label whose position is neither home nor guest keeps v at 0 and takes the normal colour.
    // With max 5, a value of 4 takes the warning colour.
    if (v >= max) {
        // The maximum starts the label blinking once; a blinking label gets nothing.
        if (m_parts.fouls.blinkCount(j) < 1) {
            m_parts.fouls.startBlink(j);
            property(j, u"FontColor", number(o.TeamFoulMaxColor));
        }
    } else if (v == max - 1) {
        property(j, u"FontColor", number(o.TeamFoulWarningColor));
    } else {
        property(j, u"FontColor", number(o.TeamFoulColor));
    }
}

// Every position other than home is treated as guest.
QString MainGamePacket::possessionText(const LabelSettings& s, const GameOptions& o) const {
    if (s.Position == PositionHome)
        return PossessionHome ? o.PossessionHomeText : QString();
    return PossessionHome ? QString() : o.PossessionGuestText;
}

// Label Number n is the zero-based set. The current set shows the live games from bytes 8 and 9,
// earlier sets show the stored games at n for home and 5+n for guest, and later sets show "0". A
// set byte of 6 or more, or a negative n, sends nothing.
void MainGamePacket::tennisSetLabel(int j, const LabelSettings& s, const Packet& k) {
    const int set = k.p[10];
    const int n = s.Number;
    if (set >= 6 || n < 0)
        return;
    const bool home = s.Position == PositionHome;
    const bool guest = s.Position == PositionGuest;
    if (n + 1 == set) {
        if (home || guest)
            text(j, number(k.p[home ? 8 : 9]));
    } else if (n + 1 < set) {
        if (home || guest)
            text(j, number(m_tennisGames[static_cast<size_t>(home ? n : 5 + n)]));
    } else {
        text(j, QStringLiteral("0"));
    }
}

// Like possession(), but from byte 7, and it colours the team names instead of the group boxes.
void MainGamePacket::americanPossession(const Packet& k) {
    const bool home = k.p[7] & 0x80;
    const bool guest = k.p[7] & 0x08;
    if (home)
        PossessionHome = true;
    if (guest)
        PossessionHome = false;
    for (const auto& [side, green] : {std::pair{Side::Home, home}, std::pair{Side::Guest, guest}}) {
        auto& last = m_teamNameColour[sideIndex(side)];
        if (last != green) {
            last = green;
            m_parts.game.setTeamNameColour(side, green);
        }
    }
}

// While the set byte stays the same, the live games are stored for that set. On the packet that
// changes the set, the new set's games are not stored yet; that happens on the next packet.
void MainGamePacket::tennisMemory(const Packet& k) {
    const int set = k.p[10];
    // Only sets 1..5 have a place; in other sports this byte is the period.
    if (set >= 1 && set <= 5 && set == TennisSet) {
        m_tennisGames[static_cast<size_t>(set - 1)] = k.p[8];
        m_tennisGames[static_cast<size_t>(5 + set - 1)] = k.p[9];
    }
    if (set == TennisSet)
        return;
    TennisSet = set;
    const QString key = settingsKeyPath(SettingsKey::Settings);
    // On a change of set, all five sets are written to the settings. A change to set 1 zeroes them
    // all first, which starts a new match.
    for (int s = 1; s <= 5; ++s) {
        if (set == 1) {
            m_tennisGames[static_cast<size_t>(s - 1)] = 0;
            m_tennisGames[static_cast<size_t>(5 + s - 1)] = 0;
        }
        m_parts.input.writeInteger(key, QStringLiteral("Score Tennnis Home") + number(s),
                                   m_tennisGames[static_cast<size_t>(s - 1)]);
        m_parts.input.writeInteger(key, QStringLiteral("Score Tennnis Guest") + number(s),
                                   m_tennisGames[static_cast<size_t>(5 + s - 1)]);
    }
}

} // namespace vistrel::console
