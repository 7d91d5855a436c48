#pragma once
// A windowless display object (label, shape, image): it has no widget of its
// own and is painted by its display surface, in the surface's stacking order,
// as the class library's graphic controls are painted by their parent.

#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

namespace vistrel::display {

class TDisplaySurface;

class TGraphicControl : public QObject {
    Q_OBJECT
public:
    // Registers itself with the surface (on top of the stacking order). The
    // surface is the control's QObject parent, so it deletes the controls
    // still on it when it goes; a control deleted earlier leaves it.
    TGraphicControl(TDisplaySurface* surface, const QString& name);
    ~TGraphicControl() override;

    TDisplaySurface* surface() const { return m_surface; }
    QString name() const { return objectName(); }

    int left() const { return m_bounds.x(); }
    int top() const { return m_bounds.y(); }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }
    QRect bounds() const { return m_bounds; }
    // Sizes are clamped to 0..MaxControlSize, positions to +-MaxControlSize*4.
    void setLeft(int v);
    void setTop(int v);
    virtual void setWidth(int v);
    virtual void setHeight(int v);
    void setBounds(int left, int top, int width, int height);

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    // Shown before the other graphic controls (windowed objects stay above).
    void bringToFront();

    QString hint() const { return m_hint; }
    void setHint(const QString& h) { m_hint = h; }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool s) { m_showHint = s; }

    // Paints in control coordinates (origin at the control's top left).
    virtual void paint(QPainter& painter) = 0;
    // True when paint() covers every pixel of the bounds with an opaque
    // colour: what lies below is hidden and need not be painted.
    virtual bool opaque() const { return false; }

protected:
    // Schedules a repaint of the control's area on the surface (only while
    // the control is visible).
    void invalidate();

private:
    friend class TDisplaySurface; // clears m_surface when it goes first

    TDisplaySurface* m_surface;
    QRect m_bounds{0, 0, 0, 0};
    bool m_visible = true;
    QString m_hint;
    bool m_showHint = false;
};

} // namespace vistrel::display
