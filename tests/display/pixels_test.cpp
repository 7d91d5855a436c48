// What the display shows: offscreen grabs of the display form.
#include "tests/display/evaluation_fixture.h"

#include <QCoreApplication>

using namespace vistrel::display;
using vistrel::test::EvaluationTest;

namespace {

// Compares red, green and blue with alpha ignored, each allowed to differ by up to the tolerance,
// so (250, 3, 0) counts as near (255, 0, 0).
bool near(const QColor& a, const QColor& b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Colour 255 is red in the low byte, so the label at (100, 50), 120 by 40, covers x 100 to 219 and
// y 50 to 89 in red: (200, 80) lies inside it and (230, 85) to its right.
TEST_F(EvaluationTest, DesignFileShowsAColouredLabel) {
    writeFile("designs/red.txt", "Client Clear\r\n"
                                 "Client Color 0\r\n"
                                 "Label 1 Stretch 0\r\n"
                                 "Label 1 X 100\r\n"
                                 "Label 1 Y 50\r\n"
                                 "Label 1 Width 120\r\n"
                                 "Label 1 Height 40\r\n"
                                 "Label 1 Color 255\r\n"
                                 "Label 1 Text .\r\n"
                                 "Label 1 Visible 1\r\n");
    ASSERT_EQ(run("Client File designs/red.txt"), 0);
    const QImage img = grab();
    EXPECT_TRUE(near(img.pixelColor(200, 80), QColor(255, 0, 0))) << img.pixelColor(200, 80).name().toStdString();
    EXPECT_TRUE(near(img.pixelColor(50, 30), QColor(0, 0, 0)));
    EXPECT_TRUE(near(img.pixelColor(230, 85), QColor(0, 0, 0))); // right of the label
}

// The two shapes overlap from (50, 50) to (109, 109); 16711680 is 0xFF0000, blue. Whichever shape
// was made visible last is drawn on top, even when it was already visible.
TEST_F(EvaluationTest, VisibleDecidesTheStackingOrder) {
    for (const char* line :
         {"Shape 0 X 10", "Shape 0 Y 10", "Shape 0 Width 100", "Shape 0 Height 100", "Shape 0 BColor 255",
          "Shape 0 PColor 255", "Shape 1 X 50", "Shape 1 Y 50", "Shape 1 Width 100", "Shape 1 Height 100",
          "Shape 1 BColor 16711680", "Shape 1 PColor 16711680", "Shape 1 Visible 1", "Shape 0 Visible 1"})
        ASSERT_EQ(run(line), 0) << line;
    EXPECT_TRUE(near(pixel(75, 75), QColor(255, 0, 0))); // shape 0 shown last lies on top
    EXPECT_TRUE(near(pixel(130, 130), QColor(0, 0, 255)));
    ASSERT_EQ(run("Shape 1 Visible 1"), 0);
    EXPECT_TRUE(near(pixel(75, 75), QColor(0, 0, 255)));
    ASSERT_EQ(run("Shape 1 Visible 0"), 0);
    EXPECT_TRUE(near(pixel(75, 75), QColor(255, 0, 0)));
}

// "Draw 10 10 100" lacks its fourth number and repeats 100, so the green line runs from (10, 10)
// to (100, 100): (55, 55) lies on it and (55, 20) does not.
TEST_F(EvaluationTest, LineWithMissingFourthNumberRepeatsTheLastWord) {
    ASSERT_EQ(run("Line 0 Color 65280"), 0);
    EXPECT_EQ(run("Line 0 Draw 10 10 100"), 0); // to (100, 100)
    const QImage img = grab();
    EXPECT_TRUE(near(img.pixelColor(55, 55), QColor(0, 255, 0)));
    EXPECT_TRUE(near(img.pixelColor(99, 99), QColor(0, 255, 0)));
    EXPECT_TRUE(near(img.pixelColor(55, 20), QColor(0, 0, 0)));
    // An explicit repaint removes drawn lines.
    ASSERT_EQ(run("Client Repaint"), 0);
    EXPECT_TRUE(near(pixel(55, 55), QColor(0, 0, 0)));
}

// The 2 by 2 blue picture is stretched over (200, 100) to (279, 159), so both points checked
// inside are blue and (285, 165), just outside, stays black.
TEST_F(EvaluationTest, StretchedImageFillsItsBounds) {
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(QColor(0, 0, 255));
    ASSERT_TRUE(small.save(path("blue.png")));
    for (const char* line : {"Image 4 File blue.png", "Image 4 Stretch 1", "Image 4 X 200", "Image 4 Y 100",
                             "Image 4 Width 80", "Image 4 Height 60", "Image 4 Visible 1"})
        ASSERT_EQ(run(line), 0) << line;
    EXPECT_TRUE(near(pixel(205, 105), QColor(0, 0, 255)));
    EXPECT_TRUE(near(pixel(275, 155), QColor(0, 0, 255)));
    EXPECT_TRUE(near(pixel(285, 165), QColor(0, 0, 0)));
}

// One thousand text changes spread over all labels must not paint while they run, and at most one
// paint may follow once events are processed.
TEST_F(EvaluationTest, BurstOfLabelUpdatesRepaintsOnce) {
    surface->show();
    for (int n = 0; n < LabelCount; ++n)
        ASSERT_EQ(run(QStringLiteral("Label %1 Visible 1").arg(n)), 0);
    QCoreApplication::processEvents();
    const int before = surface->paintCount();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(run(QStringLiteral("Label %1 Text %2").arg(i % LabelCount).arg(i)), 0);
    EXPECT_EQ(surface->paintCount(), before); // nothing painted while the commands run
    QCoreApplication::processEvents();
    EXPECT_LE(surface->paintCount() - before, 1);
}
