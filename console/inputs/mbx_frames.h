#pragma once
// The multisport console's frames as the device puts them on the line: for
// the device simulator, tests, benchmarks and fuzzing.

#include <QByteArray>

namespace vistrel::console::mbx {

// Sum modulo 256 of the start byte, the length byte and every slot after
// them, at most 64 in all.
unsigned char consoleChecksum(unsigned char length, unsigned char type, QByteArrayView payload);

// A console packet: 0xD1, then per slot (L, type, payload) the filler and
// the slot's byte, then the checksum. L = payload size + 2 (a payload of at
// most 253 bytes).
QByteArray consolePacket(unsigned char type, QByteArrayView payload, unsigned char filler = 0x00);
// The same with its checksum changed.
QByteArray consolePacketBadChecksum(unsigned char type, QByteArrayView payload, unsigned char filler = 0x00);

// A secondary packet: 0xD1, L2, type, payload, checksum. L2 = payload size
// + 2 and must be 11, 19 or 26 (payload of 9, 17 or 24 bytes); a shorter
// payload is filled with zero bytes to the next of these sizes.
QByteArray secondaryPacket(unsigned char type, QByteArrayView payload);

// The payload of a brightness packet (type 0x22).
inline QByteArray brightnessPacket(unsigned char step) {
    const char payload[] = {static_cast<char>(step)};
    return consolePacket(0x22, QByteArrayView(payload, 1));
}

// "D1 00 03", "d1,0,3", "D1-00-03", "D10003": hex bytes, two digits each or
// one digit before a separator (blank, tab, ',', '-', ':'); false for any
// other character.
bool parseHexBytes(QByteArrayView text, QByteArray& bytes);

} // namespace vistrel::console::mbx
