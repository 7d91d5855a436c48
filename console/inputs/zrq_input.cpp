#include "console/inputs/zrq_input.h"

#include <algorithm>

namespace vistrel::console {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
const QString OneBlank = QStringLiteral(" ");

// A label text never holds a control character: the display client splits
// a datagram at its line ends, so a CR or LF would start a second command.
QString blankControls(QString text) {
    for (QChar& ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = u' ';
    return text;
}

// Position p (from 1) of the line; 0 past its end.
char at(QByteArrayView body, int p) {
    return p >= 1 && p <= body.size() ? body[p - 1] : '\0';
}

// S(p, n): n characters from position p, fewer at the end of the line.
QByteArrayView span(QByteArrayView body, int p, int n) {
    if (p > body.size())
        return {};
    return body.sliced(p - 1, std::min<qsizetype>(n, body.size() - (p - 1)));
}

QString text(QByteArrayView bytes) {
    return blankControls(QString::fromLatin1(bytes));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allBlank(QByteArrayView bytes, qsizetype length) {
    return bytes.size() == length && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; });
}

// Position 11 of a row read as a number; -1 when it is none.
int digitAt11(QByteArrayView body) {
    const char c = at(body, 11);
    return isDigit(c) ? c - '0' : -1;
}

} // namespace

void ZrqInput::bytesReceived(QByteArrayView data) {
    for (const char c : data)
        ZRQCharReceived(c);
}

void ZrqInput::ZRQCharReceived(char c) {
    const bool lineEnd = c == CR || c == LF;
    if (m_skipping) {
        m_skipping = !lineEnd;
        return;
    }
    if (m_count < MaxLine)
        m_buffer[m_count] = c;
    ++m_count;
    if (c == CR && m_count >= MinLine && m_count <= MaxLine) {
        const int length = m_count;
        m_count = 0;
        EvaluateZRQLine(QByteArrayView(m_buffer, length));
        return;
    }
    // Bytes of 128 and more are negative here and fall outside too. A bad
    // line is dropped whole: its rest up to the line end is no line either.
    if (m_count > MaxLine || c < ' ' || c > 'Z') {
        m_count = 0;
        m_skipping = !lineEnd;
    }
}

void ZrqInput::sendLabel(int label, const QString& text) {
    m_host.send(QStringLiteral("Label ") + QString::number(label) + QStringLiteral(" Text ") + text);
}

void ZrqInput::EvaluateZRQLine(QByteArrayView line) {
    // The fields are read from the characters before the CR: a short line
    // leaves its last fields short rather than ending them in the CR.
    const QByteArrayView body = line.endsWith(CR) ? line.chopped(1) : line;
    const char first = at(body, 1);
    if (first >= 'A' && first <= 'H') {
        if (at(body, 5) == '.' || (at(body, 5) == ' ' && span(body, 13, 7) == QByteArrayView(" 0:00.0")))
            runningTimeRow(body);
        else
            resultRow(body);
    } else if (first == 'L') {
        if (!body.contains(':') && !body.contains('.'))
            clearLine();
    } else if (isDigit(first) || first == ' ') {
        if (at(body, 4) != '.' && at(body, 4) != ' ')
            return;
        if (allBlank(span(body, 4, 8), 8) && allBlank(span(body, 14, 4), 4) && at(body, 13) != ' ') {
            sendLabel(51, text(span(body, 12, 2)) + u'/' + text(span(body, 18, 2)));
        } else {
            const QString time = text(span(body, 13, 8));
            m_host.setCurrentTime(time);
            sendLabel(50, time);
        }
    }
}

void ZrqInput::runningTimeRow(QByteArrayView body) {
    const QString time = text(body.sliced(std::min<qsizetype>(12, body.size())));
    m_host.setCurrentTime(time);
    sendLabel(50, time);
    m_runningTimeLane = at(body, 1);
}

void ZrqInput::resultRow(QByteArrayView body) {
    const char letter = at(body, 1);
    const int k = letter - 'A' + 1;
    if (letter == m_runningTimeLane) {
        m_host.setCurrentTime(QString());
        sendLabel(50, OneBlank);
        m_runningTimeLane = 0;
    }
    const bool wide = at(body, 11) == ' ' && span(body, 22, 2) != QByteArrayView("  ");
    const QString rowText = text(span(body, 2, 3));
    const QString rank = wide ? text(span(body, 22, 2)) : text(span(body, 11, 1));
    const QString time = text(span(body, 13, 8));
    const bool rankOriented = m_host.rankOriented();
    const int d = digitAt11(body);

    if (!rankOriented) {
        if (wide)
            m_host.setGridLane(k, rowText);
        m_host.setGridRank(k, rank);
        m_host.setGridTime(k, time);
    } else if (d >= 1) {
        // The grid has rows for lanes 1 to 8; a row for lane 9 shows on the
        // display only.
        if (d <= GridRows) {
            m_host.setGridRank(d, QString::number(k));
            m_host.setGridTime(d, time);
        }
    } else {
        m_host.setGridRank(k, QString());
        m_host.setGridTime(k, QString());
    }

    if (!wide)
        sendLabel(4 * k - 2, QString::number(k));
    else if (letter == 'A' || letter == 'B')
        sendLabel(4 * k - 2, rowText);
    sendLabel(4 * k - 1, rank);
    sendLabel(4 * k + 1, time);
    if (at(body, 5) == ' ') {
        if (rankOriented)
            sendLabel(4 * k, OneBlank);
    } else if (!rankOriented) {
        sendLabel(4 * k, blankControls(m_host.laneName(k)));
    } else if (d >= 1) {
        sendLabel(4 * k, blankControls(m_host.laneName(d)));
    }
}

void ZrqInput::clearLine() {
    const bool rankOriented = m_host.rankOriented();
    for (int i = 1; i <= GridRows; ++i) {
        sendLabel(4 * i - 1, OneBlank);
        m_host.setGridRank(i, QString());
        if (rankOriented)
            sendLabel(4 * i, OneBlank);
        sendLabel(4 * i + 1, OneBlank);
        m_host.setGridTime(i, QString());
    }
    m_host.setCurrentTime(QString());
    sendLabel(50, OneBlank);
}

void ZrqInput::laneNameChanged(int lane, const QString& name) {
    if (!m_host.rankOriented())
        sendLabel(4 * lane, blankControls(name));
}

} // namespace vistrel::console
