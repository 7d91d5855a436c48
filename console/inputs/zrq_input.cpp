#include "console/inputs/zrq_input.h"

#include "console/inputs/name_text.h"

#include <algorithm>

namespace vistrel::console {

namespace {

// A ZRQ line read by position (from 1): only the characters before its CR,
// so that a short line leaves its last fields short rather than ending them
// in the CR.
class ZrqFields {
public:
    static constexpr char CR = '\r';
    static constexpr char LF = '\n';

    explicit ZrqFields(QByteArrayView line) : m_body(line.endsWith(CR) ? line.chopped(1) : line) {}

    // Position p; 0 past the end.
    char at(int p) const { return p >= 1 && p <= m_body.size() ? m_body[p - 1] : '\0'; }
    // S(p, n): n characters from position p, fewer at the end of the line.
    QByteArrayView span(int p, int n) const {
        if (p < 1 || p > m_body.size())
            return {};
        return m_body.sliced(p - 1, std::min<qsizetype>(n, m_body.size() - (p - 1)));
    }
    // S(p, n) as a label text.
    QString text(int p, int n) const { return blankControlCharacters(QString::fromLatin1(span(p, n))); }
    // Position p up to the end as a label text.
    QString rest(int p) const { return text(p, int(m_body.size())); }
    // S(p, n) is n blanks.
    bool blank(int p, int n) const {
        const QByteArrayView s = span(p, n);
        return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
    }
    bool digit(int p) const { return at(p) >= '0' && at(p) <= '9'; }
    // Position p read as a number; -1 when it is none.
    int number(int p) const { return digit(p) ? at(p) - '0' : -1; }
    bool contains(char c) const { return m_body.contains(c); }

    // The text that blanks a label while keeping it apart from an empty one.
    static QString oneBlank() { return QStringLiteral(" "); }

private:
    QByteArrayView m_body;
};

} // namespace

void ZrqInput::bytesReceived(QByteArrayView data) {
    for (const char c : data)
        ZRQCharReceived(c);
}

void ZrqInput::ZRQCharReceived(char c) {
    if (c == ZrqFields::CR) {
        // The line end: a line of 19 to 24 characters is read; a shorter or
        // longer one, or the rest of a line being dropped, is not.
        const int length = m_count + 1;
        const bool line = !m_skipping && length >= MinLine && length <= MaxLine;
        m_count = 0;
        m_skipping = false;
        if (line) {
            m_buffer[length - 1] = c;
            EvaluateZRQLine(QByteArrayView(m_buffer, length));
        }
        return;
    }
    if (m_skipping)
        return;
    // A byte outside " " .. "Z" (bytes of 128 and more are negative here):
    // between lines (idle and framing bytes: STX, ESC, XON, the LF of CR LF)
    // it is dropped alone and costs the next line nothing; inside a line it
    // is noise on the line, which is then dropped up to its CR, so that no
    // part of it is read as a line of its own.
    if (c < ' ' || c > 'Z') {
        m_skipping = m_count > 0;
        m_count = 0;
        return;
    }
    // A 25th character: the line is too long, it is dropped up to its CR,
    // so that its tail is not read as a line either.
    if (m_count == MaxLine) {
        m_count = 0;
        m_skipping = true;
        return;
    }
    m_buffer[m_count++] = c;
}

void ZrqInput::sendLabel(int label, const QString& text) {
    m_host.send(QStringLiteral("Label ") + QString::number(label) + QStringLiteral(" Text ") + text);
}

void ZrqInput::EvaluateZRQLine(QByteArrayView line) {
    const ZrqFields f(line);
    const char first = f.at(1);
    if (first >= 'A' && first <= 'H') {
        if (f.at(5) == '.' || (f.at(5) == ' ' && f.span(13, 7) == QByteArrayView(" 0:00.0")))
            runningTimeRow(line);
        else
            resultRow(line);
    } else if (first == 'L') {
        if (!f.contains(':') && !f.contains('.'))
            clearLine();
    } else if (f.digit(1) || first == ' ') {
        if (f.at(4) != '.' && f.at(4) != ' ')
            return;
        if (f.blank(4, 8) && f.blank(14, 4) && f.at(13) != ' ') {
            sendLabel(51, f.text(12, 2) + u'/' + f.text(18, 2));
        } else {
            const QString time = f.text(13, 8);
            m_host.setCurrentTime(time);
            sendLabel(50, time);
        }
    }
}

void ZrqInput::runningTimeRow(QByteArrayView line) {
    const ZrqFields f(line);
    const QString time = f.rest(13);
    m_host.setCurrentTime(time);
    sendLabel(50, time);
    m_runningTimeLane = f.at(1);
}

void ZrqInput::resultRow(QByteArrayView line) {
    const ZrqFields f(line);
    const char letter = f.at(1);
    const int k = letter - 'A' + 1;
    if (letter == m_runningTimeLane) {
        m_host.setCurrentTime(QString());
        sendLabel(50, ZrqFields::oneBlank());
        m_runningTimeLane = 0;
    }
    const bool wide = f.at(11) == ' ' && f.span(22, 2) != QByteArrayView("  ");
    const QString rowText = f.text(2, 3);
    const QString rank = wide ? f.text(22, 2) : f.text(11, 1);
    const QString time = f.text(13, 8);
    const bool rankOriented = m_host.rankOriented();
    const int d = f.number(11);

    if (!rankOriented) {
        if (wide)
            m_host.setGridText(GridColumn::Lane, k, rowText);
        m_host.setGridText(GridColumn::Rank, k, rank);
        m_host.setGridText(GridColumn::Time, k, time);
    } else if (d >= 1) {
        // The grid has rows for lanes 1 to 8; a row for lane 9 shows on the
        // display only.
        if (d <= GridRows) {
            m_host.setGridText(GridColumn::Rank, d, QString::number(k));
            m_host.setGridText(GridColumn::Time, d, time);
        }
    } else {
        m_host.setGridText(GridColumn::Rank, k, QString());
        m_host.setGridText(GridColumn::Time, k, QString());
    }

    if (!wide)
        sendLabel(4 * k - 2, QString::number(k));
    else if (letter == 'A' || letter == 'B')
        sendLabel(4 * k - 2, rowText);
    sendLabel(4 * k - 1, rank);
    sendLabel(4 * k + 1, time);
    if (f.at(5) == ' ') {
        if (rankOriented)
            sendLabel(4 * k, ZrqFields::oneBlank());
    } else if (!rankOriented) {
        sendLabel(4 * k, blankControlCharacters(m_host.laneName(k)));
    } else if (d >= 1) {
        sendLabel(4 * k, blankControlCharacters(m_host.laneName(d)));
    }
}

void ZrqInput::clearLine() {
    const bool rankOriented = m_host.rankOriented();
    for (int i = 1; i <= GridRows; ++i) {
        sendLabel(4 * i - 1, ZrqFields::oneBlank());
        m_host.setGridText(GridColumn::Rank, i, QString());
        if (rankOriented)
            sendLabel(4 * i, ZrqFields::oneBlank());
        sendLabel(4 * i + 1, ZrqFields::oneBlank());
        m_host.setGridText(GridColumn::Time, i, QString());
    }
    m_host.setCurrentTime(QString());
    sendLabel(50, ZrqFields::oneBlank());
}

} // namespace vistrel::console
