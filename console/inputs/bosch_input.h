#pragma once
// The Bosch matrix-display input (BoschCharReceived): the console stands in
// for a matrix display and reads the lines its feed sends. A line is ESC
// followed by 35 bytes in the OEM code page, the 35th a CR; position 2 holds
// the line number 1..9, positions 3-5, 7-24 and 26-34 the three fields,
// which go to the labels 3b-2, 3b-1 and 3b of line b.

#include "console/core/byte_source.h"
#include "console/inputs/input_host.h"

#include <QString>

namespace vistrel::console {

class BoschInput : public ByteReceiver {
public:
    static constexpr int LineLength = 35;

    explicit BoschInput(InputHost& host) : m_host(host) {}

    // Each byte of data is one received chunk (the port delivers one per
    // call).
    void bytesReceived(QByteArrayView data) override { BoschCharReceived(data); }
    // A new stream starts with an empty line.
    void streamStarted() override { clear(); }
    void BoschCharReceived(QByteArrayView data);

    // Empties the line buffer (BoschLineBuffer, BoschLineCount).
    void clear() {
        m_length = 0;
        m_count = 0;
    }
    // The converted characters collected and the chunks counted since the
    // buffer was last emptied.
    QString BoschLineBuffer() const { return QString(reinterpret_cast<const QChar*>(m_buffer), m_length); }
    int BoschLineCount() const { return m_count; }

private:
    void chunk(unsigned char byte);
    void evaluateLine();

    InputHost& m_host;
    // Never more than one line: after 35 chunks without a complete line the
    // bytes are ignored until the next ESC.
    char16_t m_buffer[LineLength] = {};
    int m_length = 0;
    int m_count = 0;
};

} // namespace vistrel::console
