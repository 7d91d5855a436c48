#pragma once
// One object of the canvas that the mouse can select: a label, shape or
// image of the display model, or its video panel.

#include "display/graphic_control.h"
#include "display/shape.h"
#include "display/simage.h"
#include "display/slabel.h"
#include "display/video_panel.h"

#include <QPointer>
#include <QRect>
#include <QString>

namespace vistrel::designer {

enum class ObjectKind { Label, Shape, Image, Video };

class CanvasObject {
public:
    CanvasObject() = default;
    CanvasObject(display::TGraphicControl* control); // label, shape or image
    CanvasObject(display::TVideoPanel* panel);
    // The object a label, shape, image or the video panel is; null for any
    // other object.
    static CanvasObject of(QObject* object);
    // The label, shape, image or video panel itself.
    QObject* qobject() const;

    // Also null once the model that owned the object is gone.
    bool isNull() const { return m_control.isNull() && m_panel.isNull(); }
    ObjectKind kind() const { return m_kind; }
    // The object's number in its table; -1 for the video.
    int number() const;

    display::TSLabel* label() const;
    display::TShape* shape() const;
    display::TSImage* image() const;
    display::TVideoPanel* videoPanel() const { return m_panel; }

    QRect bounds() const;
    void setBounds(const QRect& r);
    bool visible() const;
    void setVisible(bool on);
    void bringToFront();

    // The line that shows the object in a design: "Label 5 Visible 1",
    // "Video Visible 1".
    QString visibleLine() const;
    // Whether the line is a visible line of this object as the interpreter
    // reads it, also one written otherwise ("Label 5 Visible 1 ").
    bool isVisibleLineOf(QStringView line) const;

    bool operator==(const CanvasObject& o) const {
        return m_control.data() == o.m_control.data() && m_panel.data() == o.m_panel.data();
    }

private:
    QPointer<display::TGraphicControl> m_control;
    QPointer<display::TVideoPanel> m_panel;
    ObjectKind m_kind = ObjectKind::Label;
};

} // namespace vistrel::designer
