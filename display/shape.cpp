/*
 * TShape paints one figure, chosen by its shape type, with its pen and brush. Each setter stores a
 * value and invalidates only when the value changed. paint derives the figure's box from the pen
 * width and the control size, then passes that box with the visible area to gdi::draw.
 */
#include "display/shape.h"

#include "display/gdi_draw.h"

#include <QPainter>
#include <algorithm>

namespace vistrel::display {

TShape::TShape(TDisplaySurface* surface, const QString& name) : TGraphicControl(surface, name) {
    setBounds(0, 0, 65, 65);
}

void TShape::setPen(const TPen& p) {
    TPen next = p;
    if (next.width < 0) // a pen keeps its width when given a negative one
        next.width = m_pen.width;
    // Capping the width keeps the inset arithmetic in paint within int.
    next.width = std::min(next.width, MaxControlSize);
    if (next == m_pen)
        return;
    m_pen = next;
    invalidate();
}

void TShape::setBrush(const TBrush& b) {
    if (b == m_brush)
        return;
    m_brush = b;
    invalidate();
}

void TShape::setShape(TShapeType s) {
    if (s == m_shape)
        return;
    m_shape = s;
    invalidate();
}

// The figure inside the bounds: the pen's outline lies inside the control;
// squares, rounded squares and circles take the shorter side, centred.
void TShape::paint(QPainter& painter) {
    const int pw = m_pen.width;
    // The box is inset by half the pen width. Example: a 65-wide control with pen 4 gives x = 2, w
    // = 62 and right = 64. Pen 1 gives x = 0, w = 65 and right = 65, while pen 0 shrinks w to 64.
    int x = pw / 2, y = x;
    int w = width() - pw + 1, h = height() - pw + 1;
    if (pw == 0) {
        --w;
        --h;
    }
    const int s = std::min(w, h);
    const TShapeType kind = gdi::sanitized(m_shape);
    if (kind == TShapeType::Square || kind == TShapeType::RoundSquare || kind == TShapeType::Circle) {
        // The extra length of the longer side is split evenly, which centres the square.
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    gdi::Figure f;
    f.left = x;
    f.top = y;
    f.right = x + w;
    f.bottom = y + h;
    switch (kind) {
    case TShapeType::Rectangle:
    case TShapeType::Square:
        f.kind = gdi::FigureKind::Rectangle;
        break;
    case TShapeType::RoundRect:
    case TShapeType::RoundSquare:
        f.kind = gdi::FigureKind::RoundRect;
        // Corners are a quarter of the shorter side: s = 64 gives 16 x 16 corners.
        f.cornerWidth = f.cornerHeight = s / 4;
        break;
    case TShapeType::Ellipse:
    case TShapeType::Circle:
        f.kind = gdi::FigureKind::Ellipse;
        break;
    }
    // Drawing is limited to the control and, when the painter clips, to its clip rectangle as
    // well.
    QRect visible = QRect(0, 0, width(), height());
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect().toAlignedRect();
    gdi::draw(painter, f, m_pen, m_brush, visible);
}

} // namespace vistrel::display
