// The editing mouse handlers of the design objects and how the canvas's
// mouse events reach them. Labels, shapes and images are painted by the
// canvas and have no events of their own: a press on one of them is the
// canvas's press at a point inside it. The handlers' editing steps (select,
// move, resize) come with the canvas editing commands.
#include "designer/form1.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "display/graphic_control.h"

#include <QMouseEvent>

namespace vistrel::designer {

void TForm1::ObjectMouseDown(QObject*, QMouseEvent*) {}

void TForm1::ObjectMouseMove(QObject*, QMouseEvent*) {}

void TForm1::ObjectMouseUp(QObject*, QMouseEvent*) {}

QObject* TForm1::objectAt(const QPoint& canvasPos) const {
    return m_canvas->controlAt(canvasPos);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    if (!Evaluation)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QObject* object = watched;
    if (watched == m_canvas) {
        // While a button is held, the object pressed keeps the mouse, as a
        // control that captured it.
        object = m_mouseObject && type != QEvent::MouseButtonPress ? m_mouseObject.data()
                                                                   : objectAt(mouse->position().toPoint());
        if (!object)
            return false; // the bare canvas: the form's own handlers
    }
    if (type == QEvent::MouseButtonPress)
        m_mouseObject = object;
    else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        m_mouseObject = nullptr;
    QMouseEvent onCanvas(type, m_canvas->mapFromGlobal(mouse->globalPosition()), mouse->globalPosition(),
                         mouse->button(), mouse->buttons(), mouse->modifiers());
    if (type == QEvent::MouseButtonPress)
        ObjectMouseDown(object, &onCanvas);
    else if (type == QEvent::MouseMove)
        ObjectMouseMove(object, &onCanvas);
    else
        ObjectMouseUp(object, &onCanvas);
    return true;
}

} // namespace vistrel::designer
