#pragma once
// The frame assembly of the multisport console's serial line. Every
// received byte runs through two framers:
//  - the primary framer assembles a console packet: the start byte 0xD1,
//    then pairs of bytes of which the second is kept (slot 1 the length L,
//    slot 2 the type, slots 3..L the payload), then the checksum, the sum of
//    slots 0..L modulo 256 (at most 64 slots);
//  - the secondary framer assembles a secondary packet: 0xD1, a length L2 of
//    11, 19 or 26, then single bytes up to the checksum at position L2+1.
// A 200 ms timer (KWTRecTimer) drops a half-received console packet after a
// silent tick.

#include "console/core/byte_source.h"
#include "console/inputs/input_host.h"

#include <array>
#include <cstdint>

namespace vistrel::console {

// Where complete packets go. Either may raise: the framer catches it.
class FramerClient {
public:
    virtual ~FramerClient() = default;
    // A copy of slots 0..L (at most 64 bytes) and its length.
    virtual void EvaluateConsolePacket(const unsigned char* packet, int length) = 0;
    // The secondary buffer and its count L2+2 (the checksum position
    // included); positions after the count read 0.
    virtual void EvaluateSecondaryPacket(const unsigned char* packet, int count) = 0;
};

class MbxFramer : public ByteReceiver {
public:
    static constexpr int EvaluationSlots = 64;
    static constexpr int OversizeCount = 260;
    static constexpr int TimerIntervalMs = 200;

    MbxFramer(FramerClient& client, InputHost& host) : m_client(client), m_host(host) {}

    // The serial port's packet handler: the first byte of data is the
    // received byte (empty data counts as the byte 0).
    void MBXCharReceived(QByteArrayView data) {
        receiveByte(data.isEmpty() ? 0 : static_cast<unsigned char>(data.front()));
    }
    void bytesReceived(QByteArrayView data) override { MBXCharReceived(data); }
    // The port was opened: a frame half received before it is dropped.
    void streamStarted() override;
    void receiveByte(unsigned char c);
    void receiveBytes(QByteArrayView bytes) {
        for (const char c : bytes)
            receiveByte(static_cast<unsigned char>(c));
    }

    // KWTRecTimer's tick.
    void KWTRecTimerTimer();

    // The state, for tests and the Debug tab.
    int frameCount() const { return m_frameCount; }
    int savedCount() const { return m_frameSavedCount; }
    int secondaryCount() const { return m_secondaryCount; }
    bool byteSeen() const { return m_frameByteSeen; }

private:
    void completeFrame(unsigned char checksum);
    void collectSecondary(unsigned char c);
    void log(const char* line) const;
    template <typename F> void evaluateGuarded(F&& evaluate);

    FramerClient& m_client;
    InputHost& m_host;

    bool m_frameByteSeen = false;
    int m_frameCount = 0;
    int m_frameSavedCount = 0;
    std::array<unsigned char, 256> m_frameBuffer{};
    int m_secondaryCount = 0;
    std::array<unsigned char, 255> m_secondaryBuffer{};
    unsigned char m_frameLastByte = 0;
};

} // namespace vistrel::console
