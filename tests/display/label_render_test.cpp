/*
 * Draws real labels on a test surface and inspects the pixels. makeLabel builds a label with white
 * text on a red background at (20, 30). picture() grabs the surface, and countColor and
 * extentOfOther count or bound pixels of a colour, or of any colour other than the given one.
 * Sizes are compared with QFontMetrics of the label's font. The paint counter shows when repaints
 * happen.
 */
#include "display/font_spec.h"
#include "display/slabel.h"
#include "render_fixture.h"

#include <QFontMetrics>

namespace vistrel::display::test {
namespace {

class LabelRender : public SurfaceTest {
protected:
    // The font size defaults to 24. Auto size is left as the label starts, so width and height
    // follow the caption until a test turns it off.
    TSLabel* makeLabel(const QString& text, int size = 24) {
        auto* l = new TSLabel(surface.get(), "Label0");
        TFontSpec f;
        f.size = size;
        f.color = NumWhite;
        l->setFont(f);
        l->setColor(NumRed);
        l->setCaption(text);
        l->setLeft(20);
        l->setTop(30);
        return l;
    }
};

TEST_F(LabelRender, AutoSizeIsTextExtentAndBackgroundFillsBounds) {
    TSLabel* l = makeLabel("Hg 8");
    const QFontMetrics fm(toQFont(l->font()));
    EXPECT_EQ(l->width(), fm.horizontalAdvance("Hg 8"));
    EXPECT_EQ(l->height(), fm.height());
    const QImage img = picture();
    const QRect b = l->bounds();
    // Every pixel of the bounds is background or text; nothing outside.
    EXPECT_GT(countColor(img, b, Red), b.width() * b.height() / 3);
    EXPECT_GT(countColor(img, b, White), 10);
    EXPECT_EQ(extentOfOther(img, Black), b);
}

// A caption with line breaks (CR LF, CR or LF) is drawn and sized as several
// lines, each placed by the alignment.
TEST_F(LabelRender, LineBreaksMakeSeveralLines) {
    const QFontMetrics fm(toQFont(makeLabel("x")->font()));
    for (const QString& text : {QStringLiteral("HH\nH"), QStringLiteral("HH\rH"), QStringLiteral("HH\r\nH")}) {
        // The surface is rebuilt for each break style, so the earlier labels do not show in the
        // picture.
        surface.reset();
        SetUp();
        TSLabel* l = makeLabel(text);
        EXPECT_EQ(l->width(), fm.horizontalAdvance("HH"));
        EXPECT_EQ(l->height(), 2 * fm.height());
        l->setAlignment(TAlignment::Right);
        const QImage img = picture();
        const QRect b = l->bounds();
        // The short second line lies at the right edge: its left half is background.
        const QRect secondLeft(b.left(), b.top() + fm.height(), b.width() / 2 - 1, fm.height());
        const QRect secondRight(b.left() + b.width() / 2 + 1, b.top() + fm.height(), b.width() / 2 - 1, fm.height());
        EXPECT_EQ(countColor(img, secondLeft, White), 0) << text.toStdString();
        EXPECT_GT(countColor(img, secondRight, White), 10) << text.toStdString();
        EXPECT_GT(countColor(img, QRect(b.left(), b.top(), b.width(), fm.height()), White), 20);
    }
}

TEST_F(LabelRender, TransparentLabelShowsWhatLiesBelow) {
    TSLabel* l = makeLabel("Hg 8");
    l->setTransparent(true);
    const QImage img = picture();
    // A transparent label leaves no red anywhere, yet its white text stays within its bounds.
    EXPECT_EQ(countColor(img, img.rect(), Red), 0);
    EXPECT_GT(countColor(img, l->bounds(), White), 10);
    EXPECT_TRUE(l->bounds().contains(extentOfOther(img, Black)));
}

TEST_F(LabelRender, TextIsDrawnInTheFontColourAtTheTop) {
    TSLabel* l = makeLabel("HH");
    l->setAutoSize(false);
    l->setHeight(80);
    const QImage img = picture();
    const QRect b = l->bounds();
    const QRect text = extentOfOther(img.copy(b), Red);
    ASSERT_FALSE(text.isEmpty());
    // With the box 80 pixels tall, the text's lowest pixel still lies within the first line's
    // height, so it is drawn from the top.
    EXPECT_LT(text.bottom(), QFontMetrics(l->qfont()).height());
    EXPECT_GT(countColor(img, b, White), 20);
}

TEST_F(LabelRender, TextStaysInsideTheBounds) {
    TSLabel* l = makeLabel("Wide text that does not fit");
    l->setAutoSize(false);
    l->setWidth(40);
    l->setHeight(10);
    const QImage img = picture();
    // The text is wider and taller than 40 by 10, but nothing is drawn outside the bounds.
    EXPECT_EQ(extentOfOther(img, Black), l->bounds());
}

TEST_F(LabelRender, AlignmentPlacesTextInsideFixedBounds) {
    struct Case {
        TAlignment align;
        int expectedCentre; // of the text's pixels, relative to the label
    };
    TSLabel* l = makeLabel("II");
    const int textWidth = l->width();
    l->setAutoSize(false);
    l->setWidth(150);
    l->setTransparent(true);
    // Expected centres for a 150 wide box and text of width tw: left gives tw / 2, centre gives
    // (150 - tw) / 2 + tw / 2, right gives 150 - tw + tw / 2. A tolerance of 3 pixels covers glyph
    // side bearings.
    const std::vector<Case> cases{{TAlignment::Left, textWidth / 2},
                                  {TAlignment::Center, (150 - textWidth) / 2 + textWidth / 2},
                                  {TAlignment::Right, 150 - textWidth + textWidth / 2}};
    for (const Case& c : cases) {
        l->setAlignment(c.align);
        const QRect text = extentOfOther(picture(), Black).translated(-l->left(), 0);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.center().x(), c.expectedCentre, 3) << int(c.align);
    }
}

TEST_F(LabelRender, RightAlignedAutoSizeKeepsRightEdge) {
    TSLabel* l = makeLabel("1");
    l->setAlignment(TAlignment::Right);
    const int right = l->left() + l->width();
    for (const QString& t : {QStringLiteral("1234"), QStringLiteral("12345678"), QStringLiteral("7")}) {
        l->setCaption(t);
        EXPECT_EQ(l->left() + l->width(), right) << t.toStdString();
        EXPECT_EQ(l->width(), QFontMetrics(l->qfont()).horizontalAdvance(t));
    }
    const QRect text = extentOfOther(picture(), Black);
    // right is one past the last column, so the text's last pixel is at right - 1.
    EXPECT_EQ(text.right(), right - 1);
}

TEST_F(LabelRender, LeftAndCentredAutoSizeKeepLeftEdge) {
    for (TAlignment a : {TAlignment::Left, TAlignment::Center}) {
        TSLabel* l = makeLabel("1");
        l->setAlignment(a);
        l->setCaption("123456");
        // At this level a new caption on a left or centred label keeps its left edge at 20 and
        // grows only to the right.
        EXPECT_EQ(l->left(), 20);
        delete l;
    }
}

TEST_F(LabelRender, EmptyCaptionMeasuresOneBlankAndDrawsBackgroundOnly) {
    TSLabel* l = makeLabel("");
    const QFontMetrics fm(l->qfont());
    // An empty caption still takes the width of one blank and one line's height, and every pixel
    // is red.
    EXPECT_EQ(l->width(), fm.horizontalAdvance(' '));
    EXPECT_EQ(l->height(), fm.height());
    const QImage img = picture();
    EXPECT_EQ(countColor(img, img.rect(), White), 0);
    EXPECT_EQ(countColor(img, l->bounds(), Red), l->width() * l->height());
}

TEST_F(LabelRender, PlainTextAmpersandAndTabs) {
    TSLabel* l = makeLabel("A&B");
    const QFontMetrics fm(l->qfont());
    EXPECT_EQ(l->width(), fm.horizontalAdvance("A&B"));
    l->setCaption("<b>x</b>");
    EXPECT_EQ(l->width(), fm.horizontalAdvance("<b>x</b>"));
    l->setCaption("A\tB");
    // A tab advances to the next multiple of 8 average character widths. After a narrow A, the
    // width is one stop plus B.
    const int stop = 8 * fm.averageCharWidth();
    ASSERT_GT(stop, fm.horizontalAdvance('A'));
    EXPECT_EQ(l->width(), stop + fm.horizontalAdvance('B'));
    // Nothing is drawn between A and the tab stop.
    l->setTransparent(true);
    const QImage img = picture();
    // The gap starts 2 pixels after A and ends 1 before the stop, so antialiased edges are not
    // counted.
    const QRect gap(l->left() + fm.horizontalAdvance('A') + 2, l->top(), stop - fm.horizontalAdvance('A') - 3,
                    l->height());
    EXPECT_EQ(countOther(img, gap, Black), 0);
    EXPECT_GT(countColor(img, QRect(l->left() + stop, l->top(), 100, l->height()), White), 5);
}

TEST_F(LabelRender, HugeTextAndFontStayBounded) {
    // 60000 wide glyphs at size 3000, and then text with a tab and non-Latin characters, still
    // give a width of MaxControlSize. picture() must finish drawing it.
    TSLabel* l = makeLabel(QString(60000, QLatin1Char('W')), 3000);
    EXPECT_EQ(l->width(), MaxControlSize);
    l->setAlignment(TAlignment::Right);
    l->setCaption(QString(60000, QLatin1Char('M')) + "\t" + QString(10, QChar(0x263A)));
    EXPECT_EQ(l->width(), MaxControlSize);
    (void)picture();
}

TEST_F(LabelRender, FontSizeAndStylesChangeTheExtent) {
    TSLabel* l = makeLabel("Score", 10);
    const int small = l->height();
    TFontSpec f = l->font();
    f.size = 40;
    l->setFont(f);
    // Going from size 10 to 40 more than triples the height, and bold makes the same word wider.
    EXPECT_GT(l->height(), 3 * small);
    const int plain = l->width();
    f.bold = true;
    l->setFont(f);
    EXPECT_GT(l->width(), plain);
}

TEST_F(LabelRender, BurstOfCaptionChangesPaintsOnce) {
    TSLabel* l = makeLabel("0");
    QApplication::processEvents();
    // Paints are counted from a settled state. A thousand caption changes before events run add up
    // to a single paint.
    const int before = surface->paintCount();
    for (int i = 0; i < 1000; ++i)
        l->setCaption(QString::number(i));
    QApplication::processEvents();
    EXPECT_EQ(surface->paintCount() - before, 1);
}

TEST_F(LabelRender, UnchangedOrHiddenLabelCausesNoPaint) {
    TSLabel* l = makeLabel("same");
    QApplication::processEvents();
    const int before = surface->paintCount();
    // Setting the same caption, colour and font again schedules no paint.
    l->setCaption("same");
    l->setColor(NumRed);
    l->setFont(l->font());
    QApplication::processEvents();
    EXPECT_EQ(surface->paintCount(), before);

    l->setVisible(false);
    QApplication::processEvents();
    const int hidden = surface->paintCount();
    // While the label is hidden, changes to it cause no paint.
    l->setCaption("changed while hidden");
    l->setColor(NumGreen);
    QApplication::processEvents();
    EXPECT_EQ(surface->paintCount(), hidden);
}

} // namespace
} // namespace vistrel::display::test
