#include "console/inputs/line_decoders.h"

namespace vistrel::console {

namespace {

constexpr unsigned char CR = 13;

// Line texts are 8-bit: the code page of the devices' lines.
QString lineText(const unsigned char* line, int count) {
    return QString::fromLatin1(reinterpret_cast<const char*>(line), count);
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// A time digit: 0 when it is not a digit or above its highest value.
int timeDigit(unsigned char c, char highest = '9') {
    return c >= '0' && c <= static_cast<unsigned char>(highest) ? c - '0' : 0;
}

// A digit that counts 0 when it is not one.
int digitOrZero(unsigned char c) {
    return isDigit(c) ? c - '0' : 0;
}

// In 64 bits: a line of letters where digits belong must not overflow; the
// result wraps to 32 bits like the device's own arithmetic.
int clockTime(qint64 hours, qint64 minutes, qint64 seconds, qint64 fraction) {
    return static_cast<int>(((hours * 60 + minutes) * 60 + seconds) * 10000 + fraction);
}

} // namespace

void CrLineDecoder::feed(unsigned char c) {
    m_line.append(static_cast<char>(c));
    ++m_count;
    if (c == CR && m_count > 2 && m_count < MaxLineLength) {
        const QByteArray line = m_line;
        clear();
        if (onLine)
            onLine(line);
    } else if (m_count >= MaxLineLength || c > 'z' || c < CR) {
        clear();
    }
}

void CrLineDecoder::clear() {
    m_line.clear();
    m_count = 0;
}

void QjdDecoder::feed(unsigned char c) {
    m_line[static_cast<size_t>(m_count)] = c;
    ++m_count;
    if (c == CR && m_count >= 21 && m_count <= 24) {
        const QjdLine line = decode(m_line.data(), m_count);
        clear();
        if (onLine)
            onLine(line);
    } else if (m_count >= 25 || c > 'z' || c < ' ') {
        clear();
    }
}

QjdLine QjdDecoder::decode(const unsigned char* l, int count) {
    QjdLine q;
    q.QJDString = lineText(l, count);
    const bool withAddress = l[0] >= 'A' && l[0] <= 'L' && (l[17] == '.' || l[17] == ' ');
    // Offset of the fields that follow the address.
    const int o = withAddress ? 1 : 0;
    q.Address = withAddress ? static_cast<char>(l[0]) : ' ';
    q.StartNumber = digitOrZero(l[o]) * 100 + digitOrZero(l[o + 1]) * 10 + digitOrZero(l[o + 2]);
    q.Mode = static_cast<char>(l[o + 3]);
    const int hours = timeDigit(l[o + 8], '2') * 10 + timeDigit(l[o + 9]);
    const int minutes = timeDigit(l[o + 11], '5') * 10 + timeDigit(l[o + 12]);
    const int seconds = timeDigit(l[o + 14], '5') * 10 + timeDigit(l[o + 15]);
    const int fraction = timeDigit(l[o + 17]) * 1000 + timeDigit(l[o + 18]) * 100 + timeDigit(l[o + 19]) * 10;
    q.Time = clockTime(hours, minutes, seconds, fraction);
    if (withAddress) {
        q.Place = count == 24 ? digitOrZero(l[21]) * 10 + digitOrZero(l[22]) : -1;
    } else if (count == 23 || count == 24) {
        q.Place = isDigit(l[21]) ? digitOrZero(l[20]) * 10 + (l[21] - '0') : -1;
    } else if (count == 22) {
        q.Place = isDigit(l[20]) ? l[20] - '0' : -1;
    } else {
        q.Place = -1;
    }
    return q;
}

void VornDecoder::feed(unsigned char c) {
    m_line[static_cast<size_t>(m_count)] = c;
    ++m_count;
    if (c == CR && m_count >= 27 && m_count <= 30) {
        const VornLine line = decode(m_line.data(), m_count);
        clear();
        if (onLine)
            onLine(line);
    } else if (m_count >= 31 || c > 'z' || c < ' ') {
        clear();
    }
}

VornLine VornDecoder::decode(const unsigned char* l, int count) {
    // Every digit is its character minus '0', as the device sends them.
    const auto d = [l](int i) { return static_cast<int>(l[i]) - '0'; };
    VornLine v;
    v.VornString = lineText(l, count);
    v.Info = static_cast<char>(l[0]);
    v.StartNumber = ((d(1) * 10 + d(2)) * 10 + d(3)) * 10 + d(4);
    v.Channel = d(7);
    v.Mode = static_cast<char>(l[8]);
    int fraction = d(19) * 1000 + d(20) * 100;
    if (l[21] != ' ')
        fraction += d(21) * 10;
    if (l[22] != ' ')
        fraction += d(22);
    v.Time = clockTime(d(10) * 10 + d(11), d(13) * 10 + d(14), d(16) * 10 + d(17), fraction);
    return v;
}

} // namespace vistrel::console
