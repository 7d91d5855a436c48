/*
 * Holds the mouse logic for one canvas object. hoverZone() picks the cursor from the pointer's
 * place inside the object, and press() turns the last hovered cursor into a drag mode. move() then
 * derives new bounds from that mode, and release() disarms it. Sizes and positions are clamped
 * through display::MaxControlSize.
 */
#include "designer/core/canvas_drag.h"

#include "display/vcl_types.h"

#include <algorithm>
#include <cstdlib>

namespace vistrel::designer {

namespace {

// The bounds the display objects keep (see TGraphicControl): sizes from 1
// here, since an object of size 0 could not be grabbed any more.
int dragSize(qint64 v) {
    return int(std::clamp<qint64>(v, 1, display::MaxControlSize));
}
int dragPosition(qint64 v) {
    const qint64 limit = qint64(display::MaxControlSize) * 4;
    return int(std::clamp<qint64>(v, -limit, limit));
}

} // namespace

Qt::CursorShape cursorShape(CanvasCursor cursor) {
    switch (cursor) {
    case CanvasCursor::HandPoint: return Qt::PointingHandCursor;
    case CanvasCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case CanvasCursor::SizeWE: return Qt::SizeHorCursor;
    case CanvasCursor::SizeNS: return Qt::SizeVerCursor;
    case CanvasCursor::Default: break;
    }
    return Qt::ArrowCursor;
}

CanvasCursor hoverZone(int width, int height, QPoint p) {
    // The quarter depths are taken on 64-bit absolute values, so extreme or negative sizes cannot
    // overflow.
    const qint64 qw = std::abs(qint64(width)) / 4;
    const qint64 qh = std::abs(qint64(height)) / 4;
    const qint64 dx = std::abs(qint64(width) - p.x());
    const qint64 dy = std::abs(qint64(height) - p.y());
    // Example: for a 100 x 40 object the zones are 25 and 10 deep, so (90, 35) resizes both sides
    // and (20, 35) resizes only the height.
    if (dx <= qw && dy <= qh)
        return CanvasCursor::SizeNWSE;
    if (dx <= qw)
        return CanvasCursor::SizeWE;
    if (dy <= qh)
        return CanvasCursor::SizeNS;
    return CanvasCursor::HandPoint;
}

MarkDots markDots(const QRect& b) {
    const int l = b.x(), t = b.y(), w = b.width(), h = b.height();
    // Subtracting 2 centres each 4 x 4 mark on its corner.
    return {{l - 2, t - 2}, {l + w - 2, t - 2}, {l - 2, t + h - 2}, {l + w - 2, t + h - 2}};
}

CanvasCursor ObjectDrag::hoverCanvas() {
    m_cursor = CanvasCursor::Default;
    return m_cursor;
}

void ObjectDrag::press(Qt::MouseButton button, QPoint p) {
    m_mode = DragMode::None;
    if (button != Qt::LeftButton)
        return;
    // The mode comes from the cursor set by the last move(), so a press with no hover before it
    // moves the object.
    switch (m_cursor) {
    case CanvasCursor::SizeNWSE: m_mode = DragMode::SizeBoth; break;
    case CanvasCursor::SizeWE: m_mode = DragMode::SizeWidth; break;
    case CanvasCursor::SizeNS: m_mode = DragMode::SizeHeight; break;
    default:
        m_mode = DragMode::Move;
        m_press = p;
        break;
    }
}

QRect ObjectDrag::move(const QRect& bounds, QPoint p, Qt::MouseButtons held) {
    m_cursor = hoverZone(bounds.width(), bounds.height(), p);
    if (!(held & Qt::LeftButton))
        return bounds;
    int left = bounds.x(), top = bounds.y(), width = bounds.width(), height = bounds.height();
    switch (m_mode) {
    case DragMode::SizeBoth:
        // The point is in the object's own coordinates, so it directly gives the new width and
        // height.
        width = dragSize(p.x());
        height = dragSize(p.y());
        break;
    case DragMode::SizeWidth: width = dragSize(p.x()); break;
    case DragMode::SizeHeight: height = dragSize(p.y()); break;
    case DragMode::Move:
        // The object shifts by the pointer's offset from the press point, which keeps the grabbed
        // spot under the pointer.
        left = dragPosition(qint64(left) + p.x() - m_press.x());
        top = dragPosition(qint64(top) + p.y() - m_press.y());
        break;
    case DragMode::None: break;
    }
    return {left, top, width, height};
}

void ObjectDrag::release(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        m_mode = DragMode::None;
}

} // namespace vistrel::designer
