/*
 * Tests DesignScaler. The fixture builds labels, shapes, an image and the web page through run()
 * commands, then takes 800x600 as the base. Each scaleTo resizes every shown object to a new
 * canvas size and reports whether anything changed. The tests check halving, a return to the base
 * after many steps, sizes with no area, edits made at a scaled size, and roundHalfAway.
 */
#include "design_fixture.h"

#include "designer/core/rescale.h"

namespace vistrel::designer::test {
namespace {

class RescaleTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        // Label 2 is hidden, to show that hidden objects keep their bounds. Shape 2 has no pen.
        // Label 1's font of 11 halves to 5.5, which tests the rounding.
        for (const char* line : {"Label 0 Stretch 0", "Label 0 X 100",       "Label 0 Y 60",      "Label 0 Width 80",
                                 "Label 0 Height 40", "Label 0 FontSize 12", "Label 0 Visible 1", "Label 1 Stretch 0",
                                 "Label 1 X 7",       "Label 1 Y 9",         "Label 1 Width 33",  "Label 1 FontSize 11",
                                 "Label 1 Visible 1", "Label 2 Stretch 0",   "Label 2 X 10",      "Label 2 Width 10",
                                 "Label 2 Visible 0", "Shape 0 X 13",        "Shape 0 Y 17",      "Shape 0 Width 101",
                                 "Shape 0 Height 51", "Shape 0 PWidth 3",    "Shape 0 Visible 1", "Shape 1 PWidth 1",
                                 "Shape 1 Visible 1", "Shape 2 PWidth 0",    "Shape 2 Visible 1", "Image 0 X 3",
                                 "Image 0 Width 99",  "Image 0 Visible 1",   "Webpage X 10",      "Webpage Width 300",
                                 "Webpage Visible 1"})
            run(line);
        // Every expected value below is computed from this base; for example, Label 0's X of 100
        // becomes 50 at a width of 400.
        scaler.setBase(*model, QSize(800, 600));
    }
    // Every value a resize may change, of every object.
    QList<int> values() const {
        QList<int> v;
        // The order of objects and fields is fixed, so two calls can be compared element by
        // element.
        for (const display::TSLabel* l : model->Labels)
            v << l->left() << l->top() << l->width() << l->height() << l->font().size;
        for (const display::TShape* s : model->Shapes)
            v << s->left() << s->top() << s->width() << s->height() << s->pen().width;
        for (const display::TSImage* i : model->Images)
            v << i->left() << i->top() << i->width() << i->height();
        const QRect web = model->webState().bounds;
        v << web.x() << web.y() << web.width() << web.height();
        return v;
    }
    DesignScaler scaler;
};

TEST_F(RescaleTest, HalvingTheCanvasHalvesTheShownObjects) {
    const QRect hidden = model->Labels[2]->bounds();
    EXPECT_TRUE(scaler.scaleTo(*model, QSize(400, 300)));
    const display::TSLabel* l = model->Labels[0];
    EXPECT_EQ(l->bounds(), QRect(50, 30, 40, 20));
    EXPECT_EQ(l->font().size, 6);
    EXPECT_EQ(model->Labels[1]->font().size, 6); // 5.5 rounds away from zero
    // Shape 0's 13, 17, 101 and 51 halve to 6.5, 8.5, 50.5 and 25.5, and each of these rounds away
    // from zero.
    EXPECT_EQ(model->Shapes[0]->bounds(), QRect(7, 9, 51, 26));
    EXPECT_EQ(model->Shapes[0]->pen().width, 2); // 1.5
    EXPECT_EQ(model->Shapes[1]->pen().width, 1); // 0.5 rounds to 1
    EXPECT_EQ(model->Shapes[2]->pen().width, 0); // no pen stays without
    // The image's X of 3 halves to 1.5, which rounds to 2.
    EXPECT_EQ(model->Images[0]->left(), 2);
    EXPECT_EQ(model->webState().bounds.x(), 5);
    EXPECT_EQ(model->webState().bounds.width(), 150);
    EXPECT_EQ(model->Labels[2]->bounds(), hidden);
    EXPECT_EQ(scaler.base(), QSize(800, 600));
    EXPECT_EQ(scaler.current(), QSize(400, 300));

    const QList<int> before = values();
    // Scaling to the size already current reports false and leaves every value as it was.
    EXPECT_FALSE(scaler.scaleTo(*model, QSize(400, 300)));
    EXPECT_EQ(values(), before);
}

// Going back to the size the design had gives every value again, however
// many steps the resize took.
TEST_F(RescaleTest, BackToTheBaseSizeRestoresEveryValue) {
    const QList<int> original = values();
    scaler.scaleTo(*model, QSize(400, 300));
    scaler.scaleTo(*model, QSize(800, 600));
    EXPECT_EQ(values(), original);
    EXPECT_EQ(model->Labels[1]->font().size, 11);
    // The last size this loop reaches is 106x104, so Label 0's font of 12 lands near 2 after about
    // a hundred steps.
    for (int w = 799, h = 599; w >= 100; w -= 7, h -= 5)
        scaler.scaleTo(*model, QSize(w, h));
    EXPECT_EQ(model->Labels[0]->font().size, 2);
    scaler.scaleTo(*model, QSize(1600, 1200));
    // 1600x1200 is twice the base, so Label 0's 100, 60, 80 and 40 double.
    EXPECT_EQ(model->Labels[0]->bounds(), QRect(200, 120, 160, 80));
    scaler.scaleTo(*model, QSize(800, 600));
    EXPECT_EQ(values(), original);
}

// A canvas or a base of no size scales nothing and divides by nothing.
TEST_F(RescaleTest, NoSizeScalesNothing) {
    const QList<int> original = values();
    // A zero width, a zero height or a negative size each report false.
    for (const QSize size : {QSize(0, 300), QSize(400, 0), QSize(-5, -5)})
        EXPECT_FALSE(scaler.scaleTo(*model, size));
    EXPECT_EQ(values(), original);
    EXPECT_EQ(scaler.base(), QSize(800, 600));
    scaler.scaleTo(*model, QSize(400, 300));
    EXPECT_EQ(model->Labels[0]->left(), 50);

    // With a base of no size, the next valid size is taken as the new base and nothing is scaled.
    scaler.setBase(*model, QSize(0, 0)); // a design with "Client Width 0"
    const QList<int> half = values();
    EXPECT_FALSE(scaler.scaleTo(*model, QSize(640, 480)));
    EXPECT_EQ(values(), half);
    EXPECT_EQ(scaler.base(), QSize(640, 480));
    // Doubling from 640 takes the 50 left by the earlier halving to 100.
    EXPECT_TRUE(scaler.scaleTo(*model, QSize(1280, 960)));
    EXPECT_EQ(model->Labels[0]->left(), 100);
}

// What was changed at a scaled size is taken as it is: the next resize
// scales from there.
TEST_F(RescaleTest, ChangesAtAScaledSizeAreKept) {
    scaler.scaleTo(*model, QSize(400, 300));
    // An X of 60 set at half size doubles to 120, and the unchanged width of 40 doubles to 80.
    run("Label 0 X 60");
    // Label 3 only appears at the scaled size, yet its X of 11 still doubles to 22.
    run("Label 3 Visible 1");
    run("Label 3 X 11");
    scaler.scaleTo(*model, QSize(800, 600));
    EXPECT_EQ(model->Labels[0]->left(), 120);
    EXPECT_EQ(model->Labels[0]->width(), 80);
    EXPECT_EQ(model->Labels[3]->left(), 22);
}

TEST(RoundHalfAway, Values) {
    const struct {
        double x;
        int r;
    } cases[] = {{0.5, 1}, {1.5, 2}, {2.4999, 2}, {-0.5, -1}, {-2.5, -3}, {-2.4, -2}, {0, 0}, {1e12, INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfAway(c.x), c.r) << c.x;
}

} // namespace
} // namespace vistrel::designer::test
