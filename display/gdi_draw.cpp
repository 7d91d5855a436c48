/*
 * Draws a figure the way GDI does, through a few steps. The enum values are first made valid, and
 * the pen mode becomes a RasterOp. FigurePainter then fixes the figure's pixel geometry once and
 * paints its brush area, pen pixels and dash gaps in any colour. For a copying pen mode, draw()
 * paints brush, gaps and pen straight onto the painter, each over the one before. For any other
 * raster operation, it renders the three parts into offscreen masks and makes them disjoint
 * regions. Each region is then filled once with the composition mode.
 */
#include "display/gdi_draw.h"

#include "display/colors.h"
#include "display/round_shape.h"

#include <QBitmap>
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <functional>
#include <utility>

namespace vistrel::display::gdi {

// The range check works on the integer value, so an enumeration cast from any integer becomes one
// of the named values before a switch below sees it.
TPenStyle sanitized(TPenStyle s) {
    const int v = int(s);
    return v >= 0 && v < PenStyleCount ? s : TPenStyle::Solid;
}
TPenMode sanitized(TPenMode m) {
    const int v = int(m);
    return v >= 0 && v < PenModeCount ? m : TPenMode::Copy;
}
TBrushStyle sanitized(TBrushStyle s) {
    const int v = int(s);
    return v >= 0 && v < BrushStyleCount ? s : TBrushStyle::Solid;
}
TShapeType sanitized(TShapeType s) {
    const int v = int(s);
    return v >= 0 && v < ShapeTypeCount ? s : TShapeType::Rectangle;
}

// Starts from the defaults (draws, copies, SourceOver). Black and White stay copy operations and
// only fix the colour. Nop turns drawing off. Every other mode goes through rop and becomes a Qt
// raster operation, with the pen or brush colour as source and the pixels below as destination.
RasterOp rasterOp(TPenMode mode) {
    RasterOp op;
    // Clearing copy is what sends draw() down the region path, where each pixel is combined
    // exactly once.
    auto rop = [&op](QPainter::CompositionMode m) {
        op.copy = false;
        op.mode = m;
    };
    switch (sanitized(mode)) {
    case TPenMode::Black:
        op.fixedColor = QColor(0, 0, 0);
        break;
    case TPenMode::White:
        op.fixedColor = QColor(255, 255, 255);
        break;
    case TPenMode::Nop:
        op.draws = false;
        break;
    case TPenMode::Not:
        // Not ignores the colour and only inverts the pixels below.
        rop(QPainter::RasterOp_NotDestination);
        break;
    case TPenMode::Copy:
        break;
    case TPenMode::NotCopy:
        rop(QPainter::RasterOp_NotSource);
        break;
    case TPenMode::MergePenNot:
        rop(QPainter::RasterOp_SourceOrNotDestination);
        break;
    case TPenMode::MaskPenNot:
        rop(QPainter::RasterOp_SourceAndNotDestination);
        break;
    case TPenMode::MergeNotPen:
        rop(QPainter::RasterOp_NotSourceOrDestination);
        break;
    case TPenMode::MaskNotPen:
        rop(QPainter::RasterOp_NotSourceAndDestination);
        break;
    case TPenMode::Merge:
        rop(QPainter::RasterOp_SourceOrDestination);
        break;
    case TPenMode::NotMerge:
        rop(QPainter::RasterOp_NotSourceAndNotDestination);
        break;
    case TPenMode::Mask:
        rop(QPainter::RasterOp_SourceAndDestination);
        break;
    case TPenMode::NotMask:
        rop(QPainter::RasterOp_NotSourceOrNotDestination);
        break;
    case TPenMode::Xor:
        rop(QPainter::RasterOp_SourceXorDestination);
        break;
    case TPenMode::NotXor:
        rop(QPainter::RasterOp_NotSourceXorDestination);
        break;
    }
    return op;
}

// The patterns of Windows' 1-pixel styled pens.
QList<qreal> dashPattern(TPenStyle style) {
    // Qt measures dash patterns in units of the pen width. FigurePainter uses these only for
    // 1-pixel pens, so the units are pixels: Dash repeats 18 drawn and 6 blank over a period of
    // 24.
    switch (sanitized(style)) {
    case TPenStyle::Dash:
        return {18, 6};
    case TPenStyle::Dot:
        return {3, 3};
    case TPenStyle::DashDot:
        return {9, 6, 3, 6};
    case TPenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

Qt::BrushStyle qtBrushStyle(TBrushStyle style) {
    switch (sanitized(style)) {
    case TBrushStyle::Solid:
        return Qt::SolidPattern;
    case TBrushStyle::Clear:
        return Qt::NoBrush;
    case TBrushStyle::Horizontal:
        return Qt::HorPattern;
    case TBrushStyle::Vertical:
        return Qt::VerPattern;
    case TBrushStyle::FDiagonal:
        return Qt::FDiagPattern; // falling "\\\"
    case TBrushStyle::BDiagonal:
        return Qt::BDiagPattern; // rising "///"
    case TBrushStyle::Cross:
        return Qt::CrossPattern;
    case TBrushStyle::DiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

namespace {

// The geometry of one figure with one pen: paints its brush area, its pen
// pixels and the gaps of a dashed pen onto any painter in any colour.
class FigurePainter {
public:
    FigurePainter(const Figure& f, const TPen& pen, const QRect& visible) : m_f(f), m_visible(visible) {
        const TPenStyle style = sanitized(pen.style);
        // The upper bound keeps later arithmetic on the width, such as width * 2 margins, well
        // inside int.
        m_width = std::clamp(pen.width, 1, MaxControlSize); // 0 draws as 1 pixel
        m_penVisible = style != TPenStyle::Clear;
        // Windows draws styled pens wider than one pixel solid.
        if (m_width == 1)
            m_dashes = dashPattern(style);
        // An inside-frame pen one pixel wide draws like a solid pen, since a 1-pixel outline
        // already lies on the box.
        m_insideFrame = style == TPenStyle::InsideFrame && m_width > 1;
        if (m_f.kind != FigureKind::Line) {
            // Rectangles and round figures are normalised so left <= right and top <= bottom. A
            // line keeps its direction, because which end is left undrawn depends on it.
            if (m_f.right < m_f.left)
                std::swap(m_f.left, m_f.right);
            if (m_f.bottom < m_f.top)
                std::swap(m_f.top, m_f.bottom);
        }
    }

    bool penVisible() const { return m_penVisible; }
    bool dashed() const { return m_penVisible && !m_dashes.isEmpty(); }

    // Bounding rectangle of every pixel the figure may touch.
    QRect extent() const {
        // One pixel beyond the pen width on each side covers half a wide pen, its round caps and
        // rounding. For example, a width-3 line from (0,0) to (10,0) gives (-4,-4)..(14,4).
        const int w = m_width + 1;
        if (m_f.kind == FigureKind::Line)
            return QRect(m_f.from, m_f.to).normalized().adjusted(-w, -w, w, w);
        return QRect(QPoint(m_f.left, m_f.top), QPoint(m_f.right, m_f.bottom)).adjusted(-w, -w, w, w);
    }

    void paintBrush(QPainter& p, const QBrush& brush) const {
        if (m_f.kind == FigureKind::Line)
            return;
        if (m_f.kind == FigureKind::Rectangle) {
            // The rectangle's brush fills only what lies inside the pen, so in the copy path the
            // pen does not have to overwrite it.
            const QRect r = rectInterior();
            if (r.isValid())
                p.fillRect(r, brush);
            return;
        }
        if (!m_penVisible) { // a figure without pen is one pixel smaller
            const RoundShape s = roundShape(gdiBox().adjusted(0, 0, -1, -1), 0);
            forRows(s.box(), [&](int y) {
                int x0, x1;
                if (s.row(y, x0, x1))
                    fillRun(p, y, x0, x1, brush);
            });
        } else if (m_width == 1) {
            // The run comes from the same shape on gdiBox that paintPen's 1-pixel outline is built
            // from, so brush and outline are measured from one box.
            const RoundShape s = roundShape(gdiBox(), 0);
            forRows(s.box(), [&](int y) {
                int x0, x1;
                if (interiorRun(s, y, x0, x1))
                    fillRun(p, y, x0, x1, brush);
            });
        } else {
            // This is the same inner shape as paintPen's wide-pen band: the box shrunk by the pen
            // width, with corners narrowed by width + 1. The brush therefore starts where the band
            // ends.
            const RoundShape s = roundShape(outerBox().adjusted(m_width, m_width, -m_width, -m_width), -m_width - 1);
            forRows(s.box(), [&](int y) {
                int x0, x1;
                if (s.row(y, x0, x1))
                    fillRun(p, y, x0, x1, brush);
            });
        }
    }

    // gaps: paints the gaps between the dashes instead of the dashes.
    void paintPen(QPainter& p, const QColor& color, bool gaps) const {
        if (!m_penVisible)
            return;
        QPen pen(color, m_width);
        pen.setJoinStyle(Qt::MiterJoin);
        // Wide pens get round caps; this only shows on lines, because rectangle frames and wide
        // round outlines are filled from runs and bands instead.
        pen.setCapStyle(m_width == 1 ? Qt::FlatCap : Qt::RoundCap);
        if (!m_dashes.isEmpty()) {
            if (gaps) {
                // The complement: the pattern shifted by one entry.
                QList<qreal> c{m_dashes.last()};
                c.append(m_dashes.mid(0, m_dashes.size() - 1));
                pen.setDashPattern(c);
                pen.setDashOffset(m_dashes.last());
            } else {
                pen.setDashPattern(m_dashes);
            }
        } else if (gaps) {
            return;
        }
        // With no brush, drawRect and the ellipse calls below paint only the outline.
        p.setBrush(Qt::NoBrush);
        switch (m_f.kind) {
        case FigureKind::Line:
            p.setPen(pen);
            p.drawLine(m_f.from, m_f.to);
            return;
        case FigureKind::Rectangle:
            // A solid frame is filled as four bands instead of stroked, which fixes every pixel of
            // a wide pen and keeps the corners square.
            if (m_dashes.isEmpty()) {
                for (const QRect& band : rectBands())
                    p.fillRect(band, color);
            } else if (m_f.right > m_f.left && m_f.bottom > m_f.top) {
                p.setPen(pen);
                p.drawRect(QRect(m_f.left, m_f.top, m_f.right - m_f.left - 1, m_f.bottom - m_f.top - 1));
            }
            return;
        case FigureKind::RoundRect:
        case FigureKind::Ellipse: {
            const QRect box = gdiBox();
            if (!m_dashes.isEmpty()) {
                // Dashes follow Qt's outline, which covers the same box.
                if (box.isValid()) {
                    p.setPen(pen);
                    // Shrinking by one for the same reason makes Qt's outline cover the box's
                    // pixels and no more.
                    const QRectF r(box.left(), box.top(), box.width() - 1, box.height() - 1);
                    if (m_f.kind == FigureKind::Ellipse)
                        p.drawEllipse(r);
                    else
                        p.drawRoundedRect(r, std::abs(m_f.cornerWidth) / 2.0, std::abs(m_f.cornerHeight) / 2.0);
                }
            } else if (m_width == 1) {
                const RoundShape s = roundShape(box, 0);
                // The 1-pixel outline is filled row by row from the shape's runs, not left to Qt's
                // stroker.
                forRows(s.box(), [&](int y) { fillRuns(p, y, outlineRuns(s, y), color); });
            } else {
                const QRect outer = outerBox();
                // The pen band lies between the outer shape, whose corners are widened by width -
                // 1, and the inner shape, whose corners are narrowed by width + 1. bandRuns gives
                // the pixels between them on each row.
                const RoundShape o = roundShape(outer, m_width - 1);
                const RoundShape i = roundShape(outer.adjusted(m_width, m_width, -m_width, -m_width), -m_width - 1);
                forRows(o.box(), [&](int y) { fillRuns(p, y, bandRuns(o, i, y), color); });
            }
            return;
        }
        }
    }

private:
    // Outer edge of a solid rectangle frame (inclusive pixels): the pen is
    // centred on the outline through left..right-1, or lies inside it.
    QRect rectOuter() const {
        if (m_insideFrame || m_width == 1)
            return QRect(QPoint(m_f.left, m_f.top), QPoint(m_f.right - 1, m_f.bottom - 1));
        // The width is split around the outline, with the larger half outside. For a width of 4,
        // lo is 2 and hi is 1, so the box grows 2 pixels left and up and 1 pixel right and down.
        const int lo = m_width / 2, hi = m_width - 1 - lo;
        return QRect(QPoint(m_f.left - lo, m_f.top - lo), QPoint(m_f.right - 1 + hi, m_f.bottom - 1 + hi));
    }

    QRect rectInterior() const {
        if (!m_penVisible) // a figure without pen is one pixel smaller
            return QRect(QPoint(m_f.left, m_f.top), QPoint(m_f.right - 2, m_f.bottom - 2));
        // A dashed pen is one pixel wide, so the brush starts one pixel inside the outline.
        if (!m_dashes.isEmpty())
            return QRect(QPoint(m_f.left + 1, m_f.top + 1), QPoint(m_f.right - 2, m_f.bottom - 2));
        return rectOuter().adjusted(m_width, m_width, -m_width, -m_width);
    }

    // With o = (0,0)..(9,9) and width 2, i is (2,2)..(7,7). The bands are then rows 0..1 and 8..9
    // at full width, and columns 0..1 and 8..9 over rows 2..7. They never overlap. If the pen is
    // wider than the interior, the whole outer box is pen.
    QList<QRect> rectBands() const {
        const QRect o = rectOuter();
        if (!o.isValid())
            return {};
        const QRect i = o.adjusted(m_width, m_width, -m_width, -m_width);
        if (!i.isValid())
            return {o};
        return {QRect(QPoint(o.left(), o.top()), QPoint(o.right(), i.top() - 1)),
                QRect(QPoint(o.left(), i.bottom() + 1), QPoint(o.right(), o.bottom())),
                QRect(QPoint(o.left(), i.top()), QPoint(i.left() - 1, i.bottom())),
                QRect(QPoint(i.right() + 1, i.top()), QPoint(o.right(), i.bottom()))};
    }

    // The pixels of the GDI rectangle (right and bottom exclusive).
    QRect gdiBox() const { return QRect(QPoint(m_f.left, m_f.top), QPoint(m_f.right - 1, m_f.bottom - 1)); }

    // The outer edge of a wide pen: centred on the outline of the GDI
    // rectangle, or inside it for an inside-frame pen.
    QRect outerBox() const {
        if (m_insideFrame)
            return gdiBox();
        const int lo = m_width / 2, hi = m_width - 1 - lo;
        return gdiBox().adjusted(-lo, -lo, hi, hi);
    }

    // The ellipse or rounded rectangle in box; grow widens the corners of
    // a rounded rectangle (negative narrows them).
    RoundShape roundShape(const QRect& box, int grow) const {
        // An ellipse is a round shape whose corners span the whole box, so grow does not apply to
        // it.
        if (m_f.kind == FigureKind::Ellipse)
            return RoundShape(box, box.width(), box.height());
        // abs and the floor of 0 keep corner sizes from going negative, whether given negative or
        // narrowed past zero.
        const int cw = std::max(0, std::abs(m_f.cornerWidth) + grow);
        const int ch = std::max(0, std::abs(m_f.cornerHeight) + grow);
        return RoundShape(box, cw, ch);
    }

    // Calls fn for the rows of box that can show.
    template <typename Fn> void forRows(const QRect& box, Fn fn) const {
        // Rows outside the visible part are skipped, which bounds the work for huge figures.
        const int top = std::max(box.top(), m_visible.top()), bottom = std::min(box.bottom(), m_visible.bottom());
        for (int y = top; y <= bottom; ++y)
            fn(y);
    }

    void fillRun(QPainter& p, int y, int x0, int x1, const QBrush& brush) const {
        // Columns are clipped likewise; a run wholly outside the visible part draws nothing.
        x0 = std::max(x0, m_visible.left());
        x1 = std::min(x1, m_visible.right());
        if (x0 <= x1)
            p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), brush);
    }

    void fillRuns(QPainter& p, int y, const RowRuns& runs, const QColor& color) const {
        for (int k = 0; k < runs.count; ++k)
            fillRun(p, y, runs.x0[k], runs.x1[k], color);
    }

    Figure m_f;
    QRect m_visible;
    int m_width = 1;
    bool m_penVisible = true;
    bool m_insideFrame = false;
    QList<qreal> m_dashes;
};

// The pixels that fn paints inside area, as a region.
QRegion coverage(const QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& fn) {
    // The figure is rendered into a transparent image the size of area. Its alpha mask, shifted
    // back to area's place, gives exactly the pixels fn touched.
    QImage img(area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter q(&img);
        q.translate(-area.topLeft());
        // Copying the brush origin keeps a hatch's phase in the mask the same as on the real
        // painter.
        q.setBrushOrigin(painter.brushOrigin());
        fn(q);
    }
    return QRegion(QBitmap::fromImage(img.createAlphaMask())).translated(area.topLeft());
}

// save and restore keep the clip and composition mode from leaking into the next fill or the
// caller's painter.
void fillRegion(QPainter& p, const QRegion& region, const QColor& color, QPainter::CompositionMode mode) {
    if (region.isEmpty())
        return;
    p.save();
    // IntersectClip keeps any clip the caller already set.
    p.setClipRegion(region, Qt::IntersectClip);
    p.setCompositionMode(mode);
    p.fillRect(region.boundingRect(), color);
    p.restore();
}

} // namespace

void draw(QPainter& painter, const Figure& figure, const TPen& pen, const TBrush& brush, const QRect& visible) {
    const RasterOp op = rasterOp(pen.mode);
    if (!op.draws)
        return;
    const FigurePainter fp(figure, pen, visible);
    // A fixed colour from Black or White replaces both the pen and the brush colour.
    const QColor penColor = op.fixedColor.value_or(colorFromNumber(pen.color));
    const QColor brushColor = op.fixedColor.value_or(colorFromNumber(brush.color));
    const TBrushStyle brushStyle = sanitized(brush.style);
    // Lines have no interior, so they never take a brush.
    const Qt::BrushStyle qtStyle = figure.kind == FigureKind::Line ? Qt::NoBrush : qtBrushStyle(brushStyle);
    // A solid brush means an opaque background: dash gaps take its colour.
    const bool gaps = fp.dashed() && brushStyle == TBrushStyle::Solid;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Each part is painted over the one before, so the pen wins over gaps and gaps win over the
    // brush.
    if (op.copy) {
        if (qtStyle != Qt::NoBrush)
            fp.paintBrush(painter, QBrush(brushColor, qtStyle));
        if (gaps)
            fp.paintPen(painter, brushColor, true);
        fp.paintPen(painter, penColor, false);
    } else {
        // Each pixel is combined once: pen pixels with the pen colour, the
        // others of the figure with the brush colour.
        const QRect area = visible & fp.extent();
        if (!area.isEmpty()) {
            QRegion penArea, gapArea, brushArea;
            // The regions are made disjoint: gaps lose the pen's pixels, and the brush loses both.
            // A pixel in two regions would be combined twice, and Xor applied twice, for example,
            // would restore it.
            if (fp.penVisible())
                penArea = coverage(painter, area, [&](QPainter& q) { fp.paintPen(q, Qt::black, false); });
            if (gaps)
                gapArea = coverage(painter, area, [&](QPainter& q) { fp.paintPen(q, Qt::black, true); }) - penArea;
            if (qtStyle != Qt::NoBrush)
                brushArea =
                    coverage(painter, area, [&](QPainter& q) { fp.paintBrush(q, QBrush(Qt::black, qtStyle)); }) -
                    penArea - gapArea;
            // Order no longer matters here, because the regions share no pixel.
            fillRegion(painter, brushArea, brushColor, op.mode);
            fillRegion(painter, gapArea, brushColor, op.mode);
            fillRegion(painter, penArea, penColor, op.mode);
        }
    }
    painter.restore();
}

} // namespace vistrel::display::gdi
