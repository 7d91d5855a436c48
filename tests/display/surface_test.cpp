/*
 * Checks TDisplaySurface as the window that paints its TGraphicControl children. It covers
 * background and system colours, stacking order and hit testing, and lines drawn on the canvas
 * above the controls until repaintAll. It also covers merging a burst of changes into one paint,
 * clamping of geometry, tooltips, lifetime of controls against the surface, the transparent window
 * colour, and skipping of controls hidden under opaque labels. Controls join controls() in
 * creation order, which is also painting order with the first at the bottom, and bringToFront
 * moves a control to the end. Tests change controls through their setters, then call picture() and
 * check pixels.
 */
#include "display/colors.h"
#include "display/shape.h"
#include "display/slabel.h"
#include "render_fixture.h"
#include "tests/support/time_bounds.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QToolTip>

namespace vistrel::display::test {
namespace {

class Surface : public SurfaceTest {
protected:
    // Pen and brush share the colour, so the whole bounds become one solid colour.
    TShape* box(int x, int y, int w, int h, qint32 color) {
        auto* s = new TShape(surface.get(), "Shape");
        s->setBounds(x, y, w, h);
        s->setPen({color, 1, TPenStyle::Solid, TPenMode::Copy});
        s->setBrush({color, TBrushStyle::Solid});
        return s;
    }
};

TEST_F(Surface, BackgroundColourIncludingSystemColours) {
    TDisplaySurface fresh;
    // A newly built surface starts with the system button-face colour, while the fixture's 200 by
    // 120 surface starts out painting black.
    EXPECT_EQ(fresh.color(), clBtnFace);
    EXPECT_EQ(countColor(picture(), QRect(0, 0, 200, 120), Black), 200 * 120);
    surface->setColor(clBtnFace);
    // Setting the system colour resolves it to rgb(240,240,240) when painted.
    EXPECT_EQ(countColor(picture(), QRect(0, 0, 200, 120), qRgb(240, 240, 240)), 200 * 120);
    surface->setColor(NumGreen);
    EXPECT_EQ(px(picture(), 100, 60), Green);
}

TEST_F(Surface, StackingOrderDecidesWhichColourWins) {
    TShape* red = box(20, 20, 60, 60, NumRed);
    TShape* blue = box(50, 50, 60, 60, NumBlue);
    EXPECT_EQ(surface->controls(), (QList<TGraphicControl*>{red, blue}));
    // Blue was created later, so it paints over red where they overlap.
    EXPECT_EQ(px(picture(), 60, 60), Blue);
    red->bringToFront();
    EXPECT_EQ(surface->controls(), (QList<TGraphicControl*>{blue, red}));
    EXPECT_EQ(px(picture(), 60, 60), Red);
    // controlAt returns the topmost visible control at a point, following the same order that
    // decides which colour wins.
    EXPECT_EQ(surface->controlAt(QPoint(60, 60)), red);
    red->setVisible(false);
    EXPECT_EQ(px(picture(), 60, 60), Blue);
    EXPECT_EQ(px(picture(), 30, 30), Black);
    EXPECT_EQ(surface->controlAt(QPoint(60, 60)), blue);
    // Once red is hidden, (30,30) is covered by no visible control: it paints as background and
    // hit testing gives nullptr.
    EXPECT_EQ(surface->controlAt(QPoint(30, 30)), nullptr);
}

TEST_F(Surface, WindowedChildrenLieAboveGraphicControls) {
    box(0, 0, 100, 100, NumRed)->bringToFront();
    QWidget child(surface.get());
    child.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::green);
    child.setPalette(pal);
    child.setGeometry(10, 10, 20, 20);
    child.show();
    // An ordinary child widget paints above the graphic controls, even above one just brought to
    // front, since the controls are drawn on the surface itself.
    EXPECT_EQ(px(picture(), 15, 15), Green);
}

TEST_F(Surface, DrawnLinesLieAboveObjectsUntilRepaintAll) {
    box(20, 20, 60, 60, NumBlue);
    surface->canvasPen().color = NumWhite;
    surface->drawLine(10, 50, 100, 50);
    QImage img = picture();
    // A line from x=10 to x=100 colours 90 pixels. It is drawn above the blue box on its own row
    // but leaves the next row alone.
    EXPECT_EQ(countColor(img, QRect(0, 50, 200, 1), White), 90); // the end point is not drawn
    EXPECT_EQ(px(img, 100, 50), Black);
    EXPECT_EQ(px(img, 50, 51), Blue);
    surface->repaintAll();
    img = picture();
    // repaintAll discards the drawn lines and shows only the controls.
    EXPECT_EQ(countColor(img, img.rect(), White), 0);
    EXPECT_EQ(px(img, 50, 50), Blue);
}

TEST_F(Surface, LinesKeepThePenTheyWereDrawnWith) {
    surface->canvasPen().color = NumRed;
    surface->drawLine(0, 10, 50, 10);
    surface->canvasPen().color = NumGreen;
    surface->drawLine(0, 20, 50, 20);
    const QImage img = picture();
    // Each line keeps the pen colour in force when it was drawn. Changing canvasPen afterwards
    // does not recolour earlier lines.
    EXPECT_EQ(countColor(img, QRect(0, 10, 200, 1), Red), 50);
    EXPECT_EQ(countColor(img, QRect(0, 20, 200, 1), Green), 50);
}

TEST_F(Surface, DashedLineGapsFollowTheCanvasBrush) {
    surface->canvasPen() = {NumRed, 1, TPenStyle::Dash, TPenMode::Copy};
    surface->canvasBrush() = {NumBlue, TBrushStyle::Solid};
    surface->drawLine(0, 10, 96, 10);
    surface->canvasBrush().style = TBrushStyle::Clear;
    surface->drawLine(0, 20, 96, 20);
    surface->canvasPen().style = TPenStyle::Clear;
    surface->drawLine(0, 30, 96, 30);
    const QImage img = picture();
    // Dashes of 18 and gaps of 6 pixels.
    EXPECT_EQ(countColor(img, QRect(0, 10, 200, 1), Red), 72);
    EXPECT_EQ(countColor(img, QRect(0, 10, 200, 1), Blue), 24);
    EXPECT_EQ(countColor(img, QRect(0, 20, 200, 1), Red), 72);
    EXPECT_EQ(countColor(img, QRect(0, 20, 200, 1), Blue), 0);
    EXPECT_EQ(countColor(img, QRect(0, 30, 200, 1), Black), 200);
}

TEST_F(Surface, DiagonalAndWideLines) {
    surface->canvasPen() = {NumRed, 1, TPenStyle::Solid, TPenMode::Copy};
    surface->drawLine(10, 10, 20, 20);
    surface->canvasPen().width = 5;
    surface->drawLine(100, 60, 150, 60);
    const QImage img = picture();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(px(img, 10 + i, 10 + i), Red) << i;
    EXPECT_EQ(px(img, 20, 20), Black);
    EXPECT_EQ(countColor(img, QRect(120, 0, 1, 120), Red), 5);
}

TEST_F(Surface, BurstOfChangesOnManyControlsPaintsOnce) {
    QList<TSLabel*> labels;
    for (int n = 0; n < 150; ++n) {
        labels.append(new TSLabel(surface.get(), QString("Label%1").arg(n)));
        // 150 labels of 20 by 8 laid out in 10 columns and 15 rows.
        labels.last()->setBounds(n % 10 * 20, n / 10 * 8, 20, 8);
    }
    // Flushes the paints from creating the labels so that only the caption changes are counted.
    QApplication::processEvents();
    const int before = surface->paintCount();
    for (int i = 0; i < 1000; ++i)
        labels[i % 150]->setCaption(QString::number(i));
    QApplication::processEvents();
    // 1000 caption changes spread over all labels must end in exactly one paint of the surface.
    EXPECT_EQ(surface->paintCount() - before, 1);
}

TEST_F(Surface, SizesAndPositionsAreClamped) {
    TShape s(surface.get(), "Shape1");
    s.setWidth(1'000'000'000);
    s.setHeight(-5);
    // A width far too large is cut to MaxControlSize, and a negative height becomes 0.
    EXPECT_EQ(s.width(), MaxControlSize);
    EXPECT_EQ(s.height(), 0);
    s.setBounds(-2'000'000'000, 2'000'000'000, -1, 2'000'000'000);
    // Positions are limited to 4 * MaxControlSize in either direction. The render afterwards must
    // still complete with these extreme bounds.
    EXPECT_EQ(s.left(), -4 * MaxControlSize);
    EXPECT_EQ(s.top(), 4 * MaxControlSize);
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.height(), MaxControlSize);
    (void)picture();
}

TEST_F(Surface, TooltipShowsTheTopmostHintOfAShownControl) {
    TShape* under = box(10, 10, 50, 50, NumRed);
    TShape* over = box(30, 30, 50, 50, NumBlue);
    under->setHint("under");
    under->setShowHint(true);
    over->setHint("over");
    // Hides any tooltip and waits up to HangMs for it to disappear, so a stale text is never read.
    // It then sends a ToolTip help event at p and returns the shown text, or an empty string if
    // none appears.
    auto tip = [&](QPoint p) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, vistrel::test::HangMs));
        QHelpEvent e(QEvent::ToolTip, p, surface->mapToGlobal(p));
        QApplication::sendEvent(surface.get(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(QPoint(40, 40)), "under"); // the one above shows no hint
    over->setShowHint(true);
    // Once the upper shape shows its hint, it wins where both overlap, while a point covered only
    // by the lower shape still gives its hint. A point over no control gives none.
    EXPECT_EQ(tip(QPoint(40, 40)), "over");
    EXPECT_EQ(tip(QPoint(15, 15)), "under");
    EXPECT_EQ(tip(QPoint(150, 100)), "");
}

TEST_F(Surface, ControlsAndSurfaceMayGoInEitherOrder) {
    QPointer<TShape> a = box(0, 0, 10, 10, NumRed);
    TShape* b = box(0, 0, 10, 10, NumRed);
    delete b;
    // Deleting a control removes it from the surface's list.
    EXPECT_EQ(surface->controls().size(), 1);
    surface.reset(); // deletes the remaining control with it
    // QPointer turns null when the control is destroyed, which shows the surface deleted it.
    EXPECT_TRUE(a.isNull());
}

// Switched on before the window exists, where the window system shows an
// alpha channel (offscreen it does): every pixel of the colour is see-through.
TEST_F(Surface, TransparentColourBeforeShowMakesItsPixelsSeeThrough) {
    TDisplaySurface window;
    window.resize(50, 50);
    window.setColor(NumGreen);
    window.setTransparentColor(NumGreen);
    window.setTransparentColorOn(true);
    auto* s = new TShape(&window, "Shape0");
    s->setBounds(10, 10, 10, 10);
    s->setBrush({NumGreen, TBrushStyle::Solid});
    auto* red = new TShape(&window, "Shape1");
    red->setBounds(30, 30, 10, 10);
    red->setPen({NumRed, 1, TPenStyle::Solid, TPenMode::Copy});
    red->setBrush({NumRed, TBrushStyle::Solid});
    window.show();
    QApplication::processEvents();
    const QImage img = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The background pixel is fully transparent.
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(img.pixel(15, 15)), 0); // objects of the colour too
    // Pixels of other colours stay opaque.
    EXPECT_EQ(img.pixel(35, 35), Red);
    // The see-through effect comes from the alpha channel, without a window mask.
    EXPECT_TRUE(window.shownMask().isNull()); // no shape needed
    window.setTransparentColorOn(false);
    // Switching the option off makes the background opaque green again.
    EXPECT_EQ(window.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixel(2, 2), Green);
}

// The getters return what was set, and enabling the option after the window is shown does not make
// the red background transparent.
TEST_F(Surface, TransparentColourIsKept) {
    surface->setTransparentColor(NumRed);
    surface->setTransparentColorOn(true);
    EXPECT_EQ(surface->transparentColor(), NumRed);
    EXPECT_TRUE(surface->transparentColorOn());
    // Shown already: the window stays opaque.
    surface->setColor(NumRed);
    EXPECT_EQ(px(picture(), 5, 5), Red);
}

// Counts how often it is painted; paints a solid square.
class CountingControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Counts every paint call so that a test can tell whether the surface skipped this control.
    void paint(QPainter& painter) override {
        ++paints;
        painter.fillRect(QRect(0, 0, width(), height()), Qt::yellow);
    }
    int paints = 0;
};

// What lies below opaque labels is not painted; what shows looks exactly as
// when every control is painted in turn over the ones below (raster
// operations, hatches, see-through labels included).
TEST_F(Surface, HiddenPartsAreNotPaintedAndNothingElseChanges) {
    // The scene stacks the counting control, a large Xor ellipse with a dashed pen and diagonal
    // hatch, two opaque labels and one see-through label, and an Xor cross-hatched shape on top.
    // Raster operations and hatches make any wrong skip or repaint visible in the pixels.
    auto* hidden = new CountingControl(surface.get(), "Hidden");
    hidden->setBounds(30, 30, 20, 10);
    TShape* xorShape = box(0, 0, 120, 90, NumRed);
    xorShape->setPen({NumGreen, 3, TPenStyle::Dash, TPenMode::Xor});
    xorShape->setBrush({NumBlue, TBrushStyle::DiagCross});
    xorShape->setShape(TShapeType::Ellipse);
    const auto label = [&](int x, int y, const char* text, qint32 color, bool transparent) {
        auto* l = new TSLabel(surface.get(), "Label");
        TFontSpec f;
        f.size = 20;
        f.color = NumWhite;
        l->setFont(f);
        l->setCaption(QString::fromLatin1(text));
        l->setColor(color);
        l->setTransparent(transparent);
        // Re-applying the bounds with the label's own width and height keeps the size the caption
        // and font gave it while setting its position.
        l->setBounds(x, y, l->width(), l->height());
        return l;
    };
    TSLabel* cover = label(25, 25, "Cover", NumBlue, false); // hides the counting control
    label(40, 30, "See-through", NumGreen, true);
    label(60, 45, "Top", NumRed, false);
    TShape* xorOnTop = box(70, 20, 100, 60, NumWhite);
    xorOnTop->setPen({NumWhite, 1, TPenStyle::Solid, TPenMode::Xor});
    xorOnTop->setBrush({NumWhite, TBrushStyle::Cross});
    // Precondition: the opaque cover label fully contains the counting control, so it is hidden.
    ASSERT_TRUE(cover->bounds().contains(hidden->bounds()));

    // Every control painted in turn, bottom first.
    const auto reference = [&] {
        QImage img(surface->size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        for (TGraphicControl* c : surface->controls()) {
            if (!c->visible())
                continue;
            p.save();
            // The clip keeps each control inside its bounds. The translation lets it paint in its
            // own coordinates, and the brush origin moved back to the surface's corner lines
            // hatches up across controls.
            p.setClipRect(c->bounds());
            p.translate(c->bounds().topLeft());
            p.setBrushOrigin(-c->bounds().topLeft());
            c->paint(p);
            p.restore();
        }
        return img;
    };
    hidden->paints = 0;
    const QImage shown = picture();
    // The hidden control must never have been painted for the surface's picture.
    EXPECT_EQ(hidden->paints, 0);
    // Reset again because building the reference paints the hidden control itself.
    hidden->paints = 0;
    // Skipping hidden parts must not change a single pixel compared with painting every control in
    // turn.
    EXPECT_EQ(shown, reference());

    cover->setTransparent(true); // now it shows through
    hidden->paints = 0;
    const QImage through = picture();
    // Once the cover lets it show through, the counting control must be painted at least once, and
    // the picture must still equal the reference.
    EXPECT_GE(hidden->paints, 1);
    EXPECT_EQ(px(through, 31, 31), px(reference(), 31, 31));
    EXPECT_EQ(through, reference());
}

} // namespace
} // namespace vistrel::display::test
