/*
 * Dispatches one multisport-console packet by its type byte. typeEntry is a fixed table per type:
 * ignored, only logged, unknown or handled; which Debug label shows its hex and when; and the
 * smallest length byte its code needs. setHandler accepts code only for handled types.
 * EvaluateConsolePacket trims the packet to its length byte, applies the table and calls the
 * installed code. Debug output happens only while the host reports the Debug tab shown.
 */
#include "console/inputs/console_packet_dispatcher.h"

#include "common/qestring.h"

namespace vistrel::console {

namespace {

using Kind = ConsolePacketDispatcher::Kind;
using ShowHex = ConsolePacketDispatcher::ShowHex;
using TypeEntry = ConsolePacketDispatcher::TypeEntry;

// Shorthand for a handled type with a Debug label and no log line.
constexpr TypeEntry work(DebugLabel label, ShowHex show, int minimumL) {
    return {Kind::Work, label, show, minimumL, nullptr};
}

} // namespace

TypeEntry ConsolePacketDispatcher::typeEntry(unsigned char type) {
    using L = DebugLabel;
    switch (type) {
    case 0x01:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x23:
        // minimumL is only checked for handled types, so the 2 here is never consulted.
        return {Kind::Ignored, std::nullopt, ShowHex::None, 2, nullptr};
    case 0x02:
        return work(L::Packet02L, ShowHex::Before, 18);
    case 0x0A:
        return work(L::Packet0AL, ShowHex::ByHandler, 2);
    case 0x0D:
        return work(L::Packet0DL, ShowHex::Before, 6);
    case 0x0F:
        return {Kind::Logged, L::Packet14L, ShowHex::After, 2, "Not used in MBX "};
    case 0x14:
        return {Kind::Logged, L::Packet14L, ShowHex::After, 2, "Not supported yet 0x14: set realtime packet"};
    case 0x15:
        return {Kind::Logged, L::Packet15L, ShowHex::After, 2, "Not supported yet 0x15: Weightlifting packet"};
    case 0x16:
        return work(L::Packet16L, ShowHex::Before, 13);
    case 0x17:
        return work(L::Packet17L, ShowHex::Before, 18);
    case 0x18:
        return work(L::Packet18L, ShowHex::Before, 18);
    case 0x19:
        return work(L::Packet19L, ShowHex::Before, 15);
    case 0x1A:
        return work(L::Packet1AL, ShowHex::Before, 15);
    case 0x1B:
        return work(L::Packet1BL, ShowHex::Before, 12);
    case 0x1D:
        return work(L::Packet1DL, ShowHex::Before, 20);
    case 0x1F:
        return work(L::Packet1FL, ShowHex::After, 5);
    case 0x21:
        return work(L::Packet21L, ShowHex::Before, 2);
    case 0x22:
        return work(L::Packet22L, ShowHex::After, 3);
    case 0x28:
        return work(L::Packet28L, ShowHex::Before, 14);
    case 0x2D:
        // 0x2D has code but no label, so its hex is never shown.
        return {Kind::Work, std::nullopt, ShowHex::None, 13, nullptr};
    case 0x30:
        return work(L::Packet30L, ShowHex::Before, 7);
    case 0x44:
        return work(L::Packet44L, ShowHex::Before, 2);
    default:
        // Every type not listed is Unknown, from the TypeEntry defaults.
        return {};
    }
}

bool ConsolePacketDispatcher::setHandler(unsigned char type, Handler handler) {
    if (typeEntry(type).kind != Kind::Work)
        return false;
    // m_handlers has 256 slots, so any unsigned char indexes it.
    m_handlers[type] = std::move(handler);
    return true;
}

QString ConsolePacketDispatcher::packetHex(const MbxPacket& packet) {
    if (packet.last() < 1)
        return {};
    // Starts at byte 1, the length byte, and covers last() bytes, that is bytes 1..L.
    return QeString::BytesToHexText(packet.data() + 1, packet.last());
}

void ConsolePacketDispatcher::showPacket(DebugLabel label, const MbxPacket& packet) const {
    if (m_host.debugShown())
        m_host.setDebugLabelText(label, packetHex(packet));
}

void ConsolePacketDispatcher::logUnknown(const MbxPacket& packet) const {
    if (!m_host.debugShown())
        return;
    m_host.setDebugLabelText(DebugLabel::PacketUnKnownL, packetHex(packet));
    m_host.addSerialEventLine(QStringLiteral("Undocumented Feature: %1 Bytes").arg(packet.length()));
    QString bytes;
    bytes.reserve(5 * packet.length());
    // The dump starts at the type byte, index 2, unlike packetHex, which starts at the length
    // byte.
    for (int i = 2; i <= packet.last(); ++i) {
        bytes += u' ';
        bytes += QeString::ByteToHex(packet[i]);
    }
    m_host.addSerialEventLine(bytes);
}

void ConsolePacketDispatcher::logTooShort(const MbxPacket& packet, const TypeEntry& entry) const {
    if (!m_host.debugShown())
        return;
    if (entry.label)
        m_host.setDebugLabelText(*entry.label, packetHex(packet));
    m_host.addSerialEventLine(QStringLiteral("Attention! Packet %1 too short: %2 Bytes")
                                  .arg(QeString::ByteToHex(packet.type()))
                                  .arg(packet.length()));
}

void ConsolePacketDispatcher::EvaluateConsolePacket(const unsigned char* bytes, int length) {
    const MbxPacket packet(bytes, length);
    // Bytes past the length byte are not part of the packet, whatever was
    // received after them.
    const MbxPacket whole(bytes, std::min(packet.length(), packet[1] + 1));
    if (whole.last() < 2) {
        // Not even a type byte.
        if (m_host.debugShown())
            m_host.addSerialEventLine(QStringLiteral("Attention! Packet too short: %1 Bytes").arg(whole.length()));
        return;
    }
    const unsigned char type = whole.type();
    const TypeEntry entry = typeEntry(type);
    switch (entry.kind) {
    case Kind::Ignored:
        return;
    case Kind::Unknown:
        logUnknown(whole);
        return;
    case Kind::Logged:
        // Every Logged entry in the table carries a label, so the dereference holds.
        if (m_host.debugShown()) {
            m_host.addSerialEventLine(QString::fromLatin1(entry.logLine));
            m_host.setDebugLabelText(*entry.label, packetHex(whole));
        }
        return;
    case Kind::Work:
        break;
    }
    // The last index is compared with minimumL: type 0x0D needs L of at least 6.
    if (whole.last() < entry.minimumL) {
        logTooShort(whole, entry);
        return;
    }
    const Handler& handler = m_handlers[type];
    // ByHandler types show their hex here only when no code is installed; installed code decides
    // itself through showPacket.
    if (entry.label && (entry.show == ShowHex::Before || (entry.show == ShowHex::ByHandler && !handler)))
        showPacket(*entry.label, whole);
    if (handler)
        handler(whole);
    // After-types are shown only once the handler returns; an exception from the handler skips
    // this.
    if (entry.label && entry.show == ShowHex::After)
        showPacket(*entry.label, whole);
}

} // namespace vistrel::console
