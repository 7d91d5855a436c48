#pragma once
// One line of plain text as the class library's labels lay it out: no
// markup, no accelerator characters, tabs expanded to stops every eight
// average character widths, advances without kerning.

#include <QFontMetrics>
#include <QList>
#include <QString>

class QPainter;

namespace vistrel::display {

struct TextLine {
    struct Run {
        int x;
        QString text;
    };
    QList<Run> runs;
    int width = 0;
};

TextLine layoutLine(const QFontMetrics& fm, const QString& text);

// The width layoutLine gives, without building the runs.
int lineWidth(const QFontMetrics& fm, const QString& text);

// Draws the line with its left edge at x and its top at y.
void drawLine(QPainter& painter, const QFontMetrics& fm, const TextLine& line, int x, int y);

} // namespace vistrel::display
