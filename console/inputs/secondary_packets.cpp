/*
 * Interprets the console's secondary packets. The constructor installs EvaluateSecondaryPacket as
 * the input's SecondaryPacket callback. That method wraps the bytes in an MbxPacket ending before
 * the checksum and dispatches on the type byte at position 2. Type 0x0A goes to the roster names,
 * 0x0F and 0x2B walk every label and write text chosen by its content, and other types go to a
 * debug log. The helpers format single bytes, with 0xAA standing for an empty value.
 */
#include "console/inputs/secondary_packets.h"

#include "common/qestring.h"
#include "console/inputs/player_packets.h"

#include <algorithm>

namespace vistrel::console {

namespace {

QString decimal(unsigned char byte) {
    return QString::number(byte);
}

// At least two digits.
QString twoDigits(unsigned char byte) {
    // For example, 5 gives "05" and 123 gives "123".
    return QString::number(byte).rightJustified(2, u'0');
}

// "m:ss" with the separator flag set, "m ss" without.
QString clockText(unsigned char first, unsigned char second, unsigned char flags) {
    // Bytes 3, 7 and flags 1 give "3:07"; with flags 0 they give "3 07".
    return decimal(first) + ((flags & 1) ? u':' : u' ') + twoDigits(second);
}

// 0xAA gives an empty text.
QString valueOrEmpty(unsigned char byte) {
    return byte == 0xAA ? QString() : decimal(byte);
}

// Three parts joined, each left out when it is 0xAA.
QString joinedParts(const MbxPacket& p, int first) {
    QString text;
    // Bytes 1, 0xAA, 2 give "12".
    for (int i = first; i < first + 3; ++i)
        if (p[i] != 0xAA)
            text += decimal(p[i]);
    return text;
}

} // namespace

SecondaryPackets::SecondaryPackets(MbxInput& input, InputHost& host, Roster& roster)
    : m_labels(input.labels()), m_host(host), m_roster(roster) {
    input.SecondaryPacket = [this](const unsigned char* packet, int count) { EvaluateSecondaryPacket(packet, count); };
}

QString SecondaryPackets::hexOf(const unsigned char* packet, int count) {
    // Skips the start byte and shows positions 1 to count-1 in hex.
    return count > 1 ? QeString::BytesToHexText(packet + 1, count - 1) : QString();
}

void SecondaryPackets::EvaluateSecondaryPacket(const unsigned char* packet, int count) {
    // Fewer than 3 bytes leave no type byte at position 2.
    if (!packet || count < 3)
        return;
    // Positions 0..L2; the checksum behind them is no data.
    const MbxPacket p(packet, std::min(count - 1, packet[1] + 1));
    switch (packet[2]) {
    case 0x0A:
        names(p);
        break;
    case 0x0F:
        // Written whether or not the debug view is shown, unlike 0x2B.
        m_host.setDebugLabelText(DebugLabel::Packet14L, hexOf(packet, count));
        values0F(p);
        break;
    case 0x2B:
        if (m_host.debugShown())
            m_host.setDebugLabelText(DebugLabel::Packet2BL, hexOf(packet, count));
        values2B(p);
        break;
    default:
        unknown(packet, count);
        break;
    }
}

void SecondaryPackets::names(const MbxPacket& p) {
    if (const auto home = packetName(p, 3, 9))
        m_roster.setText(RosterField::name(Team::Home, 1), *home);
    if (const auto guest = packetName(p, 12, 9))
        m_roster.setText(RosterField::name(Team::Guest, 1), *guest);
    // Names are taken regardless of the PC-only option. Each group is followed by its change
    // handler so the roster sends it on.
    m_roster.HomeNameEChange();
    if (const auto home = packetName(p, 21, 3))
        m_roster.setText(RosterField::teamName(Team::Home), *home);
    if (const auto guest = packetName(p, 24, 3))
        m_roster.setText(RosterField::teamName(Team::Guest), *guest);
    m_roster.NameTeamChange();
}

void SecondaryPackets::values0F(const MbxPacket& p) {
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        QString value;
        switch (s.Content) {
        case ContentTime:
            value = clockText(p[13], p[14], p[15]);
            break;
        case ContentScore:
            // Score labels with any other position are skipped and keep their text.
            if (s.Position == PositionHome)
                value = valueOrEmpty(p[11]);
            else if (s.Position == PositionGuest)
                value = valueOrEmpty(p[12]);
            else
                return;
            break;
        case ContentPeriod:
            value = decimal(p[9]);
            break;
        case ContentHeatNumber:
            value = joinedParts(p, 3);
            break;
        case ContentBoxingWeight:
            value = joinedParts(p, 6);
            break;
        case ContentWrestlingMat:
            // Shown in uppercase hex: byte 11 gives "B".
            value = p[10] == 0xAA ? QString() : QString::number(p[10], 16).toUpper();
            break;
        case ContentWrestlingPeriod:
            if (s.Number < 0 || s.Number > 2)
                return;
            // Number 0 to 2 selects a bit of byte 18 (home) or byte 19 (any other position). Byte
            // 5, binary 101, lights Numbers 0 and 2.
            value = (p[s.Position == PositionHome ? 18 : 19] >> s.Number) & 1 ? LightsText : QString();
            break;
        case ContentWrestlingCaution:
            if (s.Number < 0 || s.Number > 2)
                return;
            // The byte is a caution count: a value of 2 lights Numbers 0 and 1.
            value = p[s.Position == PositionHome ? 16 : 17] > s.Number ? LightsText : QString();
            break;
        default:
            // Labels of any other content are left untouched.
            return;
        }
        m_labels.text(j, value);
    });
}

void SecondaryPackets::values2B(const MbxPacket& p) {
    m_labels.forEachLabel([&](int j, const LabelSettings& s) {
        QString value;
        switch (s.Content) {
        case ContentTime:
            value = clockText(p[3], p[4], p[5]);
            break;
        case ContentScore:
            if (s.Position == PositionHome)
                value = valueOrEmpty(p[6]);
            else if (s.Position == PositionGuest)
                value = valueOrEmpty(p[7]);
            else
                return;
            break;
        case ContentPeriod:
            value = decimal(p[8]);
            break;
        case ContentBoxingWeight:
            // Byte 10 gives tens and byte 11 gives units and tenths: bytes 7 and 53 give 75, the
            // locale's separator, 3, then " kg".
            value = QString::number(p[10] * 10 + p[11] / 10) + QChar::fromLatin1(QeString::LocaleDecimalSeparator()) +
                    QString::number(p[11] % 10) + QStringLiteral(" kg");
            break;
        default:
            return;
        }
        m_labels.text(j, value);
    });
}

void SecondaryPackets::unknown(const unsigned char* packet, int count) {
    // Nothing is logged while the debug view is hidden.
    if (!m_host.debugShown())
        return;
    m_host.setDebugLabelText(DebugLabel::PacketUnKnownL, hexOf(packet, count));
    m_host.addSerialEventLine(QStringLiteral("Undocumented Feature: %1 Bytes").arg(count));
    QString bytes;
    // Lists from the type byte to the last received byte, the checksum included.
    for (int i = 2; i < count; ++i) {
        bytes += u' ';
        bytes += QeString::ByteToHex(packet[i]);
    }
    m_host.addSerialEventLine(bytes);
}

} // namespace vistrel::console
