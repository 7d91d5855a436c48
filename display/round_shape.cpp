/*
 * Computes, row by row, the horizontal pixel span of a rounded rectangle or ellipse inside an
 * inclusive box, and builds from those spans the runs a painter fills. RoundShape::row gives one
 * row's span. outlineRuns and interiorRun compare a row with the rows above and below to split it
 * into edge and inner pixels. bandRuns subtracts an inner shape's span from an outer one's to give
 * a ring. No state is kept beyond the box and the clamped corner sizes.
 */
#include "display/round_shape.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vistrel::display::gdi {

// Corner sizes are clamped to [0, box side]; the max with 0 turns an empty box's negative side
// into 0.
RoundShape::RoundShape(const QRect& box, int cornerWidth, int cornerHeight)
    : m_box(box), m_ew(std::clamp(cornerWidth, 0, std::max(box.width(), 0))),
      m_eh(std::clamp(cornerHeight, 0, std::max(box.height(), 0))) {}

// Pixel centres inside the corner ellipse belong to the figure; each row is
// computed for the upper half and mirrored, so the figure is symmetric.
bool RoundShape::row(int y, int& x0, int& x1) const {
    if (!m_box.isValid() || y < m_box.top() || y > m_box.bottom())
        return false;
    const int l = m_box.left(), t = m_box.top(), r = m_box.right(), b = m_box.bottom();
    const int w = m_box.width(), h = m_box.height();
    // A lower-half row takes the span of its mirror row: with t = 0 and b = 9, row 8 uses row 1,
    // and rows 4 and 5 both use row 4.
    const int yy = (y - t > b - y) ? t + b - y : y; // the upper half's row
    int left = l;
    const double ew2 = m_ew / 2.0, eh2 = m_eh / 2.0;
    const double dy = (yy + 0.5) - (t + eh2);
    if (dy < 0 && eh2 > 0) {
        const double q = dy / eh2;
        const double hx = ew2 * std::sqrt(std::max(0.0, 1.0 - q * q));
        // The first pixel whose centre lies inside the corner ellipse; the epsilon keeps an exact
        // edge from rounding one pixel inward. Example: ew = eh = 10, l = t = 0, row 0: dy = -4.5,
        // q = -0.9, hx ≈ 2.18, left = ceil(2.32) = 3.
        left = int(std::ceil(l + ew2 - hx - 0.5 - 1e-9));
    }
    if (yy == t + (h - 1) / 2) // the widest row reaches both sides
        left = l;
    // Capping at the middle column keeps x1 = l + r - left at or right of left.
    left = std::clamp(left, l, l + (w - 1) / 2); // every row has a pixel
    x0 = left;
    x1 = l + r - left;
    return true;
}

RowRuns outlineRuns(const RoundShape& s, int y) {
    RowRuns out;
    int a, b;
    if (!s.row(y, a, b))
        return out;
    // A neighbour row outside the figure leaves these extremes untouched, so the interior comes
    // out empty and the whole row is outline.
    int a1 = INT_MAX, b1 = INT_MIN, a2 = INT_MAX, b2 = INT_MIN;
    s.row(y - 1, a1, b1);
    s.row(y + 1, a2, b2);
    const int i0 = std::max({a + 1, a1, a2}), i1 = std::min({b - 1, b1, b2});
    if (i0 > i1) {
        out.count = 1;
        out.x0[0] = a;
        out.x1[0] = b;
        return out;
    }
    out.count = 2;
    out.x0[0] = a;
    out.x1[0] = i0 - 1;
    out.x0[1] = i1 + 1;
    out.x1[1] = b;
    return out;
}

bool interiorRun(const RoundShape& s, int y, int& x0, int& x1) {
    int a, b, a1 = INT_MAX, b1 = INT_MIN, a2 = INT_MAX, b2 = INT_MIN;
    if (!s.row(y, a, b))
        return false;
    s.row(y - 1, a1, b1);
    s.row(y + 1, a2, b2);
    x0 = std::max({a + 1, a1, a2});
    x1 = std::min({b - 1, b1, b2});
    return x0 <= x1;
}

RowRuns bandRuns(const RoundShape& outer, const RoundShape& inner, int y) {
    RowRuns out;
    int a, b, c, d;
    if (!outer.row(y, a, b))
        return out;
    // When the inner shape misses this row or does not overlap it, the whole outer row belongs to
    // the band.
    if (!inner.row(y, c, d) || std::max(c, a) > std::min(d, b)) {
        out.count = 1;
        out.x0[0] = a;
        out.x1[0] = b;
        return out;
    }
    // Either remainder may be empty; an inner span covering the outer one gives count 0.
    c = std::max(c, a);
    d = std::min(d, b);
    if (c > a) {
        out.x0[out.count] = a;
        out.x1[out.count++] = c - 1;
    }
    if (d < b) {
        out.x0[out.count] = d + 1;
        out.x1[out.count++] = b;
    }
    return out;
}

} // namespace vistrel::display::gdi
