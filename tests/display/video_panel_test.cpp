// The video panel paints the frames its sink receives, so that ordinary
// widgets (the brightness overlay) can lie above the picture.
#include "display/video_panel.h"

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <gtest/gtest.h>

using vistrel::display::TVideoPanel;

namespace {

// Builds a frame filled with one colour. The mapped plane is wrapped in a QImage using the frame's
// own bytes-per-line, so padded rows are filled correctly. ARGB32 lies in memory as B, G, R, A on
// little-endian hosts, matching BGRA8888. Unmapping before returning commits the written pixels.
QVideoFrame solidFrame(QSize size, QColor color) {
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRA8888));
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    QImage view(frame.bits(0), size.width(), size.height(), frame.bytesPerLine(0), QImage::Format_ARGB32);
    view.fill(color);
    frame.unmap();
    return frame;
}

} // namespace

TEST(VideoPanel, PaintsTheLastFrameAtItsOwnSizeFromTheTopLeft) {
    const QColor panelColor(240, 240, 240); // button face
    TVideoPanel panel;
    panel.resize(200, 100);
    EXPECT_EQ(panel.grab().toImage().pixelColor(100, 50), panelColor) << "no frame yet";

    // Handing a frame to the sink makes it the panel's current frame immediately.
    panel.videoSink()->setVideoFrame(solidFrame(QSize(40, 30), QColor(255, 0, 0)));
    ASSERT_FALSE(panel.currentFrame().isNull());
    const QImage shot = panel.grab().toImage();
    // The 40 by 30 frame is drawn unscaled at the top-left. (39,29) is its last pixel, and (40,10)
    // and (10,30), just beyond it, show the panel colour.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(39, 29), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(40, 10), panelColor);
    EXPECT_EQ(shot.pixelColor(10, 30), panelColor);

    panel.videoSink()->setVideoFrame(QVideoFrame());
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), panelColor) << "an empty frame clears the picture";
}
