/*
 * Checks how colour numbers become QColors and font specs become QFonts. A number of 0 or above
 * holds red in its low byte and blue in its third byte. A negative number is a system colour whose
 * low byte indexes a table, and an index outside the table gives black. Font sizes are points at
 * 96 dpi, 0 is a default size and a negative size is pixels, all capped at MaxFontPixelSize.
 */
#include "display/colors.h"
#include "display/font_spec.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace vistrel::display {
namespace {

TEST(ColorNumbers, MapToRgbAndSystemColours) {
    struct Case {
        qint32 number;
        QColor expected;
    };
    const std::vector<Case> cases{
        {0, QColor(0, 0, 0)},
        {16777215, QColor(255, 255, 255)},
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {0x7F123456, QColor(0x56, 0x34, 0x12)},       // a positive top byte is not a system colour
        {qint32(0xFF000005u), QColor(255, 255, 255)}, // window
        {qint32(0xFF000008u), QColor(0, 0, 0)},       // window text
        {qint32(0xFF00000Fu), QColor(240, 240, 240)}, // button face
        {qint32(0xFF000010u), QColor(160, 160, 160)}, // button shadow
        {qint32(0xFF000018u), QColor(255, 255, 225)}, // tooltip background
        {qint32(0xFF00001Eu), QColor(240, 240, 240)}, // menu bar, the last one
        {qint32(0xFF00001Fu), QColor(0, 0, 0)},       // beyond the table
        {qint32(0xFF0000FFu), QColor(0, 0, 0)},
        {qint32(0xFF000105u), QColor(255, 255, 255)}, // only the low byte counts
        {clBtnFace, QColor(240, 240, 240)},
        {clWindowText, QColor(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorFromNumber(c.number), c.expected) << "number " << c.number;
}

TEST(ColorNumbers, SystemColorTableBounds) {
    // Index 0 is the first table entry; -1 and 31 fall outside the table and give black, as
    // 0xFF00001F does above.
    EXPECT_EQ(systemColor(0), QColor(200, 200, 200));
    EXPECT_EQ(systemColor(-1), QColor(0, 0, 0));
    EXPECT_EQ(systemColor(31), QColor(0, 0, 0));
    // A system colour's number is its index with the top byte set: 0xFF00000F read as a signed
    // 32-bit value is -16777216 + 15 = -16777201.
    EXPECT_EQ(systemColorNumber(15), -16777201);
}

TEST(FontSizes, PointsAt96DpiNegativeIsPixels) {
    struct Case {
        int size, pixels;
    };
    // The expected pixels match size * 96 / 72 rounded: 10 gives 13.33 and so 13, and 11 gives
    // 14.67 and so 15. A size of 0 gives the same 11 pixels as 8 points, and both ends of the int
    // range stop at MaxFontPixelSize.
    const std::vector<Case> cases{
        {8, 11},
        {9, 12},
        {10, 13},
        {12, 16},
        {72, 96},
        {1, 1},
        {0, 11},
        {-20, 20},
        {-1, 1},
        {3000, 4000},
        {2000000000, MaxFontPixelSize},
        {-2147483647 - 1, MaxFontPixelSize},
        {11, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fontPixelSize(c.size), c.pixels) << "size " << c.size;
}

TEST(FontSizes, QFontCarriesStyles) {
    TFontSpec spec;
    spec.name = "Times New Roman";
    spec.size = 24;
    spec.bold = spec.italic = spec.underline = spec.strikeout = true;
    const QFont f = toQFont(spec);
    // 24 points at 96 dpi is 24 * 96 / 72 = 32, set as a pixel size.
    EXPECT_EQ(f.pixelSize(), 32);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.strikeOut());
    EXPECT_EQ(f.family(), "Times New Roman");
}

TEST(FontSizes, WindowsFontNamesFindMetricCompatibleFonts) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (const Case& c : std::vector<Case>{{"Arial", "Liberation Sans"},
                                           {"Times New Roman", "Liberation Serif"},
                                           {"Courier New", "Liberation Mono"}}) {
        TFontSpec spec;
        spec.name = c.name;
        EXPECT_EQ(QFontInfo(toQFont(spec)).family(), c.family) << c.name;
    }
}

} // namespace
} // namespace vistrel::display
