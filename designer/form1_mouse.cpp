// The editing mouse handlers of the design objects and how the canvas's
// mouse events reach them. Labels, shapes and images are painted by the
// canvas and have no events of their own: a press on one of them is the
// canvas's press at a point inside it. The marks lie above the objects but
// let the mouse pass, so a press on a mark reaches the object below.
#include "designer/core/canvas_editor.h"
#include "designer/form1.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "display/graphic_control.h"
#include "platform/application.h"

#include <QAction>
#include <QMouseEvent>

namespace vistrel::designer {

namespace {

// The event's point in the object's own coordinates.
QPoint objectPoint(const CanvasObject& object, const QMouseEvent* event) {
    return event->position().toPoint() - object.bounds().topLeft();
}

} // namespace

void TForm1::ObjectMouseDown(QObject* object, QMouseEvent* event) {
    CanvasEditor* editor = canvasEditor();
    const CanvasObject target = CanvasObject::of(object);
    if (!editor || target.isNull())
        return;
    editor->mousePress(target, event->button(), objectPoint(target, event));
    showSelection();
    const DragMode mode = editor->drag().mode();
    Moving = mode == DragMode::Move;
    SizingBoth = mode == DragMode::SizeBoth;
    SizingWidth = mode == DragMode::SizeWidth;
    SizingHeight = mode == DragMode::SizeHeight;
    if (Moving) {
        PressX = editor->drag().pressPoint().x();
        PressY = editor->drag().pressPoint().y();
    }
    if (event->button() == Qt::RightButton) {
        ObjectProperties1Click();
        // The dialog took the mouse while the button was down: its release
        // went to the dialog, so the object no longer holds the mouse.
        m_mouseObject = nullptr;
    }
}

void TForm1::ObjectMouseMove(QObject* object, QMouseEvent* event) {
    CanvasEditor* editor = canvasEditor();
    const CanvasObject target = CanvasObject::of(object);
    if (!editor || target.isNull())
        return;
    const bool changed = editor->mouseMove(target, objectPoint(target, event), event->buttons());
    setCursor(cursorShape(editor->drag().cursor()));
    if (changed) {
        MarkObject(object);
        // A move or resize with the mouse is a change the close question asks about.
        Saved = false;
    }
}

void TForm1::ObjectMouseUp(QObject*, QMouseEvent* event) {
    CanvasEditor* editor = canvasEditor();
    if (!editor)
        return;
    editor->mouseRelease(event->button());
    if (event->button() == Qt::LeftButton)
        Moving = SizingBoth = SizingWidth = SizingHeight = false;
}

void TForm1::FormMouseMove() {
    if (CanvasEditor* editor = canvasEditor())
        editor->drag().hoverCanvas();
    setCursor(Qt::ArrowCursor);
}

void TForm1::FormMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        DesignValues1Click();
}

void TForm1::FormClick() {
    hideMarks();
    SelectedObject = nullptr;
    if (CanvasEditor* editor = canvasEditor())
        editor->clearSelection();
    ObjectProperties1->setEnabled(false);
    DeleteObjectdel1->setEnabled(false);
    setCursor(Qt::ArrowCursor);
}

QObject* TForm1::objectAt(const QPoint& canvasPos) const {
    return m_canvas->controlAt(canvasPos);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The native window is watched for its Expose only.
    if (watched->isWindowType()) {
        if (event->type() == QEvent::Expose)
            windowExposed(watched);
        return false;
    }
    // The second press of a double click comes as a double click of its
    // own: it is a press as any other.
    const QEvent::Type type =
        event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    if (!Evaluation)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QObject* object = watched;
    // A move with no button held ends a capture whose release never came
    // here (the dialog that a right press opens takes it).
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton)
        m_mouseObject = nullptr;
    if (watched == m_canvas) {
        // While a button is held, the object pressed keeps the mouse, as a
        // control that captured it.
        object = m_mouseObject && type != QEvent::MouseButtonPress ? m_mouseObject.data()
                                                                   : objectAt(mouse->position().toPoint());
        if (!object) {
            // The bare canvas: the form's own handlers. A click is a left
            // press and release both on the bare canvas.
            platform::guarded([&] {
                if (type == QEvent::MouseMove) {
                    FormMouseMove();
                } else if (type == QEvent::MouseButtonPress) {
                    m_barePress = mouse->button() == Qt::LeftButton;
                    FormMouseDown(mouse->button());
                } else if (mouse->button() == Qt::LeftButton && m_barePress) {
                    m_barePress = false;
                    FormClick();
                }
            });
            return false;
        }
    }
    if (type == QEvent::MouseButtonPress) {
        m_mouseObject = object;
        m_barePress = false;
    } else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
        m_mouseObject = nullptr;
    }
    QMouseEvent onCanvas(type, m_canvas->mapFromGlobal(mouse->globalPosition()), mouse->globalPosition(),
                         mouse->button(), mouse->buttons(), mouse->modifiers());
    // An error in a handler is reported and never leaves the event loop.
    platform::guarded([&] {
        if (type == QEvent::MouseButtonPress)
            ObjectMouseDown(object, &onCanvas);
        else if (type == QEvent::MouseMove)
            ObjectMouseMove(object, &onCanvas);
        else
            ObjectMouseUp(object, &onCanvas);
    });
    return true;
}

} // namespace vistrel::designer
