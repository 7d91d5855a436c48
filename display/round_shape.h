#pragma once
// A filled ellipse or rounded rectangle as pixel runs, one run per row. The
// figure touches every side of its box and is symmetric about its centre,
// so circles on a display look the same on every side.

#include <QRect>

namespace vistrel::display::gdi {

class RoundShape {
public:
    // box: the pixels the figure may cover (inclusive). The corners are
    // quarters of an ellipse cornerWidth x cornerHeight; corners as large as
    // the box (or larger) make an ellipse, 0 a plain rectangle.
    RoundShape(const QRect& box, int cornerWidth, int cornerHeight);

    const QRect& box() const { return m_box; }
    // The run [x0, x1] of row y; false when the row has no pixel.
    bool row(int y, int& x0, int& x1) const;

private:
    QRect m_box;
    int m_ew, m_eh;
};

// At most two runs of pixels in one row.
struct RowRuns {
    int count = 0;
    int x0[2]{}, x1[2]{};
};

// The pixels of row y of the shape that have a 4-neighbour outside it: a
// one pixel wide outline.
RowRuns outlineRuns(const RoundShape& s, int y);
// The pixels of row y of the shape that lie inside its outline.
bool interiorRun(const RoundShape& s, int y, int& x0, int& x1);
// The pixels of row y of outer that are not in inner.
RowRuns bandRuns(const RoundShape& outer, const RoundShape& inner, int y);

} // namespace vistrel::display::gdi
