// The window geometry of the design-values dialog.
#include "designer/core/design_values.h"

#include <gtest/gtest.h>

using namespace vistrel::designer;

namespace {

struct GeometryCase {
    QRect outer;
    QSize client;
    DesignValues offered;
};

TEST(DesignValuesGeometry, ClientCornerFromTheWindowAndBack) {
    const GeometryCase cases[] = {
        // Borders 8 at the sides and the bottom, 38 above the client area.
        {{100, 50, 400, 190}, {384, 144}, {108, 88, 384, 144}},
        // No frame (offscreen): the client corner is the window corner.
        {{0, 0, 384, 144}, {384, 144}, {0, 0, 384, 144}},
        // An odd extra width: the side border is truncated.
        {{-20, 10, 645, 530}, {640, 480}, {-18, 58, 640, 480}},
    };
    for (const GeometryCase& c : cases) {
        const DesignValues v = designValuesOf(c.outer, c.client);
        EXPECT_EQ(v, c.offered) << c.outer.x() << "," << c.outer.y();
        // Ok without changes leaves the window where it was.
        EXPECT_EQ(outerCornerFor(v, c.outer, c.client), c.outer.topLeft());
    }
}

TEST(DesignValuesGeometry, ConfirmedCornerMovesTheWindowByTheSameAmount) {
    const QRect outer(100, 50, 400, 190);
    const QSize client(384, 144);
    DesignValues v = designValuesOf(outer, client);
    v.x += 30;
    v.y -= 20;
    v.width = 800; // the size changes afterwards; the borders are those measured before
    EXPECT_EQ(outerCornerFor(v, outer, client), QPoint(130, 30));
}

} // namespace
