/*
 * Turns MBX packets 0x28 and 0x2D into label texts through the shared LabelUpdate. evaluate28
 * builds the time and the current set once, then walks every label and picks the packet bytes by
 * the label's content and side (home or guest). evaluate2D sends one decoded text to every time
 * label.
 */
#include "console/inputs/tennis_time_packets.h"

#include "common/qestring.h"
#include "console/core/label_contents.h"

#include <QStringDecoder>

namespace vistrel::console {

namespace {

constexpr int ContentPossession = 87;
constexpr int ContentPoints = 88;
constexpr int ContentMatchScore = 89;
constexpr int ContentSet = 90;
// The byte value taken as an empty set slot.
constexpr unsigned char Blank = 0xAA;

QString nibble(unsigned char byte, int position) {
    // Home takes the high nibble and any other position the low one: 0x63 gives "6" for home and
    // "3" for guest.
    return QString::number(position == PositionHome ? byte >> 4 : byte & 0x0F);
}

} // namespace

QString TennisTimePackets::pointsText(int value) {
    switch (value) {
    case 10:
        return QStringLiteral("A");
    case 110:
        return QStringLiteral("10");
    case 111:
        return QStringLiteral("11");
    default:
        return QString::number(value);
    }
}

QString TennisTimePackets::characters(const MbxPacket& p) {
    QByteArray bytes(11, ' ');
    for (int i = 0; i < 11; ++i)
        bytes[i] = static_cast<char>(p[3 + i]);
    // Latin-1 is the fallback when this Qt has no Windows-1252 decoder.
    QString text = QStringDecoder(QStringDecoder::Latin1).decode(bytes);
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        text = cp1252.decode(bytes);
    // Besides the ASCII controls, the C1 characters that the Latin-1 fallback leaves also count as
    // controls here.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

void TennisTimePackets::evaluate28(const MbxPacket& p) {
    // Bit 0 of byte 9 decides whether the time separator shows. Bits 1 and 2 of the same byte mark
    // home and guest possession below.
    const bool separator = p[9] & 0x01;
    QString time;
    if (p[3] == 0xEE && p[4] == 0xEE) {
        time = m_timeOfDay.text(separator);
    } else {
        time = twoDigits(p[3]);
        time += separator ? QChar::fromLatin1(QeString::LocaleTimeSeparator()) : QChar(u' ');
        time += twoDigits(p[4]);
    }
    // The current set: the last of sets 2..5 that was played.
    QString set = QStringLiteral("1");
    // Scans bytes 14 down to 11. With byte 12 set and bytes 13 and 14 Blank, the set is "3".
    for (int s = 5; s >= 2; --s)
        if (p[9 + s] != Blank) {
            set = QString::number(s);
            break;
        }
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        // Labels placed neither home nor guest get no text for the possession, points, match score
        // and set contents.
        const bool side = s.Position == PositionHome || s.Position == PositionGuest;
        switch (s.Content) {
        case ContentTime:
            text(j, time);
            break;
        case ContentPeriod:
            text(j, set);
            break;
        case ContentPossession:
            if (side) {
                const unsigned char bit = s.Position == PositionHome ? 0x02 : 0x04;
                text(j, (p[9] & bit) ? QStringLiteral("*") : QString());
            }
            break;
        case ContentPoints:
            if (side)
                text(j, pointsText(p[s.Position == PositionHome ? 7 : 8]));
            break;
        case ContentMatchScore:
            if (side)
                text(j, nibble(p[5], s.Position));
            break;
        case ContentSet: {
            const int n = s.Number;
            if (!side || n < 0)
                break;
            // Number 0 reads byte 10, and numbers 1 to 4 read bytes 11 to 14 (the slots the set
            // scan reads). Any higher number reads byte 6, which never shows as a blank.
            const unsigned char games = n == 0 ? p[10] : n <= 4 ? p[10 + n] : p[6];
            if (n >= 1 && n <= 4 && games == Blank)
                text(j, QStringLiteral(" "));
            else
                text(j, nibble(games, s.Position));
            break;
        }
        default:
            break;
        }
    });
}

void TennisTimePackets::evaluate2D(const MbxPacket& p) {
    const QString value = characters(p);
    m_labels.sendText({ContentTime}, value);
}

} // namespace vistrel::console
