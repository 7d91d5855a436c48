/*
 * A windowless control keeps its clamped bounds and its visibility. On each change it asks its
 * surface to repaint the area it leaves and the area it takes. It joins the surface when
 * constructed and leaves it when destroyed.
 */
#include "display/graphic_control.h"

#include "display/display_surface.h"
#include "display/vcl_types.h"

#include <algorithm>

namespace vistrel::display {

namespace {
// Positions may reach four times the largest size, so a control can stand far off the surface
// without unbounded coordinates.
constexpr int MaxPosition = 4 * MaxControlSize;

int clampSize(int v) {
    return std::clamp(v, 0, MaxControlSize);
}
int clampPosition(int v) {
    return std::clamp(v, -MaxPosition, MaxPosition);
}
} // namespace

TGraphicControl::TGraphicControl(TDisplaySurface* surface, const QString& name) : QObject(surface), m_surface(surface) {
    setObjectName(name);
    if (m_surface)
        m_surface->addControl(this);
}

TGraphicControl::~TGraphicControl() {
    // The surface repaints the control's area before it is removed, so what lay below shows again.
    if (m_surface) {
        invalidate();
        m_surface->removeControl(this);
    }
}

void TGraphicControl::setLeft(int v) {
    setBounds(v, top(), width(), height());
}
void TGraphicControl::setTop(int v) {
    setBounds(left(), v, width(), height());
}
void TGraphicControl::setWidth(int v) {
    setBounds(left(), top(), v, height());
}
void TGraphicControl::setHeight(int v) {
    setBounds(left(), top(), width(), v);
}

void TGraphicControl::setBounds(int left, int top, int width, int height) {
    const QRect r(clampPosition(left), clampPosition(top), clampSize(width), clampSize(height));
    // The comparison is made after clamping, so a value that clamps to the current bounds causes
    // no repaint.
    if (r == m_bounds)
        return;
    invalidate(); // the old area
    m_bounds = r;
    invalidate(); // the new area
}

void TGraphicControl::setVisible(bool v) {
    if (v == m_visible)
        return;
    // When hiding, the area is invalidated while the control is still visible, since invalidate()
    // does nothing otherwise. When showing, only the call after the flag changes has effect.
    if (m_visible)
        invalidate();
    m_visible = v;
    invalidate();
}

void TGraphicControl::bringToFront() {
    if (m_surface)
        m_surface->bringToFront(this);
}

void TGraphicControl::invalidate() {
    // Zero width or height leaves nothing to repaint.
    if (m_surface && m_visible && !m_bounds.isEmpty())
        m_surface->update(m_bounds);
}

} // namespace vistrel::display
