/*
 * Wraps either a graphic control of the display model or its video panel behind one interface,
 * holding each through a QPointer so that an object once deleted reads as null. Each accessor
 * tries the control first, then the panel, and gives an empty result when both are gone. A
 * control's name runs its kind and number together, and number, visibleLine and isVisibleLineOf
 * split it after the first five characters, the length of "Label", "Shape" and "Image".
 */
#include "designer/core/canvas_object.h"

#include "display/command_words.h"

namespace vistrel::designer {

// A control that is neither a shape nor an image keeps the default kind, Label.
CanvasObject::CanvasObject(display::TGraphicControl* control) : m_control(control) {
    if (qobject_cast<display::TShape*>(control))
        m_kind = ObjectKind::Shape;
    else if (qobject_cast<display::TSImage*>(control))
        m_kind = ObjectKind::Image;
}

CanvasObject::CanvasObject(display::TVideoPanel* panel) : m_panel(panel), m_kind(ObjectKind::Video) {}

CanvasObject CanvasObject::of(QObject* object) {
    if (auto* control = qobject_cast<display::TGraphicControl*>(object))
        return CanvasObject(control);
    if (auto* panel = qobject_cast<display::TVideoPanel*>(object))
        return CanvasObject(panel);
    return {};
}

QObject* CanvasObject::qobject() const {
    if (m_control)
        return m_control.data();
    return m_panel.data();
}

int CanvasObject::number() const {
    if (!m_control)
        return -1;
    // The model names its objects by kind and number run together ("Label5").
    bool ok = false;
    // "Label5" gives 5; a name whose remainder is no number gives -1, as the video panel does for
    // lack of a control.
    const int n = m_control->name().mid(5).toInt(&ok);
    return ok ? n : -1;
}

display::TSLabel* CanvasObject::label() const { return qobject_cast<display::TSLabel*>(m_control.data()); }
display::TShape* CanvasObject::shape() const { return qobject_cast<display::TShape*>(m_control.data()); }
display::TSImage* CanvasObject::image() const { return qobject_cast<display::TSImage*>(m_control.data()); }

QRect CanvasObject::bounds() const {
    if (m_control)
        return m_control->bounds();
    if (m_panel)
        return m_panel->geometry();
    return {};
}

void CanvasObject::setBounds(const QRect& r) {
    if (m_control)
        m_control->setBounds(r.x(), r.y(), r.width(), r.height());
    else if (m_panel)
        m_panel->setGeometry(r);
}

bool CanvasObject::visible() const {
    if (m_control)
        return m_control->visible();
    return m_panel && !m_panel->isHidden();
}

void CanvasObject::setVisible(bool on) {
    if (m_control)
        m_control->setVisible(on);
    else if (m_panel)
        m_panel->setVisible(on);
}

void CanvasObject::bringToFront() {
    if (m_control)
        m_control->bringToFront();
    else if (m_panel)
        m_panel->raise();
}

QString CanvasObject::visibleLine() const {
    if (m_control)
        return m_control->name().insert(5, QLatin1Char(' ')) + QStringLiteral(" Visible 1");
    if (m_panel)
        return QStringLiteral("Video Visible 1");
    return {};
}

bool CanvasObject::isVisibleLineOf(QStringView line) const {
    using display::commandWord;
    if (m_panel)
        return commandWord(line, 1) == u"Video" && commandWord(line, 2) == u"Visible";
    if (!m_control)
        return false;
    const QString name = m_control->name();
    // Lines are compared word by word rather than as text, so extra spaces still match, and the
    // number word is compared by its integer value, not its spelling.
    return commandWord(line, 1) == QStringView(name).left(5) && commandWord(line, 3) == u"Visible" &&
           display::integerValue(commandWord(line, 2)) == number();
}

} // namespace vistrel::designer
