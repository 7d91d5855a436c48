#pragma once
// The see-through colour of a top-level display form: every pixel of that
// colour, background and objects alike, lets what lies below the window
// show, so a scoreboard can lie over other pictures on the same screen.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <functional>

class QPainter;
class QWidget;

namespace vistrel::display {

// Sets the bits of shown (Format_MonoLSB, the frame's size) inside r: set
// where the frame's pixel is not key or lies in one of the opaque
// rectangles, clear otherwise; the bits outside r stay. frame:
// Format_ARGB32_Premultiplied or Format_RGB32; key with alpha 255.
void markShownPixels(const QImage& frame, const QRect& r, QRgb key, const QList<QRect>& opaque, QImage& shown);

// r widened to whole bytes of a one-bit-a-pixel row (left and right edge
// on multiples of 8), within bounds.
QRect byteAligned(const QRect& r, const QRect& bounds);

// The pixels of key inside r become fully transparent.
void clearKeyPixels(QImage& frame, const QRect& r, QRgb key);

// The pixels of key inside r show a checkerboard of SeeThroughSquare-pixel
// squares: a surface that cannot let anything show through (the editor's
// canvas) shows where a display window would. origin: where the frame's top
// left pixel lies on the surface, whose corner the squares are aligned to.
// frame: Format_ARGB32_Premultiplied or Format_RGB32; key with alpha 255.
inline constexpr int SeeThroughSquare = 8;
inline constexpr QRgb SeeThroughLight = 0xFFFFFFFF, SeeThroughDark = 0xFFBFBFBF;
void markKeyPixels(QImage& frame, const QRect& r, QRgb key, QPoint origin = QPoint());

// Paints a window while its see-through colour is on. The picture is drawn
// into a frame of its own, then copied to the window with the see-through
// pixels hidden: through the window's alpha channel where the window has
// one and a compositing manager shows it, through the window's shape
// otherwise (which needs no compositing manager). Only the repainted area
// is looked at, so the cost follows what changed.
class ColorKeyPainter {
public:
    // Draws the picture of a region in window coordinates.
    using PaintContent = std::function<void(QPainter&, const QRegion&)>;

    explicit ColorKeyPainter(QWidget* window);
    // The window shows whole again.
    ~ColorKeyPainter();
    ColorKeyPainter(const ColorKeyPainter&) = delete;
    ColorKeyPainter& operator=(const ColorKeyPainter&) = delete;

    // Paints region (from the window's paint event). key: the see-through
    // colour; opaque: areas that always show (windowed objects).
    void paint(const QRegion& region, QRgb key, const QList<QRect>& opaque, const PaintContent& content);

    // The next paint looks at the whole window (its native window was made
    // anew and has lost its shape, or the see-through colour changed).
    void invalidate() { m_whole = true; }

    // One bit a pixel, set where the window shows, while its shape hides
    // the see-through pixels; null while its alpha channel does, and before
    // the first paint.
    const QImage& shownMask() const { return m_shown; }
    bool usesAlpha() const { return m_alpha; }

private:
    QWidget* m_window;
    QImage m_frame;
    QImage m_shown;
    bool m_alpha = false;
    bool m_shaped = false;
    bool m_whole = true;
};

} // namespace vistrel::display
