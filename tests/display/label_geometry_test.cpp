/*
 * Checks the pure functions that give a label's left edge. labelLeftForX places it from a written
 * X and the alignment. labelLeftForWidth keeps the anchor when the width changes. labelLeftForText
 * keeps the centre when the text changes. Each is checked with small worked numbers.
 */
#include "display/label_geometry.h"

#include <gtest/gtest.h>

using namespace vistrel::display;

TEST(LabelGeometry, XByAlignment) {
    EXPECT_EQ(labelLeftForX(100, 40, TAlignment::Left), 100);
    EXPECT_EQ(labelLeftForX(100, 40, TAlignment::Center), 80);
    EXPECT_EQ(labelLeftForX(100, 41, TAlignment::Center), 80); // 41 / 2 = 20
    EXPECT_EQ(labelLeftForX(100, 40, TAlignment::Right), 60);
    // The anchor is taken as a 64-bit value, so the lowest int minus a width of 16384 is computed
    // exactly rather than wrapping.
    EXPECT_EQ(labelLeftForX(-2147483648LL, 16384, TAlignment::Right), -2147483648LL - 16384); // no overflow
}

TEST(LabelGeometry, WidthKeepsAnchorWhileAutoSizeOff) {
    struct Case {
        int left, oldWidth, newWidth;
        TAlignment alignment;
        bool autoSize;
        qint64 expected;
    };
    // With auto size off, the anchor for the alignment is kept. Left keeps 100, centre keeps 100 +
    // 40 / 2 = 120 (120 - 60 / 2 = 90), right keeps 140 (140 - 60 = 80). With auto size on, the
    // left edge stays put.
    const Case cases[] = {
        {100, 40, 60, TAlignment::Left, false, 100},   {100, 40, 60, TAlignment::Center, false, 90},
        {100, 40, 61, TAlignment::Center, false, 90},  // 21 / 2 = 10
        {100, 60, 41, TAlignment::Center, false, 110}, // centre 100 + 60 / 2 kept: 130 - 41 / 2
        {100, 40, 60, TAlignment::Right, false, 80},   {100, 40, 60, TAlignment::Center, true, 100},
        {100, 40, 60, TAlignment::Right, true, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labelLeftForWidth(c.left, c.oldWidth, c.newWidth, c.alignment, c.autoSize), c.expected);
}

TEST(LabelGeometry, TextKeepsCentre) {
    // The centre is left + old / 2: 80 + 20 = 100, then 100 - 60 / 2 = 70. With old 41 the centre
    // is still 80 + 20, and with new 21 it is 100 - 10 = 90.
    EXPECT_EQ(labelLeftForText(80, 40, 60), 70);
    EXPECT_EQ(labelLeftForText(80, 41, 60), 70);
    EXPECT_EQ(labelLeftForText(80, 40, 21), 90);
}
