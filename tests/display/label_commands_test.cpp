// Labels: indices, text values, alignment anchors, fonts and limits.
#include "tests/display/evaluation_fixture.h"

#include "common/regtools.h"

#include <QFontMetrics>

using namespace vistrel::display;
using vistrel::test::ClientPreValues;
using vistrel::test::EvaluationTest;

TEST_F(EvaluationTest, LabelIndexOutOfRangeChangesNothing) {
    // An index past LabelCount returns 5, and every label keeps its starting caption Label0,
    // Label1 and so on.
    EXPECT_EQ(run("Label 150 Text Hi"), 5);
    for (int n = 0; n < LabelCount; ++n)
        ASSERT_EQ(label(n)->caption(), QStringLiteral("Label%1").arg(n));
    // An index that is not a number counts as 0, so label 0 gets the text.
    EXPECT_EQ(run("Label abc Text Hi"), 0);
    EXPECT_EQ(label(0)->caption(), "Hi");
}

TEST_F(EvaluationTest, TextValuesTakeTheRestOfTheLine) {
    EXPECT_EQ(run("Label 3 Text"), 0);
    EXPECT_EQ(label(3)->caption(), "");
    // Only the one blank after the keyword is dropped. The rest of the line, leading blank
    // included, becomes the caption.
    EXPECT_EQ(run("Label 3 Text  two blanks"), 0);
    EXPECT_EQ(label(3)->caption(), " two blanks");
    // Ampersands and tags are kept as plain characters.
    EXPECT_EQ(run("Label 3 Text a & <b>b</b>"), 0);
    EXPECT_EQ(label(3)->caption(), "a & <b>b</b>");
    EXPECT_EQ(run("Label 3 FontName Times New Roman"), 0);
    EXPECT_EQ(label(3)->font().name, "Times New Roman");
}

TEST_F(EvaluationTest, CentredLabelKeepsItsCentre) {
    TSLabel* l = label(3);
    ASSERT_EQ(run("Label 3 Text WW"), 0);
    ASSERT_EQ(run("Label 3 Alignment Center"), 0);
    const int narrow = l->width();
    ASSERT_GT(narrow, 0);
    EXPECT_EQ(run("Label 3 X 100"), 0);
    // Centred, the left edge is X - width / 2.
    EXPECT_EQ(l->left(), 100 - narrow / 2);
    const int leftBefore = l->left();
    EXPECT_EQ(run("Label 3 Text WWWWWWWW"), 0);
    const int wide = l->width();
    ASSERT_GT(wide, narrow);
    // The new text keeps the centre. With narrow 20 and left 90, the centre is 100, and with wide
    // 80 the new left is 90 + 10 - 40 = 60.
    EXPECT_EQ(l->left(), leftBefore + narrow / 2 - wide / 2);
    // The same text again changes nothing.
    const int leftNow = l->left();
    // Equal widths give a shift of 0, so repeating the text leaves the label where it is.
    EXPECT_EQ(run("Label 3 Text WWWWWWWW"), 0);
    EXPECT_EQ(l->left(), leftNow);
}

TEST_F(EvaluationTest, RightAlignedLabelPlacedByItsRightEdge) {
    TSLabel* l = label(4);
    ASSERT_EQ(run("Label 4 Text 12:34"), 0);
    ASSERT_EQ(run("Label 4 Alignment Right"), 0);
    EXPECT_EQ(run("Label 4 X 300"), 0);
    // Right aligned, the left edge is X - width, so left + width gives back X.
    EXPECT_EQ(l->left() + l->width(), 300);
    EXPECT_EQ(run("Label 4 Text 1:02:34.5"), 0);
    EXPECT_EQ(l->left() + l->width(), 300); // the label keeps its right edge
}

TEST_F(EvaluationTest, WidthKeepsCentreWhileAutoSizeIsOff) {
    TSLabel* l = label(5);
    // Stretch 0 turns auto size off, so a Width command holds and is not replaced by the text
    // extent.
    ASSERT_EQ(run("Label 5 Stretch 0"), 0);
    ASSERT_FALSE(l->autoSize());
    ASSERT_EQ(run("Label 5 Width 40"), 0);
    ASSERT_EQ(run("Label 5 Alignment Center"), 0);
    ASSERT_EQ(run("Label 5 X 100"), 0);
    // 100 - 40 / 2 = 80.
    EXPECT_EQ(l->left(), 80);
    EXPECT_EQ(run("Label 5 Width 60"), 0);
    EXPECT_EQ(l->width(), 60);
    // The centre 80 + 20 = 100 is kept: 100 - 60 / 2 = 70.
    EXPECT_EQ(l->left(), 70);
    ASSERT_EQ(run("Label 5 Alignment Right"), 0);
    EXPECT_EQ(run("Label 5 Width 20"), 0);
    // The right edge 70 + 60 = 130 is kept: 130 - 20 = 110.
    EXPECT_EQ(l->left(), 110);
}

TEST_F(EvaluationTest, FontProperties) {
    TSLabel* l = label(6);
    EXPECT_EQ(run("Label 6 FontSize 20"), 0);
    EXPECT_EQ(run("Label 6 FontColor 255"), 0);
    EXPECT_EQ(run("Label 6 FontCharset 238"), 0);
    EXPECT_EQ(run("Label 6 FontBold 1"), 0);
    // Any nonzero value sets a style bit, and 0 clears only that bit.
    EXPECT_EQ(run("Label 6 FontItalic 5"), 0);
    EXPECT_EQ(l->font().size, 20);
    EXPECT_EQ(l->font().color, 255);
    EXPECT_EQ(l->font().charset, 238);
    EXPECT_TRUE(l->font().bold);
    EXPECT_TRUE(l->font().italic);
    EXPECT_EQ(run("Label 6 FontBold 0"), 0);
    EXPECT_FALSE(l->font().bold);
    EXPECT_TRUE(l->font().italic); // other style bits unchanged
    EXPECT_EQ(run("Label 6 FontUnderline 1"), 0);
    EXPECT_EQ(run("Label 6 FontStrikeout 1"), 0);
    EXPECT_TRUE(l->font().underline);
    EXPECT_TRUE(l->font().strikeout);
    EXPECT_EQ(run("Label 6 FontSize x"), 0); // not a number: 0, the default size
    EXPECT_EQ(l->font().size, 0);
}

// 0 is the default size (8 points) and a negative size a height in pixels,
// from a command and from the preset alike; the text takes that size.
TEST_F(EvaluationTest, ZeroAndNegativeFontSizesFollowTheFontRules) {
    struct Case {
        int size, pixels;
    };
    // Pairs of size and expected pixel size. Points convert at 96 per inch (8 * 96 / 72 ≈ 10.7,
    // giving 11, and 12 gives 16). 0 behaves like 8, and a negative size is its magnitude in
    // pixels.
    const Case cases[] = {{8, 11}, {0, 11}, {-20, 20}, {-1, 1}, {12, 16}};
    TSLabel* l = label(6);
    ASSERT_EQ(run("Label 6 Text Hg"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(run(QStringLiteral("Label 6 FontSize %1").arg(c.size)), 0);
        EXPECT_EQ(l->qfont().pixelSize(), c.pixels);
        QFont expected(l->qfont());
        expected.setPixelSize(c.pixels);
        // The label's height is the line height of its font at exactly that pixel size.
        EXPECT_EQ(l->height(), QFontMetrics(expected).height());
    }
    // The same sizes written to the preset under "Label Font Size" reach label 0 after
    // ClearDisplay. The raw size is stored as written, and the pixel size follows the same rules.
    TRegTools reg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        reg.WriteInteger(ClientPreValues, "Label Font Size", c.size);
        model->ClearDisplay();
        EXPECT_EQ(label(0)->font().size, c.size);
        EXPECT_EQ(label(0)->qfont().pixelSize(), c.pixels);
    }
}

TEST_F(EvaluationTest, SizesFromTheNetworkAreBounded) {
    TSLabel* l = label(7);
    EXPECT_EQ(run("Label 7 FontSize 2147483647"), 0);
    // The largest int is clamped to 3000, and the lowest to -MaxFontPixelSize, which draws at
    // MaxFontPixelSize pixels.
    EXPECT_EQ(l->font().size, 3000);
    EXPECT_EQ(run("Label 7 FontSize -2147483648"), 0);
    EXPECT_EQ(l->font().size, -MaxFontPixelSize);
    EXPECT_EQ(l->qfont().pixelSize(), MaxFontPixelSize);
    EXPECT_EQ(run("Label 7 Stretch 0"), 0);
    EXPECT_EQ(run("Label 7 Width 2147483647"), 0);
    EXPECT_EQ(l->width(), MaxControlSize);
    EXPECT_EQ(run("Label 7 Height -5"), 0);
    // A negative height becomes 0, and a huge width becomes MaxControlSize.
    EXPECT_EQ(l->height(), 0);
    EXPECT_EQ(run("Label 7 Alignment Right"), 0);
    EXPECT_EQ(run("Label 7 X -2147483648"), 0);
    // A right-aligned anchor at the lowest int must not wrap, so the left edge stays within four
    // times MaxControlSize.
    EXPECT_LE(std::abs(l->left()), MaxControlSize * 4);
    // Shapes, pen widths, images and the client window use the same MaxControlSize bound.
    EXPECT_EQ(run("Shape 1 Width 99999999"), 0);
    EXPECT_EQ(model->Shapes[1]->width(), MaxControlSize);
    EXPECT_EQ(run("Shape 1 PWidth 99999999"), 0);
    EXPECT_LE(model->Shapes[1]->pen().width, MaxControlSize);
    EXPECT_EQ(run("Image 1 Height 99999999"), 0);
    EXPECT_EQ(model->Images[1]->height(), MaxControlSize);
    EXPECT_EQ(run("Client Width 99999999"), 0);
    EXPECT_LE(surface->window()->width(), MaxControlSize);
}

TEST_F(EvaluationTest, SettingsLinesChangeNothing) {
    // Settings lines return 4 for a label and 8 for an image, and leave Content and Position at 0.
    EXPECT_EQ(run("Label 3 Settings 0 55 6 0"), 4);
    EXPECT_EQ(label(3)->Content, 0);
    EXPECT_EQ(label(3)->Position, 0);
    EXPECT_EQ(run("Image 2 Settings 0 1 0 0"), 8);
    EXPECT_EQ(model->Images[2]->Content, 0);
}

TEST_F(EvaluationTest, VisibleBringsToFrontAndStretchFitsTheText) {
    TSLabel* l = label(8);
    EXPECT_FALSE(l->visible());
    EXPECT_EQ(run("Label 8 Visible 1"), 0);
    EXPECT_TRUE(l->visible());
    // Visible 1 moves the control to the end of the surface's control list, so the label shown
    // last is on top.
    EXPECT_EQ(surface->controls().back(), l);
    EXPECT_EQ(run("Label 9 Visible 1"), 0);
    EXPECT_EQ(surface->controls().back(), label(9));
    EXPECT_EQ(run("Label 8 Visible 0"), 0);
    EXPECT_FALSE(l->visible());

    EXPECT_EQ(run("Label 8 Stretch 0"), 0);
    EXPECT_EQ(run("Label 8 Width 300"), 0);
    EXPECT_EQ(l->width(), 300);
    EXPECT_EQ(run("Label 8 Stretch 1"), 0);
    EXPECT_TRUE(l->autoSize());
    // Stretch 1 turns auto size back on and refits the 300 wide label to its text extent.
    EXPECT_EQ(l->width(), l->textExtent().width());
}

// A centred label written as "X" = left + width / 2 comes back at the same
// left edge whatever width its slot had before, so reading and writing a
// design again and again never moves it.
TEST_F(EvaluationTest, CentredLabelFindsItsCentreWhateverTheSlotWidth) {
    struct Case {
        const char* name;
        QStringList slot;   // what the slot went through before
        QStringList design; // the label's lines as written
    };
    // In the fixed design, X 125 is written before the width is 50, yet the label must end at 125
    // - 50 / 2 = 100.
    const QStringList fixed = {"Label 4 Alignment Center", "Label 4 X 125",    "Label 4 Stretch 0",
                               "Label 4 Height 20",        "Label 4 Width 50", "Label 4 Text Mid"};
    const QStringList sized = {"Label 4 Alignment Center", "Label 4 X 125", "Label 4 Stretch 1",
                               "Label 4 Text Middle text"};
    const Case cases[] = {
        {"fixed width, odd slot", {"Label 4 Stretch 0", "Label 4 Width 41"}, fixed},
        {"fixed width, even slot", {"Label 4 Stretch 0", "Label 4 Width 64"}, fixed},
        {"fixed width, sized slot", {"Label 4 Stretch 1"}, fixed},
        {"auto size, odd fixed slot", {"Label 4 Stretch 0", "Label 4 Width 41"}, sized},
        {"auto size, wide fixed slot", {"Label 4 Stretch 0", "Label 4 Width 300"}, sized},
        {"auto size, sized slot", {"Label 4 Stretch 1"}, sized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Client Clear starts each case afresh. The slot lines then give the label a different
        // earlier width or auto size before the design runs.
        run("Client Clear");
        for (const QString& line : c.slot)
            run(line);
        for (const QString& line : c.design)
            ASSERT_EQ(run(line), 0) << line.toStdString();
        // Whatever the earlier width, the centre ends at 125.
        EXPECT_EQ(label(4)->left() + label(4)->width() / 2, 125);
        if (!label(4)->autoSize()) {
            EXPECT_EQ(label(4)->left(), 100);
        }
    }
}

// An anchor far outside the display is bounded before the left edge is
// computed from it: the label's anchor is then the same whatever width the
// slot had, so a design read and written back keeps it.
TEST_F(EvaluationTest, FarAnchorsStayAnchors) {
    const struct {
        const char* alignment;
        const char* x;
        int anchor;
    } cases[] = {
        {"Right", "2147483647", 49152}, {"Right", "-2147483648", -49152}, {"Center", "99999", 49152},
        {"Center", "-70000", -49152},   {"Left", "60000", 49152},         {"Right", "1000", 1000},
    };
    for (const auto& c : cases) {
        // The widths before X (3, 65 and 16384) must not change the anchor that width 120 ends
        // with.
        for (const int slotWidth : {3, 65, 16384}) {
            SCOPED_TRACE(std::string(c.alignment) + " " + c.x + " slot " + std::to_string(slotWidth));
            run("Label 2 Stretch 0");
            run(QStringLiteral("Label 2 Width %1").arg(slotWidth));
            run(QStringLiteral("Label 2 Alignment ") + c.alignment);
            run(QStringLiteral("Label 2 X ") + c.x);
            // With auto size off, the new width keeps the anchor, so left plus the alignment's
            // offset gives the clamped anchor back.
            run("Label 2 Width 120");
            const TSLabel* l = label(2);
            const int offset = l->alignment() == TAlignment::Right    ? l->width()
                               : l->alignment() == TAlignment::Center ? l->width() / 2
                                                                      : 0;
            EXPECT_EQ(l->left() + offset, c.anchor);
        }
    }
}

TEST_F(EvaluationTest, PositionThatIsNoNumberCountsAsZero) {
    TSLabel* l = label(3);
    ASSERT_EQ(run("Label 3 X 50"), 0);
    ASSERT_EQ(run("Label 3 Y 40"), 0);
    ASSERT_EQ(l->left(), 50);
    // A value that is not wholly a number, such as abc or 4x, counts as 0 rather than as the
    // digits it starts with.
    EXPECT_EQ(run("Label 3 X abc"), 0);
    EXPECT_EQ(l->left(), 0);
    EXPECT_EQ(run("Label 3 Y 4x"), 0);
    EXPECT_EQ(l->top(), 0);
}
