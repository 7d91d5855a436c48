/*
 * Renders TShape controls on the fixture's drawing surface and checks pixels of the rendered
 * picture. It covers where pen and brush land for each figure, how hatches, dashes and
 * inside-frame pens look, how every pen mode combines with the background, and how out-of-range
 * values are drawn. makeShape parents a red-pen, blue-brush shape to the surface. Each test then
 * calls picture() to render and inspects the result with px, countColor and extentOfOther, where
 * Black is the empty background. Shapes are deleted by hand only where a loop needs a fresh one
 * each round.
 */
#include "display/shape.h"
#include "render_fixture.h"

namespace vistrel::display::test {
namespace {

class ShapeRender : public SurfaceTest {
protected:
    // Pen and brush get different colours so that outline pixels (red) and fill pixels (blue) can
    // be counted apart. The returned pointer is only needed to change the shape or delete it
    // early.
    TShape* makeShape(TShapeType kind, int x, int y, int w, int h, int penWidth = 1) {
        auto* s = new TShape(surface.get(), "Shape0");
        s->setBounds(x, y, w, h);
        s->setShape(kind);
        s->setPen({NumRed, penWidth, TPenStyle::Solid, TPenMode::Copy});
        s->setBrush({NumBlue, TBrushStyle::Solid});
        return s;
    }
};

// A new shape is 65 by 65 with a 1-pixel black solid copy pen, a solid brush of 16777215
// (0xFFFFFF, white) and the rectangle figure.
TEST_F(ShapeRender, Defaults) {
    TShape s(surface.get(), "Shape1");
    EXPECT_EQ(s.width(), 65);
    EXPECT_EQ(s.height(), 65);
    EXPECT_EQ(s.pen(), (TPen{0, 1, TPenStyle::Solid, TPenMode::Copy}));
    EXPECT_EQ(s.brush(), (TBrush{16777215, TBrushStyle::Solid}));
    EXPECT_EQ(s.shape(), TShapeType::Rectangle);
}

TEST_F(ShapeRender, RectangleOutlineOnTheEdgesOfTheBounds) {
    makeShape(TShapeType::Rectangle, 10, 10, 65, 40);
    const QImage img = picture();
    // The outline sits on the outermost pixels of the bounds: the right column is 10+65-1 = 74 and
    // the bottom row is 10+40-1 = 49. The fill is the 63 by 38 block left between them.
    EXPECT_EQ(extentOfOther(img, Black), QRect(10, 10, 65, 40));
    for (QPoint p : {QPoint(10, 10), QPoint(74, 10), QPoint(10, 49), QPoint(74, 49), QPoint(40, 10), QPoint(74, 30)})
        EXPECT_EQ(px(img, p.x(), p.y()), Red) << p.x() << "," << p.y();
    EXPECT_EQ(countColor(img, QRect(11, 11, 63, 38), Blue), 63 * 38);
}

TEST_F(ShapeRender, WidePenLiesInsideTheBounds) {
    for (int pw : {2, 3, 4}) {
        auto* s = makeShape(TShapeType::Rectangle, 10, 10, 65, 40, pw);
        const QImage img = picture();
        EXPECT_EQ(extentOfOther(img, Black), QRect(10, 10, 65, 40)) << pw;
        // The pen grows inward. For pw = 3 the blue interior starts at (13,13) and is 59 by 34
        // pixels, while the top 3 rows are red across all 65 columns and the outer extent stays
        // the bounds.
        EXPECT_EQ(countColor(img, QRect(10 + pw, 10 + pw, 65 - 2 * pw, 40 - 2 * pw), Blue),
                  (65 - 2 * pw) * (40 - 2 * pw))
            << pw;
        EXPECT_EQ(countColor(img, QRect(10, 10, 65, pw), Red), 65 * pw) << pw;
        // Deleted so that the next round's shape is the only one drawn.
        delete s;
    }
}

TEST_F(ShapeRender, SquareAndCircleAreCentredInAWideShape) {
    makeShape(TShapeType::Square, 0, 0, 120, 40);
    QImage img = picture();
    // Square and Circle use the shorter side and centre it: a 120 by 40 control gives a 40 by 40
    // figure at x = (120-40)/2 = 40.
    EXPECT_EQ(extentOfOther(img, Black), QRect(40, 0, 40, 40));
    // Dropping the surface and running the fixture setup again gives a clean surface, so the
    // circle is checked without the square below it.
    surface.reset();
    SetUp();
    makeShape(TShapeType::Circle, 0, 0, 120, 40);
    img = picture();
    EXPECT_EQ(extentOfOther(img, Black), QRect(40, 0, 40, 40));
    EXPECT_EQ(px(img, 60, 20), Blue);
    EXPECT_EQ(px(img, 41, 1), Black); // outside the circle in its corner
    // The top-centre pixel of the circle lies on its outline.
    EXPECT_EQ(px(img, 60, 0), Red);
    // Symmetric around its centre.
    const QImage c = img.copy(40, 0, 40, 40);
    // mirrored(true, false) flips left to right, so equality means the circle is symmetric about
    // its vertical centre line.
    EXPECT_EQ(c, c.mirrored(true, false));
}

TEST_F(ShapeRender, EllipseAndRoundRectFillTheBounds) {
    for (TShapeType t : {TShapeType::Ellipse, TShapeType::RoundRect}) {
        auto* s = makeShape(t, 20, 10, 100, 50);
        const QImage img = picture();
        EXPECT_EQ(extentOfOther(img, Black), QRect(20, 10, 100, 50)) << int(t);
        // Unlike a Rectangle, both figures leave the corner of their bounds as background, yet
        // their extent still touches all four edges.
        EXPECT_EQ(px(img, 20, 10), Black) << int(t); // rounded corner
        EXPECT_EQ(px(img, 70, 35), Blue) << int(t);
        delete s;
    }
}

TEST_F(ShapeRender, ClearPenAndClearBrush) {
    auto* s = makeShape(TShapeType::Rectangle, 10, 10, 65, 40);
    s->setPen({NumRed, 1, TPenStyle::Clear, TPenMode::Copy});
    QImage img = picture();
    // Without pen the filled area is one pixel smaller.
    EXPECT_EQ(extentOfOther(img, Black), QRect(10, 10, 64, 39));
    EXPECT_EQ(countColor(img, img.rect(), Blue), 64 * 39);

    s->setPen({NumRed, 1, TPenStyle::Solid, TPenMode::Copy});
    s->setBrush({NumBlue, TBrushStyle::Clear});
    img = picture();
    EXPECT_EQ(countColor(img, img.rect(), Blue), 0);
    // With the pen back and the brush clear, only the outline is coloured: 65 pixels each for the
    // top and bottom rows plus 38 each for the side columns between them.
    EXPECT_EQ(countColor(img, img.rect(), Red), 2 * 65 + 2 * 38);
}

TEST_F(ShapeRender, HatchesLeaveGaps) {
    struct Case {
        TBrushStyle style;
        QPoint a, b; // two points inside the shape: a in a line, b in the gap next to it
    };
    auto* s = makeShape(TShapeType::Rectangle, 0, 0, 200, 120);
    // The pen is cleared so that only hatch pixels and background remain in the sampled square.
    s->setPen({NumRed, 1, TPenStyle::Clear, TPenMode::Copy});
    for (TBrushStyle st : {TBrushStyle::Horizontal, TBrushStyle::Vertical, TBrushStyle::FDiagonal,
                           TBrushStyle::BDiagonal, TBrushStyle::Cross, TBrushStyle::DiagCross}) {
        s->setBrush({NumBlue, st});
        const QImage img = picture();
        // The 64 by 64 sample square starts 8 pixels in, away from the figure's edges.
        const QRect inner(8, 8, 64, 64);
        const int blue = countColor(img, inner, Blue);
        EXPECT_GT(blue, 64 * 64 / 10) << int(st);
        // Each hatch covers more than a tenth but less than half of the square, and every pixel is
        // either hatch blue or background, so no blended colour appears.
        EXPECT_EQ(blue + countColor(img, inner, Black), 64 * 64) << int(st);
        EXPECT_GT(countColor(img, inner, Black), 64 * 64 / 2) << int(st);
    }
    // Horizontal lines run along rows, vertical along columns.
    s->setBrush({NumBlue, TBrushStyle::Horizontal});
    QImage img = picture();
    // In rows 8 to 15 each row is either wholly blue or wholly empty, which is what separates
    // horizontal hatching from any other pattern.
    for (int y = 8; y < 16; ++y) {
        const int n = countColor(img, QRect(8, y, 64, 1), Blue);
        EXPECT_TRUE(n == 0 || n == 64) << y;
    }
    // Falling diagonal: a line pixel continues down to the right.
    s->setBrush({NumBlue, TBrushStyle::FDiagonal});
    img = picture();
    // For a falling diagonal, a blue pixel at (x,8) must continue at (x+1,9). The rising one below
    // checks (x-1,9) instead.
    for (int x = 8; x < 16; ++x) {
        if (px(img, x, 8) == Blue) {
            EXPECT_EQ(px(img, x + 1, 9), Blue);
        }
    }
    s->setBrush({NumBlue, TBrushStyle::BDiagonal});
    img = picture();
    for (int x = 8; x < 16; ++x) {
        if (px(img, x, 8) == Blue) {
            EXPECT_EQ(px(img, x - 1, 9), Blue);
        }
    }
}

TEST_F(ShapeRender, PenModesCombineWithTheBackground) {
    surface->setColor(0x1E140A); // rgb(10, 20, 30)
    auto* s = makeShape(TShapeType::Rectangle, 10, 10, 50, 40);
    struct Case {
        TPenMode mode;
        QRgb outline, inside; // pen red, brush blue over rgb(10,20,30)
    };
    // Each expected colour is the raster operation applied channel by channel to the source and
    // the background (10,20,30). The source is the red pen for the outline, and the blue brush for
    // the inside, because the pen mode governs the fill too. Example for Xor: 255^10 = 245, 0^20 =
    // 20, 0^30 = 30 gives the outline (245,20,30). For MergePenNot, red OR NOT background =
    // (255,0,0) | (245,235,225) = (255,235,225).
    const std::vector<Case> cases{
        {TPenMode::Black, qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {TPenMode::White, qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {TPenMode::Nop, qRgb(10, 20, 30), qRgb(10, 20, 30)},
        {TPenMode::Not, qRgb(245, 235, 225), qRgb(245, 235, 225)},
        {TPenMode::Copy, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {TPenMode::NotCopy, qRgb(0, 255, 255), qRgb(255, 255, 0)},
        {TPenMode::MergePenNot, qRgb(255, 235, 225), qRgb(245, 235, 255)},
        {TPenMode::MaskPenNot, qRgb(245, 0, 0), qRgb(0, 0, 225)},
        {TPenMode::MergeNotPen, qRgb(10, 255, 255), qRgb(255, 255, 30)},
        {TPenMode::MaskNotPen, qRgb(0, 20, 30), qRgb(10, 20, 0)},
        {TPenMode::Merge, qRgb(255, 20, 30), qRgb(10, 20, 255)},
        {TPenMode::NotMerge, qRgb(0, 235, 225), qRgb(245, 235, 0)},
        {TPenMode::Mask, qRgb(10, 0, 0), qRgb(0, 0, 30)},
        {TPenMode::NotMask, qRgb(245, 255, 255), qRgb(255, 255, 225)},
        {TPenMode::Xor, qRgb(245, 20, 30), qRgb(10, 20, 225)},
        {TPenMode::NotXor, qRgb(10, 235, 225), qRgb(245, 235, 30)},
    };
    for (const Case& c : cases) {
        s->setPen({NumRed, 1, TPenStyle::Solid, c.mode});
        for (TShapeType t : {TShapeType::Rectangle, TShapeType::Ellipse}) {
            s->setShape(t);
            const QImage img = picture();
            // (35,30) is inside both the rectangle and the ellipse of bounds (10,10,50,40), and
            // (35,10) is the top-centre pixel on both outlines.
            EXPECT_EQ(px(img, 35, 30), c.inside | 0xFF000000u) << int(c.mode) << " shape " << int(t);
            EXPECT_EQ(px(img, 35, 10), c.outline | 0xFF000000u) << int(c.mode) << " shape " << int(t);
            // Each pixel is combined once: only the three expected colours appear.
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 200; ++x) {
                    const QRgb v = px(img, x, y);
                    ASSERT_TRUE(v == (c.outline | 0xFF000000u) || v == (c.inside | 0xFF000000u) ||
                                v == qRgb(10, 20, 30))
                        << int(c.mode) << " shape " << int(t) << " at " << x << "," << y << " " << std::hex << v;
                }
        }
    }
}

// Two identical Xor shapes with a hatched brush and a 3-pixel pen must cancel out completely. That
// happens only if each shape combines every pixel exactly once, so any pixel left differing from
// the background shows a double or missed combination.
TEST_F(ShapeRender, XorTwiceRestoresTheBackground) {
    surface->setColor(0x1E140A);
    for (TShapeType t : {TShapeType::Circle, TShapeType::RoundSquare}) {
        auto* a = makeShape(t, 10, 10, 60, 60, 3);
        auto* b = makeShape(t, 10, 10, 60, 60, 3);
        a->setPen({NumWhite, 3, TPenStyle::Solid, TPenMode::Xor});
        b->setPen({NumWhite, 3, TPenStyle::Solid, TPenMode::Xor});
        a->setBrush({NumGreen, TBrushStyle::DiagCross});
        b->setBrush({NumGreen, TBrushStyle::DiagCross});
        const QImage img = picture();
        EXPECT_EQ(countOther(img, img.rect(), qRgb(10, 20, 30)), 0) << int(t);
        delete a;
        delete b;
    }
}

TEST_F(ShapeRender, DashedPenGapsTakeASolidBrushColour) {
    auto* s = makeShape(TShapeType::Rectangle, 10, 10, 100, 50);
    s->setPen({NumRed, 1, TPenStyle::Dash, TPenMode::Copy});
    QImage img = picture();
    const QRect top(10, 10, 100, 1);
    // On the top row of a dashed 1-pixel pen, the gaps take the solid brush colour rather than
    // background, and all 100 pixels are either dash red or gap blue.
    EXPECT_GT(countColor(img, top, Red), 50);
    EXPECT_GT(countColor(img, top, Blue), 10);
    EXPECT_EQ(countColor(img, top, Red) + countColor(img, top, Blue), 100);

    s->setBrush({NumBlue, TBrushStyle::Clear});
    img = picture();
    EXPECT_EQ(countColor(img, top, Blue), 0);
    // With a clear brush, the gaps fall back to background.
    EXPECT_EQ(countColor(img, top, Red) + countColor(img, top, Black), 100);
    EXPECT_GT(countColor(img, top, Black), 10);

    // Wider pens draw styled lines solid.
    s->setPen({NumRed, 2, TPenStyle::Dot, TPenMode::Copy});
    img = picture();
    EXPECT_EQ(countColor(img, top, Red), 100);
}

TEST_F(ShapeRender, InsideFramePenStaysInsideTheFigure) {
    auto* s = makeShape(TShapeType::Rectangle, 10, 10, 65, 40, 3);
    s->setPen({NumRed, 3, TPenStyle::InsideFrame, TPenMode::Copy});
    const QImage img = picture();
    // The figure is Rectangle(1, 1, 64, 39) of the control; its frame lies within.
    EXPECT_EQ(extentOfOther(img, Black), QRect(11, 11, 63, 38));
    EXPECT_EQ(countColor(img, QRect(11, 11, 63, 3), Red), 63 * 3);
}

TEST_F(ShapeRender, OutOfRangeValuesDrawAsDefaults) {
    auto* s = makeShape(TShapeType::Rectangle, 10, 10, 65, 40);
    // Casts produce a shape type, pen style, pen mode and brush style outside their enumerations.
    // Rendering must fall back to a rectangle with a solid copy pen and solid brush, so the corner
    // is red and the inside blue.
    s->setShape(TShapeType(99));
    s->setPen({NumRed, 1, TPenStyle(-3), TPenMode(77)});
    s->setBrush({NumBlue, TBrushStyle(12)});
    const QImage img = picture();
    EXPECT_EQ(px(img, 10, 10), Red);
    EXPECT_EQ(px(img, 40, 30), Blue);
}

TEST_F(ShapeRender, HugePenAndNegativeWidth) {
    auto* s = makeShape(TShapeType::Ellipse, 10, 10, 65, 40, 5000);
    EXPECT_EQ(s->pen().width, 5000);
    s->setPen({NumRed, -4, TPenStyle::Solid, TPenMode::Copy});
    // The pen width of 5000 is stored unchanged, and a later negative width leaves it in place.
    EXPECT_EQ(s->pen().width, 5000); // a negative width is ignored
    const QImage img = picture();
    // Even the huge pen draws nothing outside the control's bounds.
    EXPECT_TRUE(QRect(10, 10, 65, 40).contains(extentOfOther(img, Black)));
    // The final render with a rectangle only has to complete.
    s->setShape(TShapeType::Rectangle);
    (void)picture();
}

} // namespace
} // namespace vistrel::display::test
