#pragma once
// A network-display datagram as the records it holds, taken one at a time
// as they are evaluated: decoded as UTF-8; when it holds a CR LF, its lines
// (ended by CR LF, a lone CR or a lone LF, a final line break making no
// empty last line), otherwise the whole text as one record. Nothing is split
// ahead, so a datagram of tens of thousands of records costs no more memory
// than its text, and a run of empty records is passed over in one step.

#include <QByteArray>
#include <QString>

namespace vistrel::console {

class DatagramRecords {
public:
    DatagramRecords() = default;
    explicit DatagramRecords(const QByteArray& datagram);

    // No record left.
    bool atEnd() const { return m_pos > m_text.size(); }
    // The records are the datagram's lines (it holds a CR LF).
    bool multiLine() const { return m_multiLine; }
    // Passes over the empty lines next in turn; how many there were (0 for
    // a datagram of one record, whose record is taken by next()).
    qsizetype skipEmpty();
    // The next record; atEnd() must be false.
    QString next();
    // Drops the records left.
    void clear();

private:
    QString m_text;
    // Where the next record starts; beyond the text when none is left.
    qsizetype m_pos = 1;
    bool m_multiLine = false;
};

} // namespace vistrel::console
