/*
 * Lays out one line of plain text as runs placed at x offsets. The text is split at tabs, and each
 * piece is split into runs of at most 1024 UTF-16 units that are measured one by one. A tab moves
 * x to the next stop. lineWidth measures directly when one run would do, and drawLine draws the
 * runs on the baseline.
 */
#include "display/text_layout.h"

#include <QPainter>
#include <algorithm>

namespace vistrel::display {

namespace {
constexpr qsizetype MaxRunLength = 1024;
constexpr qint64 MaxWidth = qint64(1) << 30; // positions stay within int
} // namespace

TextLine layoutLine(const QFontMetrics& fm, const QString& text) {
    TextLine line;
    const qint64 tabStop = 8 * qint64(fm.averageCharWidth());
    qint64 x = 0;
    qsizetype start = 0;
    // Using <= lets an empty text, or a trailing tab, pass once more and end with no extra run.
    while (start <= text.size()) {
        qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        const qsizetype end = tab < 0 ? text.size() : tab;
        // Long runs are measured in pieces: Qt's text widths overflow past
        // some ten million pixels.
        qsizetype from = start;
        while (from < end) {
            qsizetype to = std::min(end, from + MaxRunLength);
            // A cut never falls between the two halves of a surrogate pair.
            if (to < end && text.at(to - 1).isHighSurrogate())
                --to;
            const QString run = text.mid(from, to - from);
            line.runs.append({int(x), run});
            x = std::min<qint64>(x + fm.horizontalAdvance(run), MaxWidth);
            from = to;
        }
        if (tab < 0)
            break;
        // With an average character width of 6, stops fall every 48 pixels: x = 50 or x = 48 both
        // move to 96. A zero width advances by one space instead.
        x = tabStop > 0 ? (x / tabStop + 1) * tabStop : x + fm.horizontalAdvance(QLatin1Char(' '));
        x = std::min<qint64>(x, MaxWidth);
        start = tab + 1;
    }
    line.width = int(x);
    return line;
}

int lineWidth(const QFontMetrics& fm, const QString& text) {
    // The usual caption: short, no tab.
    if (text.size() <= MaxRunLength && !text.contains(QLatin1Char('\t')))
        return int(std::min<qint64>(fm.horizontalAdvance(text), MaxWidth));
    return layoutLine(fm, text).width;
}

void drawLine(QPainter& painter, const QFontMetrics& fm, const TextLine& line, int x, int y) {
    for (const TextLine::Run& r : line.runs)
        painter.drawText(QPoint(x + r.x, y + fm.ascent()), r.text);
}

} // namespace vistrel::display
