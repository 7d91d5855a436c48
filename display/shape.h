#pragma once
// TShape: a rectangle, square, rounded rectangle or square, ellipse or
// circle drawn with a pen and a brush, as the class library draws it (the
// outline lies inside the bounds; squares and circles are centred).

#include "display/graphic_control.h"
#include "display/vcl_types.h"

namespace vistrel::display {

class TShape : public TGraphicControl {
    Q_OBJECT
public:
    TShape(TDisplaySurface* surface, const QString& name); // 65 x 65

    const TPen& pen() const { return m_pen; }
    void setPen(const TPen& p);
    const TBrush& brush() const { return m_brush; }
    void setBrush(const TBrush& b);
    TShapeType shape() const { return m_shape; }
    void setShape(TShapeType s);

    void paint(QPainter& painter) override;

private:
    TPen m_pen;
    TBrush m_brush;
    TShapeType m_shape = TShapeType::Rectangle;
};

} // namespace vistrel::display
