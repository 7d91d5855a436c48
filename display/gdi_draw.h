#pragma once
// Drawing of figures (rectangle, rounded rectangle, ellipse, line) with the
// class library's pens and brushes, pixel for pixel as Windows draws them:
// GDI rectangles exclude their right and bottom edge, a line excludes its
// end point, dashed 1-pixel pens fill their gaps with a solid brush's colour
// (opaque background mode), hatches leave their gaps alone, and the pen mode
// (a binary raster operation) applies to pen and brush alike.

#include "display/vcl_types.h"

#include <QList>
#include <QPainter>
#include <QRect>
#include <optional>

namespace vistrel::display::gdi {

// Values outside the enumerations fall back to the defaults (solid, copy,
// rectangle) so that no table is ever indexed with them.
TPenStyle sanitized(TPenStyle s);
TPenMode sanitized(TPenMode m);
TBrushStyle sanitized(TBrushStyle s);
TShapeType sanitized(TShapeType s);

// How a pen mode combines a colour with the pixels below.
struct RasterOp {
    bool draws = true; // false for nop
    bool copy = true;  // the colour replaces the pixel
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    std::optional<QColor> fixedColor; // black and white ignore the colour
};
RasterOp rasterOp(TPenMode mode);

// Dash pattern in pixels of a pen style; empty for solid lines.
QList<qreal> dashPattern(TPenStyle style);
// Qt's hatch for a brush style (Qt::NoBrush for clear).
Qt::BrushStyle qtBrushStyle(TBrushStyle style);

enum class FigureKind { Rectangle, RoundRect, Ellipse, Line };

struct Figure {
    FigureKind kind = FigureKind::Rectangle;
    // Rectangle, RoundRect, Ellipse: the GDI rectangle (right and bottom
    // exclusive); RoundRect: the corner ellipse's width and height.
    int left = 0, top = 0, right = 0, bottom = 0;
    int cornerWidth = 0, cornerHeight = 0;
    // Line: from, to (the end point is not drawn by a 1-pixel pen).
    QPoint from, to;
};

// Draws the figure. visible is the part of the painter's coordinates that
// can show (bounds the work done for raster operations).
void draw(QPainter& painter, const Figure& figure, const TPen& pen, const TBrush& brush, const QRect& visible);

} // namespace vistrel::display::gdi
