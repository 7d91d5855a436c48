#include "display/text_layout.h"

#include <QPainter>
#include <algorithm>

namespace vistrel::display {

TextLine layoutLine(const QFontMetrics& fm, const QString& text) {
    TextLine line;
    const qint64 tabStop = 8 * qint64(fm.averageCharWidth());
    qint64 x = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        const qsizetype end = tab < 0 ? text.size() : tab;
        if (end > start) {
            const QString run = text.mid(start, end - start);
            line.runs.append({int(x), run});
            x += fm.horizontalAdvance(run);
        }
        if (tab < 0)
            break;
        x = tabStop > 0 ? (x / tabStop + 1) * tabStop : x + fm.horizontalAdvance(QLatin1Char(' '));
        // Keep positions within int for absurdly long texts.
        x = std::min<qint64>(x, 1 << 30);
        start = tab + 1;
    }
    line.width = int(std::min<qint64>(x, 1 << 30));
    return line;
}

void drawLine(QPainter& painter, const QFontMetrics& fm, const TextLine& line, int x, int y) {
    for (const TextLine::Run& r : line.runs)
        painter.drawText(QPoint(x + r.x, y + fm.ascent()), r.text);
}

} // namespace vistrel::display
