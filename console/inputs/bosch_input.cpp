#include "console/inputs/bosch_input.h"

#include "console/inputs/name_text.h"
#include "platform/text_file.h"

#include <algorithm>
#include <array>

namespace vistrel::console {

namespace {

constexpr unsigned char Esc = 0x1B;
constexpr unsigned char Cr = 0x0D;

// The OEM code page byte by byte, built once.
const std::array<char16_t, 256>& oemCharacters() {
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = platform::fromOem(all);
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = text.at(b).unicode();
        return t;
    }();
    return table;
}

// A field of the line (positions from 1); control characters become blanks,
// so no field can carry a line end into the display command.
QString field(const char16_t* line, int length, int position, int width) {
    const int from = position - 1;
    const int count = std::max(0, std::min(width, length - from));
    QString text(count, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < count; ++i) {
        const QChar c(line[from + i]);
        out[i] = isControlCharacter(c.unicode()) ? QChar(u' ') : c;
    }
    return text;
}

} // namespace

void BoschInput::BoschCharReceived(QByteArrayView data) {
    for (const char byte : data)
        chunk(static_cast<unsigned char>(byte));
}

void BoschInput::chunk(unsigned char byte) {
    if (byte == Esc) {
        clear();
        return;
    }
    // A line that did not end in CR at its 35th chunk: wait for the next ESC.
    if (m_count >= LineLength)
        return;
    // A zero byte converts to no character but counts as a chunk.
    if (byte != 0)
        m_buffer[m_length++] = oemCharacters()[byte];
    ++m_count;
    if (m_count == LineLength && byte == Cr) {
        evaluateLine();
        clear();
    }
}

void BoschInput::evaluateLine() {
    const char16_t digit = m_length >= 2 ? m_buffer[1] : u'\0';
    if (digit < u'1' || digit > u'9')
        return;
    const int b = digit - u'0';
    const QString prefix = QStringLiteral("Label ");
    const QString text = QStringLiteral(" Text ");
    m_host.send(prefix + QString::number(3 * b - 2) + text + field(m_buffer, m_length, 3, 3));
    m_host.send(prefix + QString::number(3 * b - 1) + text + field(m_buffer, m_length, 7, 18));
    m_host.send(prefix + QString::number(3 * b) + text + field(m_buffer, m_length, 26, 9));
}

} // namespace vistrel::console
