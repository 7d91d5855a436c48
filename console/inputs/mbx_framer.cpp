#include "console/inputs/mbx_framer.h"

#include <algorithm>

namespace vistrel::console {

namespace {

constexpr unsigned char StartByte = 0xD1;
constexpr unsigned char EscapeByte = 0x2E; // '.'

bool isSecondaryLength(unsigned char c) {
    return c == 11 || c == 19 || c == 26;
}

} // namespace

void MbxFramer::log(const char* line) const {
    if (m_host.debugShown())
        m_host.addSerialEventLine(QString::fromLatin1(line));
}

// Evaluation never lets an exception out: the packet counts as not
// evaluated, and the operator hears and (on the Debug tab) reads about it.
template <typename F> void MbxFramer::evaluateGuarded(F&& evaluate) {
    try {
        evaluate();
    } catch (...) {
        if (m_host.debugShown()) {
            m_host.beep();
            m_host.addSerialEventLine(QStringLiteral("Attention! Exception at evaluation!"));
        }
    }
}

void MbxFramer::receiveByte(unsigned char c) {
    m_frameByteSeen = true;

    // A start byte re-synchronises unless a properly started frame holds it
    // as data.
    if (c == StartByte && m_frameBuffer[0] != StartByte) {
        m_frameSavedCount = m_frameCount;
        m_frameCount = 0;
        m_secondaryCount = 0;
    }
    // 0xD1 '.': the 0xD1 was data, not a start; the frame goes on.
    if (m_frameCount == 1 && m_frameLastByte == StartByte && c == EscapeByte) {
        m_frameCount = m_frameSavedCount;
        m_frameBuffer[static_cast<size_t>((m_frameCount + 1) / 2)] = StartByte;
        ++m_frameCount;
        m_frameSavedCount = 0;
    }
    // Byte k goes to slot (k+1)/2: the later byte of a pair is kept.
    m_frameBuffer[static_cast<size_t>((m_frameCount + 1) / 2)] = c;
    ++m_frameCount;

    if (m_frameCount >= OversizeCount) {
        m_frameCount = 0;
        m_frameSavedCount = 0;
        log("Attention! Packet oversize!");
    }

    const int length = m_frameBuffer[1];
    if (m_frameCount == 2 * length + 2 && m_frameCount > 3)
        completeFrame(c);
    else if (m_frameCount > 2 * length + 4)
        m_frameCount = 0;

    if (m_frameLastByte == StartByte && isSecondaryLength(c)) {
        // A secondary packet starts; from its next byte on it abandons the
        // console packet.
        m_secondaryBuffer.fill(0);
        m_secondaryBuffer[0] = StartByte;
        m_secondaryBuffer[1] = c;
        m_secondaryCount = 2;
        m_frameLastByte = c;
        return;
    }
    if (m_secondaryCount >= 2)
        collectSecondary(c);
    m_frameLastByte = c;
}

void MbxFramer::completeFrame(unsigned char checksum) {
    const int length = m_frameBuffer[1];
    const int copied = std::min(length + 1, EvaluationSlots);
    unsigned char copy[EvaluationSlots] = {};
    unsigned char sum = 0;
    for (int i = 0; i < copied; ++i) {
        copy[i] = m_frameBuffer[static_cast<size_t>(i)];
        sum = static_cast<unsigned char>(sum + copy[i]);
    }
    if (copied == EvaluationSlots && m_host.debugShown()) {
        m_host.beep();
        m_host.addSerialEventLine(QStringLiteral("Attention! Error: Packet too small!"));
    }
    if (sum == checksum) {
        evaluateGuarded([&] { m_client.EvaluateConsolePacket(copy, std::min(m_frameCount / 2, EvaluationSlots)); });
    } else if (m_secondaryCount < 1) {
        log("Attention! Wrong checksum!");
    }
    // Whatever its outcome, a completed frame ends here, so the frame that
    // follows at once is taken whole.
    m_frameCount = 0;
    m_frameSavedCount = 0;
}

void MbxFramer::collectSecondary(unsigned char c) {
    m_secondaryBuffer[static_cast<size_t>(m_secondaryCount)] = c;
    ++m_secondaryCount;
    const int length = m_secondaryBuffer[1];
    if (m_secondaryCount > length + 1) {
        const int positions = std::min(length + 1, EvaluationSlots);
        unsigned char sum = 0;
        for (int i = 0; i < positions; ++i)
            sum = static_cast<unsigned char>(sum + m_secondaryBuffer[static_cast<size_t>(i)]);
        if (sum == c) {
            // A copy, so that bytes received while it is evaluated cannot
            // change it.
            const std::array<unsigned char, 255> copy = m_secondaryBuffer;
            const int count = m_secondaryCount;
            evaluateGuarded([&] { m_client.EvaluateSecondaryPacket(copy.data(), count); });
        }
        // A wrong sum is dropped silently.
        m_secondaryBuffer[0] = 0;
        m_secondaryBuffer[1] = 0;
        m_secondaryCount = 0;
    }
    // Every byte the secondary framer takes resets the console packet.
    m_frameCount = 0;
}

void MbxFramer::streamStarted() {
    m_frameCount = 0;
    m_frameSavedCount = 0;
    m_secondaryCount = 0;
    m_frameLastByte = 0;
}

void MbxFramer::KWTRecTimerTimer() {
    if (m_frameByteSeen) {
        m_frameByteSeen = false;
        return;
    }
    m_frameCount = 0;
    m_frameByteSeen = true;
    if (m_host.debugShown() && m_host.mbxModeChecked())
        m_host.addSerialEventLine(QStringLiteral("Reset Packet (KWTRecTimer)"));
}

} // namespace vistrel::console
