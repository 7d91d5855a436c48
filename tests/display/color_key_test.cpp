// The see-through colour of a display window: which pixels show.
#include "display/color_key.h"
#include "display/shape.h"
#include "display/slabel.h"
#include "render_fixture.h"

#include <QWidget>

namespace vistrel::display::test {
namespace {

bool shown(const QImage& mask, int x, int y) {
    return mask.pixelIndex(x, y) != 0;
}

int shownCount(const QImage& mask, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += shown(mask, x, y);
    return n;
}

TEST(ColorKey, MarkShownPixelsFollowsTheKeyAndTheOpaqueAreas) {
    QImage frame(20, 10, QImage::Format_ARGB32_Premultiplied);
    frame.fill(White);
    frame.setPixel(3, 3, Red);
    frame.setPixel(12, 3, Red);
    QImage mask(20, 10, QImage::Format_MonoLSB);
    mask.fill(1);
    // Only the rectangle is looked at, also where it starts and ends inside
    // a byte; the rest of the mask stays.
    markShownPixels(frame, QRect(2, 1, 10, 9), White, {QRect(8, 8, 5, 5)}, mask);
    EXPECT_TRUE(shown(mask, 3, 3));
    EXPECT_FALSE(shown(mask, 4, 3));
    EXPECT_FALSE(shown(mask, 11, 1));
    EXPECT_TRUE(shown(mask, 9, 9)); // opaque area
    EXPECT_TRUE(shown(mask, 1, 5)); // outside the rectangle
    EXPECT_TRUE(shown(mask, 12, 5));
    EXPECT_TRUE(shown(mask, 5, 0));
    EXPECT_EQ(shownCount(mask, QRect(2, 1, 10, 9)), 1 + 4 * 2);
    EXPECT_EQ(shownCount(mask, mask.rect()), 20 * 10 - 10 * 9 + 9);
    // A rectangle beyond the frame is cut to it.
    markShownPixels(frame, QRect(10, -5, 40, 40), White, {}, mask);
    EXPECT_EQ(shownCount(mask, QRect(10, 0, 10, 10)), 1);
}

TEST(ColorKey, ByteAlignedWidensToWholeBytes) {
    const QRect bounds(0, 0, 100, 50);
    EXPECT_EQ(byteAligned(QRect(3, 5, 10, 4), bounds), QRect(0, 5, 16, 4));
    EXPECT_EQ(byteAligned(QRect(8, 0, 8, 1), bounds), QRect(8, 0, 8, 1));
    EXPECT_EQ(byteAligned(QRect(90, 0, 10, 1), bounds), QRect(88, 0, 12, 1)); // cut at the edge
    EXPECT_TRUE(byteAligned(QRect(), bounds).isEmpty());
}

TEST(ColorKey, ClearKeyPixelsMakesOnlyTheKeyTransparent) {
    QImage frame(4, 2, QImage::Format_ARGB32_Premultiplied);
    frame.fill(White);
    frame.setPixel(1, 0, Red);
    clearKeyPixels(frame, QRect(0, 0, 3, 2), White);
    EXPECT_EQ(frame.pixel(0, 0), 0u);
    EXPECT_EQ(frame.pixel(1, 0), Red);
    EXPECT_EQ(frame.pixel(3, 0), White);
}

// A surface shown before the colour is switched on has no alpha channel:
// its shape hides the see-through pixels.
class SeeThrough : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        surface->setColor(NumWhite);
        surface->setTransparentColor(NumWhite);
    }
    TShape* box(int x, int y, int w, int h, qint32 color) {
        auto* s = new TShape(surface.get(), "Shape");
        s->setBounds(x, y, w, h);
        s->setPen({color, 1, TPenStyle::Solid, TPenMode::Copy});
        s->setBrush({color, TBrushStyle::Solid});
        return s;
    }
    QImage mask() {
        QApplication::processEvents();
        return surface->shownMask();
    }
};

TEST_F(SeeThrough, BackgroundAndObjectsOfTheColourLetTheWindowBelowShow) {
    TShape* red = box(20, 20, 40, 40, NumRed);
    box(30, 30, 10, 10, NumWhite); // an object of the see-through colour
    auto* windowed = new QWidget(surface.get());
    windowed->setGeometry(150, 80, 20, 20);
    windowed->show();
    // An overlay that lets the mouse through has no pixels of its own.
    auto* overlay = new QWidget(surface.get());
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setGeometry(surface->rect());
    overlay->show();
    EXPECT_TRUE(surface->shownMask().isNull());

    surface->setTransparentColorOn(true);
    QImage m = mask();
    ASSERT_EQ(m.size(), surface->size());
    EXPECT_FALSE(shown(m, 5, 5));
    EXPECT_TRUE(shown(m, 25, 25));
    EXPECT_FALSE(shown(m, 35, 35));
    EXPECT_TRUE(shown(m, 160, 90));
    EXPECT_EQ(shownCount(m, m.rect()), 40 * 40 - 10 * 10 + 20 * 20);
    // The window's picture itself is unchanged.
    EXPECT_EQ(px(picture(), 25, 25), Red);
    EXPECT_EQ(px(picture(), 5, 5), White);

    // The shape follows what is painted: objects and windowed objects.
    red->setVisible(false);
    windowed->move(0, 0);
    m = mask();
    EXPECT_FALSE(shown(m, 25, 25));
    EXPECT_FALSE(shown(m, 160, 90));
    EXPECT_TRUE(shown(m, 5, 5));
    EXPECT_EQ(shownCount(m, m.rect()), 20 * 20);

    // Another colour: the white background shows, the red box is see-through.
    red->setVisible(true);
    surface->setTransparentColor(NumRed);
    m = mask();
    EXPECT_TRUE(shown(m, 100, 100));
    EXPECT_FALSE(shown(m, 25, 25));
    EXPECT_TRUE(shown(m, 35, 35));

    surface->setTransparentColorOn(false);
    EXPECT_TRUE(mask().isNull());
}

TEST_F(SeeThrough, TextOfTheColourIsSeeThroughAndResizingCoversTheNewArea) {
    auto* label = new TSLabel(surface.get(), "Label0");
    TFontSpec f;
    f.size = 30;
    f.color = NumWhite;
    label->setFont(f);
    label->setColor(NumRed);
    label->setCaption("WW");
    label->setBounds(10, 10, label->width(), label->height());
    surface->setTransparentColorOn(true);
    QImage m = mask();
    const QRect b = label->bounds();
    const int shownInLabel = shownCount(m, b);
    EXPECT_GT(shownInLabel, b.width() * b.height() / 3);  // red background
    EXPECT_LT(shownInLabel, b.width() * b.height() - 50); // white strokes
    EXPECT_EQ(shownCount(m, m.rect()), shownInLabel);

    // A larger window: the label moved into the new area shows there alone.
    surface->resize(320, 200);
    label->setLeft(220);
    ASSERT_LT(label->bounds().right(), 320);
    m = mask();
    ASSERT_EQ(m.size(), QSize(320, 200));
    EXPECT_EQ(shownCount(m, QRect(0, 0, 220, 200)), 0);
    EXPECT_EQ(shownCount(m, m.rect()), shownInLabel);
}

} // namespace
} // namespace vistrel::display::test
