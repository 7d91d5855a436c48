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

QVideoFrame solidFrame(QSize size, QColor color) {
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRA8888));
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    QImage view(frame.bits(0), size.width(), size.height(), frame.bytesPerLine(0), QImage::Format_ARGB32);
    view.fill(color);
    frame.unmap();
    return frame;
}

} // namespace

TEST(VideoPanel, PaintsTheLastFrameKeepingItsAspectRatio) {
    TVideoPanel panel;
    panel.resize(200, 100);
    EXPECT_EQ(panel.grab().toImage().pixelColor(100, 50), QColor(Qt::black)) << "no frame yet: black";

    panel.videoSink()->setVideoFrame(solidFrame(QSize(40, 40), QColor(255, 0, 0)));
    ASSERT_FALSE(panel.currentFrame().isNull());
    const QImage shot = panel.grab().toImage();
    // A square picture in a 200 x 100 panel: 100 x 100 in the middle.
    EXPECT_EQ(shot.pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(60, 50), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(20, 50), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(180, 50), QColor(Qt::black));

    panel.videoSink()->setVideoFrame(QVideoFrame());
    EXPECT_EQ(panel.grab().toImage().pixelColor(100, 50), QColor(Qt::black)) << "an empty frame clears the picture";
}
