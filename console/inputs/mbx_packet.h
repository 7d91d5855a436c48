#pragma once
// One complete packet of the multisport console as the interpreters read
// it: byte 0 the start byte 0xD1, byte 1 the length byte L, byte 2 the type,
// bytes 3..L the payload (the checksum is not part of it). Every read is
// bounded by the bytes received: a byte beyond them reads as 0.

#include <QString>
#include <algorithm>

namespace vistrel::console {

class MbxPacket {
public:
    MbxPacket(const unsigned char* bytes, int length) : m_bytes(bytes), m_length(bytes ? std::max(length, 0) : 0) {}

    // Bytes received, L+1 for a whole packet.
    int length() const { return m_length; }
    // The highest byte number that was received (L for a whole packet);
    // below 1 when not even the length byte came.
    int last() const { return m_length - 1; }
    bool has(int index) const { return index >= 0 && index < m_length; }
    unsigned char operator[](int index) const { return has(index) ? m_bytes[index] : 0; }
    unsigned char type() const { return (*this)[2]; }
    const unsigned char* data() const { return m_bytes; }

private:
    const unsigned char* m_bytes;
    int m_length;
};

} // namespace vistrel::console
