#pragma once
// Scaling the shown objects with the canvas when the editor's window is
// resized.

#include <QRect>
#include <QSize>
#include <vector>

namespace vistrel::display {
class TEvaluation;
}

namespace vistrel::designer {

// Rounds halves away from zero.
int roundHalfAway(double x);

// Every size is computed from a snapshot of the shown objects taken at the
// base size, so that a resize and its way back give every value again
// (rounding never accumulates). Whatever changed the objects since the last
// scaling (an edit, a drag, a design run) starts a new snapshot at the size
// that geometry belongs to.
class DesignScaler {
public:
    // The canvas size the present geometry belongs to (after Open and after
    // the design values): the snapshot is taken here.
    void setBase(const display::TEvaluation& model, QSize size);
    QSize base() const { return m_base; }
    // The size the shown objects were last scaled to (or the base).
    QSize current() const { return m_current; }

    // The canvas's resize handler. Scales each shown label (position, size,
    // font size), shape (position, size, pen width) and image, the video and
    // the web page by size / base. A size or a base of 0 or less scales
    // nothing: a canvas of no size keeps the base, a base of no size is
    // replaced by the new size. Returns true when objects were scaled.
    bool scaleTo(display::TEvaluation& model, QSize size);

private:
    enum Kind { Label, Shape, Image, Video, Webpage };
    struct Geometry {
        QRect rect;
        int extra = 0; // label font size, shape pen width
        bool operator==(const Geometry&) const = default;
    };
    struct Item {
        Kind kind;
        int index;
        Geometry base;
        Geometry applied;
    };
    static std::vector<Item> shownItems(const display::TEvaluation& model);
    bool changedSinceScaled(const display::TEvaluation& model) const;
    static Geometry apply(display::TEvaluation& model, const Item& item, const Geometry& g);

    QSize m_base;
    QSize m_current;
    std::vector<Item> m_items;
};

} // namespace vistrel::designer
