/*
 * Scales the shown objects with the canvas, always computing from a base snapshot rather than from
 * the last result. shownItems lists the shown labels, shapes, images, the video and a non-filling
 * web page in that fixed order, with each entry's base and applied geometry. scaleTo first
 * compares a fresh list with the last applied geometry; any difference starts a new snapshot at
 * the current size. It then scales each base, and apply writes the result and returns what the
 * object actually took.
 */
#include "designer/core/rescale.h"

#include "display/command_words.h"
#include "display/evaluation.h"

#include <cmath>

namespace vistrel::designer {

using display::TEvaluation;

int roundHalfAway(double x) {
    // For example, 2.5 gives 3 and -2.5 gives -3; the clamp keeps huge products from overflowing
    // the int conversion.
    const double r = x >= 0 ? std::floor(x + 0.5) : -std::floor(-x + 0.5);
    return int(std::clamp(r, double(INT_MIN), double(INT_MAX)));
}

std::vector<DesignScaler::Item> DesignScaler::shownItems(const TEvaluation& model) {
    std::vector<Item> items;
    auto add = [&](Kind kind, int index, const QRect& rect, int extra) {
        const Geometry g{rect, extra};
        // Base and applied start equal, so an untouched object compares unchanged.
        items.push_back({kind, index, g, g});
    };
    for (int n = 0; n < display::LabelCount; ++n) {
        const display::TSLabel* l = model.Labels[n];
        if (l && l->visible())
            add(Label, n, l->bounds(), l->font().size);
    }
    for (int n = 0; n < display::ShapeCount; ++n) {
        const display::TShape* s = model.Shapes[n];
        if (s && s->visible())
            add(Shape, n, s->bounds(), s->pen().width);
    }
    for (int n = 0; n < display::ImageCount; ++n) {
        const display::TSImage* i = model.Images[n];
        if (i && i->visible())
            add(Image, n, i->bounds(), 0);
    }
    if (model.VideoPanel && !model.VideoPanel->isHidden())
        add(Video, 0, model.VideoPanel->geometry(), 0);
    // A page that fills the form follows the form by itself.
    if (model.webState().visible && !model.webState().fill)
        add(Webpage, 0, model.webState().bounds, 0);
    return items;
}

bool DesignScaler::changedSinceScaled(const TEvaluation& model) const {
    const std::vector<Item> now = shownItems(model);
    if (now.size() != m_items.size())
        return true;
    // The comparison goes by position, so objects shown, hidden or reordered since the last
    // scaling all count as a change.
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].kind != m_items[i].kind || now[i].index != m_items[i].index ||
            !(now[i].applied == m_items[i].applied))
            return true;
    }
    return false;
}

DesignScaler::Geometry DesignScaler::apply(TEvaluation& model, const Item& item, const Geometry& g) {
    const QRect& r = g.rect;
    switch (item.kind) {
    case Label: {
        display::TSLabel* l = model.Labels[item.index];
        display::TFontSpec font = l->font();
        font.size = display::clampFontPoints(g.extra);
        l->setFont(font);
        l->setBounds(r.x(), r.y(), r.width(), r.height());
        // The bounds and font size are read back after the setters, so clamping is recorded and is
        // not later taken for an edit.
        return {l->bounds(), l->font().size};
    }
    case Shape: {
        display::TShape* s = model.Shapes[item.index];
        display::TPen pen = s->pen();
        pen.width = g.extra;
        s->setPen(pen);
        s->setBounds(r.x(), r.y(), r.width(), r.height());
        return {s->bounds(), s->pen().width};
    }
    case Image: {
        display::TSImage* i = model.Images[item.index];
        i->setBounds(r.x(), r.y(), r.width(), r.height());
        return {i->bounds(), 0};
    }
    case Video:
        model.VideoPanel->setGeometry(display::clampPosition(r.x()), display::clampPosition(r.y()),
                                      display::clampSize(r.width()), display::clampSize(r.height()));
        return {model.VideoPanel->geometry(), 0};
    case Webpage:
        // The page is moved through design commands, and its real bounds are read back from the
        // web state.
        model.EvaluateCommand(QStringLiteral("Webpage X %1").arg(r.x()));
        model.EvaluateCommand(QStringLiteral("Webpage Y %1").arg(r.y()));
        model.EvaluateCommand(QStringLiteral("Webpage Height %1").arg(r.height()));
        model.EvaluateCommand(QStringLiteral("Webpage Width %1").arg(r.width()));
        return {model.webState().bounds, 0};
    }
    return g;
}

void DesignScaler::setBase(const TEvaluation& model, QSize size) {
    m_base = size;
    m_current = size;
    m_items = shownItems(model);
}

bool DesignScaler::scaleTo(TEvaluation& model, QSize size) {
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    if (m_base.width() <= 0 || m_base.height() <= 0) {
        setBase(model, size);
        return false;
    }
    // The present geometry belongs to m_current, so the new snapshot is taken there.
    if (changedSinceScaled(model))
        setBase(model, m_current);
    if (size == m_current)
        return false;
    // For example, a base of 800x600 scaled to 1200x600 gives sx 1.5 and sy 1.0, so x 10 becomes
    // 15.
    const double sx = double(size.width()) / m_base.width();
    const double sy = double(size.height()) / m_base.height();
    for (Item& item : m_items) {
        const Geometry& b = item.base;
        Geometry g{QRect(roundHalfAway(b.rect.x() * sx), roundHalfAway(b.rect.y() * sy),
                         roundHalfAway(b.rect.width() * sx), roundHalfAway(b.rect.height() * sy)),
                   b.extra};
        if (item.kind == Label) {
            // The font size follows the vertical factor only: 10 points at sy 1.5 become 15.
            g.extra = roundHalfAway(b.extra * sy);
        } else if (item.kind == Shape && b.extra > 0) {
            // The pen follows the mean factor and stays at least 1 wide. Width 1 at sx 2, sy 1
            // gives 1.5, which rounds to 2. A pen of width 0 stays 0.
            g.extra = std::max(1, roundHalfAway(b.extra * (sx + sy) * 0.5));
        }
        // Back at the base size, the snapshot itself is applied, so every value returns exactly.
        if (size == m_base)
            g = b;
        item.applied = apply(model, item, g);
    }
    m_current = size;
    return true;
}

} // namespace vistrel::designer
