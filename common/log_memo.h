#pragma once
// Memos that programs append log lines to (the console's Debug tab and its
// send log): each keeps its last LogMemoLines lines and, of those, no more
// than LogMemoBytes of text, so that long lines (a 64 KiB record echoed)
// cannot make it grow to gigabytes; a line longer than a person reads is
// cut.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

class QPlainTextEdit;

namespace vistrel::common {

inline constexpr int LogMemoLines = 10000;
// The memo's text, two bytes a character.
inline constexpr qsizetype LogMemoBytes = 4 * 1024 * 1024;
// Characters of a line shown; the rest becomes "… N characters not shown".
inline constexpr qsizetype LogMemoLineChars = 1000;

// Makes memo a log: read only, lines not wrapped, its last LogMemoLines
// lines kept.
void makeLogMemo(QPlainTextEdit* memo);

// The line as the log shows it: cut behind LogMemoLineChars characters.
QString logMemoLine(const QString& line);

// Appends the lines in one go (each cut as logMemoLine does), then drops the
// oldest lines until the text is within LogMemoBytes again.
void appendLogLines(QPlainTextEdit* memo, const QStringList& lines);
void appendLogLine(QPlainTextEdit* memo, const QString& line);

// Lines for a log memo that may come faster than a person reads them (an
// input's echo under a flood): they wait for the next turn of the event
// loop, at most LogFeedMs after the last append, and are then appended
// together; of more than LogFeedLines only the latest are kept, behind one
// line "… N lines not shown". Appending is then cheap whatever the rate.
class LogMemoFeed {
public:
    static constexpr int LogFeedMs = 50;
    static constexpr qsizetype LogFeedLines = 100;

    explicit LogMemoFeed(QPlainTextEdit* memo);
    LogMemoFeed(const LogMemoFeed&) = delete;
    LogMemoFeed& operator=(const LogMemoFeed&) = delete;

    void add(const QString& line);
    // The line so many times in a row, at the cost of at most LogFeedLines.
    void add(const QString& line, qsizetype times);
    // Appends what waits now.
    void flush();

private:
    QPointer<QPlainTextEdit> m_memo;
    QStringList m_lines;
    qsizetype m_notShown = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceAppend;
};

} // namespace vistrel::common
