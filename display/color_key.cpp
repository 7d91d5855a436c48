/*
 * Hides a window's see-through colour by one of two routes, chosen anew on each paint. With
 * translucency and a running compositor, the key pixels of an off-screen frame become transparent;
 * otherwise a one-bit mask of shown pixels is kept, and its changed rows go to the window shape.
 * paint() draws the content into m_frame, clipped to the repainted region, updates either the
 * alpha or the mask for each area of that region, then copies the frame to the window. m_whole
 * forces one full pass after a mode switch, a resize or invalidate(), and m_shaped records that a
 * shape must be cleared later.
 */
#include "display/color_key.h"

#include "platform/window_shape.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace vistrel::display {

namespace {

// More rectangles than this in a repainted region are treated as their
// bounding rectangle: fewer requests to the window system.
constexpr qsizetype MaxAreas = 16;

QList<QRect> areasOf(const QRegion& region) {
    // Example: a region of 20 small rectangles becomes one bounding rectangle; any pixels inside
    // it but outside the region are judged from the frame's earlier picture.
    if (region.rectCount() > MaxAreas)
        return {region.boundingRect()};
    return QList<QRect>(region.begin(), region.end());
}

} // namespace

void markShownPixels(const QImage& frame, const QRect& r, QRgb key, const QList<QRect>& opaque, QImage& shown) {
    const QRect area = r & frame.rect() & shown.rect();
    if (area.isEmpty())
        return;
    const int first = area.left(), last = area.right();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        uchar* bits = shown.scanLine(y);
        // A byte at a time; bits of a partly covered byte outside r stay.
        for (int byteStart = first & ~7; byteStart <= last; byteStart += 8) {
            // Example: first 13 and last 20 visit byteStart 8 (x 13..15, covered bits 5..7) and
            // then 16 (x 16..20, bits 0..4); MonoLSB keeps pixel x at bit x & 7 of byte x >> 3.
            const int from = std::max(byteStart, first), to = std::min(byteStart + 7, last);
            uchar byte = 0, covered = 0;
            for (int x = from; x <= to; ++x) {
                byte |= uchar(uchar(pixels[x] != key) << (x & 7));
                covered |= uchar(1u << (x & 7));
            }
            uchar& out = bits[byteStart >> 3];
            out = uchar((out & ~covered) | byte);
        }
    }
    // The opaque rectangles are applied after the key test, so a windowed object shows even where
    // its pixels match the key; they are clipped to area, so bits outside r stay.
    for (const QRect& o : opaque) {
        const QRect part = o & area;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            uchar* bits = shown.scanLine(y);
            for (int x = part.left(); x <= part.right(); ++x)
                bits[x >> 3] |= uchar(1u << (x & 7));
        }
    }
}

QRect byteAligned(const QRect& r, const QRect& bounds) {
    if (r.isEmpty())
        return r;
    // Example: x 13..20 widens to 8..23; the intersection with bounds can trim the last byte at
    // the window's right edge.
    const int left = r.left() & ~7;
    const int right = (r.right() | 7);
    return QRect(QPoint(left, r.top()), QPoint(right, r.bottom())) & bounds;
}

void clearKeyPixels(QImage& frame, const QRect& r, QRgb key) {
    const QRect area = r & frame.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(frame.scanLine(y));
        // This is an exact match, and key has alpha 255, so only opaque pixels of that colour are
        // cleared; 0 is fully transparent in a premultiplied frame.
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixels[x] == key)
                pixels[x] = 0;
    }
}

void markKeyPixels(QImage& frame, const QRect& r, QRgb key, QPoint origin) {
    const QRect area = r & frame.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(frame.scanLine(y));
        // Squares are counted in surface coordinates through origin, so frames drawn at different
        // offsets line up; a square is dark when its column plus row is odd.
        const int row = (y + origin.y()) / SeeThroughSquare;
        for (int x = area.left(); x <= area.right(); ++x)
            if ((pixels[x] | 0xFF000000u) == key)
                pixels[x] = (((x + origin.x()) / SeeThroughSquare + row) & 1) ? SeeThroughDark : SeeThroughLight;
    }
}

ColorKeyPainter::ColorKeyPainter(QWidget* window) : m_window(window) {}

ColorKeyPainter::~ColorKeyPainter() {
    // A painter clears only a shape that it set itself.
    if (m_shaped)
        platform::clearWindowShape(m_window);
}

void ColorKeyPainter::paint(const QRegion& region, QRgb key, const QList<QRect>& opaque, const PaintContent& content) {
    const QRect all = m_window->rect();
    const bool alpha = m_window->testAttribute(Qt::WA_TranslucentBackground) && platform::compositorRunning();
    QRegion work = region & all;
    if (alpha != m_alpha) {
        // The other way of hiding: the window itself must show everything anew.
        if (alpha && m_shaped) {
            platform::clearWindowShape(m_window);
            m_shaped = false;
        }
        m_alpha = alpha;
        m_whole = true;
        // The copy at the end covers only region, so update() asks for a paint of the whole window
        // to bring every pixel over in the new mode.
        m_window->update();
    }
    if (m_frame.size() != all.size()) {
        m_frame = QImage(all.size(), QImage::Format_ARGB32_Premultiplied);
        m_whole = true;
    }
    if (m_alpha) {
        m_shown = QImage();
    } else if (m_shown.size() != all.size()) {
        m_shown = QImage(all.size(), QImage::Format_MonoLSB);
        // A new mask starts with every pixel shown.
        m_shown.fill(1);
        m_whole = true;
    }
    if (m_whole) {
        work = QRegion(all);
        m_whole = false;
    }
    // A window of zero size gives a null frame, leaving nothing to draw or copy.
    if (m_frame.isNull())
        return;

    {
        QPainter frame(&m_frame);
        frame.setClipRegion(work);
        content(frame, work);
    }
    for (const QRect& r : areasOf(work)) {
        if (m_alpha) {
            clearKeyPixels(m_frame, r, key);
        } else {
            // Whole bytes of the mask, so that the window system gets its
            // rows as they stand.
            const QRect a = byteAligned(r, all);
            markShownPixels(m_frame, a, key, opaque, m_shown);
            // part uses m_shown's own rows: its first byte holds a.left(), which byteAligned put
            // on a multiple of 8, and bytesPerLine keeps the mask's row stride.
            const QImage part(m_shown.constScanLine(a.top()) + a.left() / 8, a.width(), a.height(),
                              m_shown.bytesPerLine(), QImage::Format_MonoLSB);
            platform::setWindowShapeRect(m_window, a.topLeft(), part);
            m_shaped = true;
        }
    }

    QPainter window(m_window);
    // Source mode writes the frame's alpha into the window instead of blending it over the old
    // picture, so cleared key pixels stay transparent.
    window.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion painted = region & all;
    for (const QRect& r : painted)
        window.drawImage(r.topLeft(), m_frame, r);
}

} // namespace vistrel::display
