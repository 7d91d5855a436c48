#pragma once
// The display form's drawing surface: background colour, the graphic
// controls in stacking order, and lines drawn on its canvas. Windowed
// objects (video panel, web page) are ordinary child widgets and so always
// lie above the graphic controls.

#include "display/vcl_types.h"

#include <QImage>
#include <QLine>
#include <QList>
#include <QWidget>
#include <memory>

namespace vistrel::display {

class ColorKeyPainter;
class TGraphicControl;

class TDisplaySurface : public QWidget {
    Q_OBJECT
public:
    explicit TDisplaySurface(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TDisplaySurface() override;

    qint32 color() const { return m_color; }
    void setColor(qint32 colorNumber);
    // While on, every pixel of the transparent colour lets what lies below
    // the window show (for a surface that is a window of its own).
    qint32 transparentColor() const { return m_transparentColor; }
    void setTransparentColor(qint32 colorNumber);
    bool transparentColorOn() const { return m_transparent; }
    void setTransparentColorOn(bool on);
    // A surface inside another form (the editor's canvas) lets nothing show
    // through; with marking on it shows the pixels a display window would
    // let through as a checkerboard while the see-through colour is on, so
    // the preview shows what the wall shows. Off by default.
    bool seeThroughMarked() const { return m_markSeeThrough; }
    void setSeeThroughMarked(bool on);
    // Asks for a window with an alpha channel when the window system shows
    // one (a compositing manager runs); only before the window exists. The
    // see-through colour then hides its pixels through the alpha channel.
    void requestAlphaChannel();
    // One bit a pixel, set where the window shows, while the window's
    // shape hides the see-through pixels; null otherwise.
    QImage shownMask() const;

    // Graphic controls, bottom first.
    const QList<TGraphicControl*>& controls() const { return m_controls; }
    void addControl(TGraphicControl* c);
    void removeControl(TGraphicControl* c);
    void bringToFront(TGraphicControl* c);
    // Topmost visible control under the point, or nullptr.
    TGraphicControl* controlAt(const QPoint& p) const;

    // The canvas's pen and brush (the "Line" command), and lines drawn with
    // them. Lines stay above the graphic controls until the next explicit
    // repaint or clear.
    TPen& canvasPen() { return m_pen; }
    TBrush& canvasBrush() { return m_brush; }
    void drawLine(int x1, int y1, int x2, int y2);
    // Drops the drawn lines and repaints everything.
    void repaintAll();

    // Number of paint events handled (for tests and benchmarks).
    int paintCount() const { return m_paintCount; }
    // The size of the frame the last paint that marked see-through pixels
    // drew into (for tests).
    QSize markFrameSize() const { return m_markFrameSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override; // tooltips of graphic controls; windowed objects are watched
    bool eventFilter(QObject* watched, QEvent* event) override; // windowed objects

private:
    // Background, graphic controls and lines inside region.
    void paintContent(QPainter& p, const QRegion& region);
    // Areas of the windowed objects, which always show.
    QList<QRect> opaqueChildAreas() const;
    // Paints region with the see-through pixels marked.
    void paintMarkingSeeThrough(const QRegion& region);
    bool marksSeeThrough() const { return m_markSeeThrough && m_transparent && !m_colorKey; }

    struct DrawnLine { QLine line; TPen pen; TBrush brush; };
    qint32 m_color = -16777201; // system colour 15, button face
    qint32 m_transparentColor = 16777215;
    bool m_transparent = false;
    QList<TGraphicControl*> m_controls;
    TPen m_pen;
    TBrush m_brush;
    QList<DrawnLine> m_lines;
    int m_paintCount = 0;
    std::unique_ptr<ColorKeyPainter> m_colorKey; // while the see-through colour is on, for a window
    bool m_markSeeThrough = false;
    QImage m_markFrame; // the picture before marking, while marking; kept only while small
    QSize m_markFrameSize;
};

} // namespace vistrel::display
