/*
 * Hosts the canvas at its top left, sizes it from the area's old and new sizes unless it is told
 * to keep its size, and reports every canvas resize through canvasResized.
 */
#include "designer/canvas_area.h"

#include "designer/core/canvas_extent.h"
#include "display/display_surface.h"

#include <QResizeEvent>

namespace vistrel::designer {

CanvasArea::CanvasArea(display::TDisplaySurface* canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
    setObjectName(QStringLiteral("CanvasArea"));
    m_canvas->setParent(this);
    m_canvas->move(0, 0);
    m_canvas->show();
    m_canvas->installEventFilter(this);
}

void CanvasArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_canvasKeepsItsSize)
        m_canvas->resize(canvasSizeInArea(m_canvas->size(), event->oldSize(), event->size()));
}

void CanvasArea::setCanvasKeepsItsSize(bool on) {
    if (on == m_canvasKeepsItsSize)
        return;
    m_canvasKeepsItsSize = on;
    if (!on)
        m_canvas->resize(m_canvas->size().expandedTo(size()));
}

bool CanvasArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_canvas && event->type() == QEvent::Resize && canvasResized)
        canvasResized();
    return QWidget::eventFilter(watched, event);
}

} // namespace vistrel::designer
