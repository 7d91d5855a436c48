#include "common/log_memo.h"

#include "platform/text_file.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace vistrel::common {

namespace {

// Drops whole lines from the top until the text is within LogMemoBytes.
void dropOldestBeyondBytes(QTextDocument* document) {
    const qsizetype excess = qsizetype(document->characterCount()) - LogMemoBytes / 2;
    if (excess <= 0)
        return;
    QTextBlock keep = document->begin();
    for (qsizetype dropped = 0; keep.isValid() && dropped < excess; keep = keep.next())
        dropped += keep.length();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::Start);
    if (keep.isValid())
        cursor.setPosition(keep.position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Appends lines already cut to what the log shows: a cut line is not cut
// again, as its marker would then be counted as the characters not shown.
void appendShownLines(QPlainTextEdit* memo, const QStringList& shown) {
    if (shown.isEmpty())
        return;
    memo->appendPlainText(shown.join(u'\n'));
    dropOldestBeyondBytes(memo->document());
}

} // namespace

void makeLogMemo(QPlainTextEdit* memo) {
    memo->setReadOnly(true);
    memo->setUndoRedoEnabled(false);
    memo->setMaximumBlockCount(LogMemoLines);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString logMemoLine(const QString& line) {
    if (line.size() <= LogMemoLineChars)
        return line; // shared, not copied
    return platform::cutLine(line, LogMemoLineChars);
}

void appendLogLines(QPlainTextEdit* memo, const QStringList& lines) {
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString& line : lines)
        shown.append(logMemoLine(line));
    appendShownLines(memo, shown);
}

void appendLogLine(QPlainTextEdit* memo, const QString& line) {
    memo->appendPlainText(logMemoLine(line));
    dropOldestBeyondBytes(memo->document());
}

LogMemoFeed::LogMemoFeed(QPlainTextEdit* memo) : m_memo(memo) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { flush(); });
}

void LogMemoFeed::add(const QString& line) {
    add(line, 1);
}

void LogMemoFeed::add(const QString& line, qsizetype times) {
    if (times <= 0)
        return;
    // Cut now: what waits stays small too. Of a run longer than what is
    // kept only the last are added.
    const QString cut = logMemoLine(line);
    const qsizetype added = std::min(times, LogFeedLines);
    m_notShown += times - added;
    for (qsizetype i = 0; i < added; ++i)
        m_lines.append(cut);
    if (m_lines.size() > LogFeedLines) {
        const qsizetype excess = m_lines.size() - LogFeedLines;
        m_lines.remove(0, excess);
        m_notShown += excess;
    }
    if (m_timer.isActive())
        return;
    const qint64 since = m_sinceAppend.isValid() ? m_sinceAppend.elapsed() : LogFeedMs;
    m_timer.start(int(std::max<qint64>(0, LogFeedMs - since)));
}

void LogMemoFeed::flush() {
    m_timer.stop();
    if (m_lines.isEmpty())
        return;
    if (m_notShown > 0)
        m_lines.prepend(QStringLiteral("… %1 lines not shown").arg(m_notShown));
    // The lines were cut when they came.
    if (m_memo)
        appendShownLines(m_memo, m_lines);
    m_lines.clear();
    m_notShown = 0;
    m_sinceAppend.start();
}

} // namespace vistrel::common
