#include "display/form_placement.h"
#include "display/vcl_types.h"

#include <gtest/gtest.h>

using namespace vistrel::display;

TEST(FormPlacement, XTable) {
    const QRect single(0, 0, 1920, 1080);
    const QRect leftMonitor(-1280, 0, 3200, 1080); // a screen left of the main one
    const FormFrame borderless{800, 600, 800, 600};
    const FormFrame framed{816, 639, 800, 600}; // 8 px sides, 31 px caption + top
    struct Case {
        qint64 x;
        QRect desktop;
        FormFrame frame;
        int left;
    };
    const Case cases[] = {
        {100, single, borderless, 100},
        {100000, single, borderless, 0}, // outside: the desktop's left edge
        {-1, single, borderless, 0},
        {1920, single, borderless, 1920}, // up to width - |left| is kept
        {1921, single, borderless, 0},
        {100, single, framed, 92}, // the client area goes to x
        {100000, single, framed, -8},
        {-1280, leftMonitor, borderless, -1280},
        {-1281, leftMonitor, borderless, -1280},
        {1920, leftMonitor, borderless, 1920},
        {1921, leftMonitor, borderless, -1280},
        {-2147483648LL, single, borderless, 0},
        {100, single, FormFrame{817, 600, 800, 600}, 92}, // 17 / 2 drops the remainder
        // A frame the window manager has not sized yet (1 x 1) is none.
        {0, single, FormFrame{1, 1, 640, 360}, 0},
        {100, single, FormFrame{816, 1, 800, 600}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeFormX(c.x, c.desktop, c.frame), c.left) << c.x;
}

TEST(FormPlacement, YTable) {
    const QRect single(0, 0, 1920, 1080);
    const QRect above(0, -1080, 1920, 2160);
    const FormFrame borderless{800, 600, 800, 600};
    const FormFrame framed{816, 639, 800, 600};
    struct Case {
        qint64 y;
        QRect desktop;
        FormFrame frame;
        int top;
    };
    const Case cases[] = {
        {50, single, borderless, 50},      {5000, single, borderless, 0},       {-5, single, borderless, 0},
        {1080, single, borderless, 1080},  {50, single, framed, 50 - (39 - 8)}, // caption and upper frame
        {-1080, above, borderless, -1080}, {1081, above, borderless, -1080},
        // A frame the window manager has not sized yet (1 x 1) is none.
        {0, single, FormFrame{1, 1, 640, 360}, 0}, {50, single, FormFrame{1, 639, 800, 600}, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeFormY(c.y, c.desktop, c.frame), c.top) << c.y;
}

TEST(FormPlacement, ExtentTable) {
    struct Case {
        qint64 value;
        int desktopExtent;
        std::optional<int> extent;
    };
    const Case cases[] = {
        {384, 1920, 384},
        {1, 1920, 1},
        {1920, 1920, 1920},
        {1921, 1920, 1920}, // no larger than all screens together
        {2147483647LL, 1080, 1080},
        {0, 1920, std::nullopt}, // refused: the form keeps its size
        {-1, 1920, std::nullopt},
        {-2147483648LL, 1920, std::nullopt},
        {20000, 0, MaxControlSize}, // no screen: the largest control
        {20000, 3 * MaxControlSize, MaxControlSize},
        {500, 0, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formExtent(c.value, c.desktopExtent), c.extent) << c.value << " on " << c.desktopExtent;
}
