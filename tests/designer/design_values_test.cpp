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

TEST(DesignValuesGeometry, SizesLeftAsShownKeepTheOfferedOnes) {
    struct Case {
        DesignValues offered, dialog;
        ChangedSizes changed;
        DesignValues applied;
    };
    const Case cases[] = {
        // Beyond the up-downs' range, shown at the limit and left: the
        // canvas's own sizes.
        {{8, 30, 16384, 16384}, {8, 30, 10000, 10000}, {}, {8, 30, 16384, 16384}},
        // Changed: the dialog's, each size on its own.
        {{8, 30, 16384, 16384}, {8, 30, 9999, 10000}, {true, false}, {8, 30, 9999, 16384}},
        {{8, 30, 16384, 16384}, {8, 30, 10000, 8192}, {false, true}, {8, 30, 16384, 8192}},
        {{8, 30, 384, 144}, {8, 30, 10000, 0}, {true, true}, {8, 30, 10000, 0}},
        // X and Y are always the dialog's.
        {{8, 30, 384, 144}, {0, 10000, 384, 144}, {}, {0, 10000, 384, 144}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(confirmedDesignValues(c.offered, c.dialog, c.changed), c.applied)
            << c.dialog.width << "x" << c.dialog.height << " " << c.changed.width << c.changed.height;
}

} // namespace
