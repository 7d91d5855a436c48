/*
 * Builds console and secondary packets as a device puts them on the line, and parses hex text into
 * bytes. In a console packet each length, type and payload byte follows a filler byte, since the
 * framer keeps the later byte of each pair, and the checksum covers the same at most 64 slots the
 * framer sums.
 */
#include "console/inputs/mbx_frames.h"

#include <algorithm>

namespace vistrel::console::mbx {

namespace {

constexpr unsigned char StartByte = 0xD1;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

unsigned char consoleChecksum(unsigned char length, unsigned char type, QByteArrayView payload) {
    // Start, length and type take three slots, so at most 61 payload bytes count. Example: type
    // 0x22 with payload {5} gives 0xD1+3+0x22+5 = 251.
    unsigned sum = StartByte + length + type;
    const qsizetype counted = std::min<qsizetype>(payload.size(), 61);
    for (qsizetype i = 0; i < counted; ++i)
        sum += static_cast<unsigned char>(payload[i]);
    return static_cast<unsigned char>(sum);
}

QByteArray consolePacket(unsigned char type, QByteArrayView payload, unsigned char filler) {
    // L is the number of the last slot. For type 0x22, payload {5} and filler 0, L = 3 and the
    // line is eight bytes, D1 00 03 00 22 00 05 FB, which the framer completes when its count
    // reaches 2*3+2.
    const auto length = static_cast<unsigned char>(payload.size() + 2);
    QByteArray line;
    line.reserve(2 * payload.size() + 6);
    line.append(static_cast<char>(StartByte));
    const auto pair = [&](unsigned char value) {
        line.append(static_cast<char>(filler));
        line.append(static_cast<char>(value));
    };
    pair(length);
    pair(type);
    for (const char c : payload)
        pair(static_cast<unsigned char>(c));
    line.append(static_cast<char>(consoleChecksum(length, type, payload)));
    return line;
}

QByteArray consolePacketBadChecksum(unsigned char type, QByteArrayView payload, unsigned char filler) {
    QByteArray line = consolePacket(type, payload, filler);
    line.back() = static_cast<char>(static_cast<unsigned char>(line.back()) + 1);
    return line;
}

QByteArray secondaryPacket(unsigned char type, QByteArrayView payload) {
    QByteArray body(payload.data(), payload.size());
    // Payloads are padded to 9, 17 or 24 bytes and a longer one is cut to 24, so L2 is always 11,
    // 19 or 26.
    const qsizetype size = body.size() <= 9 ? 9 : body.size() <= 17 ? 17 : 24;
    if (body.size() < size)
        body.append(QByteArray(size - body.size(), '\0')); // resize() would leave the new bytes undefined
    body = body.first(size);
    const auto length = static_cast<unsigned char>(size + 2);
    QByteArray line;
    line.append(static_cast<char>(StartByte));
    line.append(static_cast<char>(length));
    line.append(static_cast<char>(type));
    line.append(body);
    unsigned sum = 0;
    for (const char c : line)
        sum += static_cast<unsigned char>(c);
    line.append(static_cast<char>(static_cast<unsigned char>(sum)));
    return line;
}

bool parseHexBytes(QByteArrayView text, QByteArray& bytes) {
    bytes.clear();
    int high = -1;
    for (const char c : text) {
        const int digit = hexDigit(c);
        // Any other character returns false, and bytes keeps what was parsed before it.
        if (digit < 0) {
            if (!(c == ' ' || c == ',' || c == '-' || c == ':' || c == '\t'))
                return false;
            // A separator ends a one-digit byte.
            if (high >= 0)
                bytes.append(static_cast<char>(high));
            high = -1;
            continue;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.append(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    // A trailing lone digit is a byte of its own: "ABC" gives 0xAB, 0x0C.
    if (high >= 0)
        bytes.append(static_cast<char>(high));
    return true;
}

} // namespace vistrel::console::mbx
