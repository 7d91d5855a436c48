#include "display/display_surface.h"

#include "display/color_key.h"
#include "display/colors.h"
#include "display/gdi_draw.h"
#include "display/graphic_control.h"
#include "platform/window_shape.h"

#include <QChildEvent>
#include <QHelpEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>
#include <type_traits>
#include <vector>

namespace vistrel::display {

namespace {

// Lines kept for repainting; beyond this the oldest go, so that a stream of
// line commands without a repaint cannot grow memory and paint time forever.
constexpr qsizetype MaxDrawnLines = 10000;

// A control whose visible part has at most this many rectangles is painted
// once per rectangle.
constexpr int MaxStripsPerControl = 8;

// A frame for marking the see-through pixels of at most this many pixels (a
// 1920 x 1200 screen's) is kept for the next paint; a larger one is freed.
constexpr qint64 MaxKeptMarkFramePixels = 1920 * 1200;

gdi::Figure lineFigure(const QLine& l) {
    gdi::Figure f;
    f.kind = gdi::FigureKind::Line;
    f.from = l.p1();
    f.to = l.p2();
    return f;
}

QRect lineArea(const QLine& l, const TPen& pen) {
    const int w = std::clamp(pen.width, 1, MaxControlSize) + 1;
    return QRect(l.p1(), l.p2()).normalized().adjusted(-w, -w, w, w);
}

} // namespace

TDisplaySurface::TDisplaySurface(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    // paintEvent fills every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TDisplaySurface::~TDisplaySurface() {
    // The controls are deleted with the QObject children after this
    // destructor: they must not call back into it.
    for (TGraphicControl* c : std::as_const(m_controls))
        c->m_surface = nullptr;
    m_controls.clear();
}

void TDisplaySurface::setColor(qint32 colorNumber) {
    if (colorNumber == m_color)
        return;
    m_color = colorNumber;
    update();
}

void TDisplaySurface::setTransparentColor(qint32 colorNumber) {
    if (colorNumber == m_transparentColor)
        return;
    m_transparentColor = colorNumber;
    if (m_colorKey) {
        m_colorKey->invalidate();
        update();
    } else if (marksSeeThrough()) {
        update();
    }
}

void TDisplaySurface::setSeeThroughMarked(bool on) {
    if (on == m_markSeeThrough)
        return;
    m_markSeeThrough = on;
    if (!on)
        m_markFrame = QImage();
    update();
}

// Only a window of its own can let what lies below it show; a surface inside
// another form keeps the values only. Switching on before the window exists
// asks for an alpha channel too.
void TDisplaySurface::setTransparentColorOn(bool on) {
    if (on == m_transparent)
        return;
    m_transparent = on;
    if (on && isWindow()) {
        requestAlphaChannel();
        m_colorKey = std::make_unique<ColorKeyPainter>(this);
    } else {
        m_colorKey.reset(); // the window shows whole again
    }
    update();
}

// An alpha channel can be had only before the window exists (X11 chooses a
// window's visual when it makes it), and shows only through a compositing
// manager; without one the window's shape hides the see-through pixels.
void TDisplaySurface::requestAlphaChannel() {
    if (!isWindow() || testAttribute(Qt::WA_WState_Created) || testAttribute(Qt::WA_TranslucentBackground) ||
        !platform::compositorRunning())
        return;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_TranslucentBackground);
}

QImage TDisplaySurface::shownMask() const {
    return m_colorKey ? m_colorKey->shownMask() : QImage();
}

QList<QRect> TDisplaySurface::opaqueChildAreas() const {
    QList<QRect> areas;
    for (QObject* child : children()) {
        if (!child->isWidgetType())
            continue;
        const auto* w = static_cast<QWidget*>(child);
        // An overlay that lets the mouse through (brightness) has no pixels of its own.
        if (!w->isWindow() && !w->isHidden() && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            areas.append(w->geometry());
    }
    return areas;
}

void TDisplaySurface::addControl(TGraphicControl* c) {
    if (!c || m_controls.contains(c))
        return;
    m_controls.append(c);
    if (c->visible())
        update(c->bounds());
}

void TDisplaySurface::removeControl(TGraphicControl* c) {
    if (m_controls.removeAll(c) > 0 && c->visible())
        update(c->bounds());
}

void TDisplaySurface::bringToFront(TGraphicControl* c) {
    const qsizetype i = m_controls.indexOf(c);
    if (i < 0 || i == m_controls.size() - 1)
        return;
    m_controls.move(i, m_controls.size() - 1);
    if (c->visible())
        update(c->bounds());
}

TGraphicControl* TDisplaySurface::controlAt(const QPoint& p) const {
    for (auto it = m_controls.crbegin(); it != m_controls.crend(); ++it)
        if ((*it)->visible() && (*it)->bounds().contains(p))
            return *it;
    return nullptr;
}

void TDisplaySurface::drawLine(int x1, int y1, int x2, int y2) {
    if (m_lines.size() >= MaxDrawnLines)
        m_lines.removeFirst();
    const QLine line(x1, y1, x2, y2);
    m_lines.append({line, m_pen, m_brush});
    update(lineArea(line, m_pen));
}

void TDisplaySurface::repaintAll() {
    m_lines.clear();
    update();
}

void TDisplaySurface::paintEvent(QPaintEvent* event) {
    ++m_paintCount;
    if (m_colorKey) {
        m_colorKey->paint(event->region(), colorFromNumber(m_transparentColor).rgb(), opaqueChildAreas(),
                          [this](QPainter& p, const QRegion& region) { paintContent(p, region); });
        return;
    }
    if (marksSeeThrough()) {
        paintMarkingSeeThrough(event->region());
        return;
    }
    QPainter p(this);
    paintContent(p, event->region());
}

void TDisplaySurface::paintMarkingSeeThrough(const QRegion& region) {
    const QRegion work = region & rect();
    if (work.isEmpty())
        return;
    // A frame of the painted area only: the editor's canvas may be far
    // larger than the part of it that shows.
    const QRect area = work.boundingRect();
    if (m_markFrame.width() < area.width() || m_markFrame.height() < area.height())
        m_markFrame = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    m_markFrameSize = m_markFrame.size();
    if (m_markFrame.isNull())
        return;
    const QPoint origin = area.topLeft();
    {
        QPainter frame(&m_markFrame);
        frame.translate(-origin);
        frame.setClipRegion(work);
        paintContent(frame, work);
    }
    const QRgb key = colorFromNumber(m_transparentColor).rgb();
    QPainter p(this);
    for (const QRect& r : work) {
        const QRect inFrame = r.translated(-origin);
        markKeyPixels(m_markFrame, inFrame, key, origin);
        p.drawImage(r.topLeft(), m_markFrame, inFrame);
    }
    if (qint64(m_markFrame.width()) * m_markFrame.height() > MaxKeptMarkFramePixels)
        m_markFrame = QImage();
}

void TDisplaySurface::paintContent(QPainter& p, const QRegion& region) {
    const QRect area = region.boundingRect();

    // From the top down: the part of the region each control shows, less
    // what opaque controls above it cover. Hidden parts are not painted
    // (large labels stacked on each other would otherwise be painted over
    // and over), which changes no pixel.
    struct Visible {
        TGraphicControl* control;
        QRegion part;
    };
    std::vector<Visible> visible;
    QRegion uncovered = region;
    for (auto it = m_controls.crbegin(); it != m_controls.crend() && !uncovered.isEmpty(); ++it) {
        TGraphicControl* c = *it;
        const QRect b = c->bounds();
        if (!c->visible() || b.isEmpty() || !uncovered.intersects(b))
            continue;
        visible.push_back({c, uncovered.intersected(b)});
        if (c->opaque())
            uncovered -= b;
    }

    const QColor background = colorFromNumber(m_color);
    for (const QRect& r : uncovered)
        p.fillRect(r, background);

    const auto paintControl = [&p](TGraphicControl* c, const auto& clip) {
        const QRect b = c->bounds();
        p.save();
        if constexpr (std::is_same_v<std::decay_t<decltype(clip)>, QRect>)
            p.setClipRect(clip, Qt::IntersectClip);
        else
            p.setClipRegion(clip, Qt::IntersectClip);
        p.translate(b.topLeft());
        // Hatches line up across the whole surface, as on one canvas.
        p.setBrushOrigin(-b.topLeft());
        c->paint(p);
        p.restore();
    };
    for (auto it = visible.crbegin(); it != visible.crend(); ++it) {
        // A part made of a few strips is painted strip by strip: the work of
        // drawing text and figures then stays within each strip.
        if (it->part.rectCount() <= MaxStripsPerControl) {
            for (const QRect& r : it->part)
                paintControl(it->control, r);
        } else {
            paintControl(it->control, it->part);
        }
    }

    for (const DrawnLine& l : std::as_const(m_lines))
        if (region.intersects(lineArea(l.line, l.pen)))
            gdi::draw(p, lineFigure(l.line), l.pen, l.brush, area);
}

bool TDisplaySurface::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::WinIdChange && m_colorKey) {
        // A new native window has no shape yet.
        m_colorKey->invalidate();
        update();
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (auto it = m_controls.crbegin(); it != m_controls.crend(); ++it) {
            TGraphicControl* c = *it;
            if (c->visible() && c->showHint() && c->bounds().contains(help->pos())) {
                if (c->hint().isEmpty())
                    QToolTip::hideText();
                else
                    QToolTip::showText(help->globalPos(), c->hint(), this, c->bounds());
                return true;
            }
        }
    }
    return QWidget::event(event);
}

// A windowed object that moves, changes size, shows or hides changes what
// of the window shows.
bool TDisplaySurface::eventFilter(QObject* watched, QEvent* event) {
    if (m_colorKey && watched->isWidgetType() && watched->parent() == this) {
        const auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Move:
            update(QRect(static_cast<QMoveEvent*>(event)->oldPos(), w->size()) | w->geometry());
            break;
        case QEvent::Resize:
            update(QRect(w->pos(), static_cast<QResizeEvent*>(event)->oldSize()) | w->geometry());
            break;
        case QEvent::Show:
        case QEvent::Hide:
            update(w->geometry());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vistrel::display
