/*
 * Splits one UTF-8 datagram into text records. A datagram with a CRLF anywhere is read line by
 * line, and a CR, LF or CRLF each ends a line; one without is a single record. A position past the
 * end (size + 1) means nothing is left.
 */
#include "console/inputs/datagram_records.h"

namespace vistrel::console {

namespace {

bool isBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

DatagramRecords::DatagramRecords(const QByteArray& datagram)
    : m_text(QString::fromUtf8(datagram)), m_pos(0), m_multiLine(m_text.contains(QLatin1String("\r\n"))) {}

qsizetype DatagramRecords::skipEmpty() {
    if (!m_multiLine)
        return 0;
    const qsizetype n = m_text.size();
    const QChar* const data = m_text.constData();
    qsizetype count = 0;
    while (m_pos < n && isBreak(data[m_pos])) {
        const bool cr = data[m_pos] == u'\r';
        ++m_pos;
        if (cr && m_pos < n && data[m_pos] == u'\n')
            ++m_pos;
        ++count;
    }
    // Only breaks remained, so none of them starts a record.
    if (m_pos >= n)
        m_pos = n + 1;
    return count;
}

QString DatagramRecords::next() {
    if (!m_multiLine) {
        m_pos = m_text.size() + 1;
        return m_text;
    }
    const qsizetype n = m_text.size();
    const QChar* const data = m_text.constData();
    const qsizetype start = m_pos;
    qsizetype end = start;
    while (end < n && !isBreak(data[end]))
        ++end;
    m_pos = end;
    // Example: "A\r\nB" yields "A" with position 3, then "B" with the end mark 5; a trailing
    // "\r\n" leaves no empty last record.
    if (m_pos < n) {
        const bool cr = data[m_pos] == u'\r';
        ++m_pos;
        if (cr && m_pos < n && data[m_pos] == u'\n')
            ++m_pos;
    }
    // Nothing behind the last line break: no record left.
    if (m_pos >= n)
        m_pos = n + 1;
    return m_text.mid(start, end - start);
}

void DatagramRecords::clear() {
    m_text.clear();
    // 1 is size + 1 of the empty text, the same end mark next and skipEmpty set.
    m_pos = 1;
    m_multiLine = false;
}

} // namespace vistrel::console
