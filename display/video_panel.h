#pragma once
// The surface the video plays on. It paints each frame itself instead of
// using QVideoWidget, whose picture lives in a native child window on X11:
// such a window lies above every ordinary widget, so the client's brightness
// overlay could not darken the video.

#include <QImage>
#include <QWidget>

class QVideoFrame;
class QVideoSink;

namespace vistrel::display {

class TVideoPanel : public QWidget {
    Q_OBJECT
public:
    explicit TVideoPanel(QWidget* parent = nullptr);

    // The sink the media player renders into, made on first use: making one
    // starts the media framework, which a design without a video never needs.
    QVideoSink* videoSink() const;
    // The last frame received (null before the first).
    const QImage& currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFrame(const QVideoFrame& frame);

    mutable QVideoSink* m_sink = nullptr;
    QImage m_frame;
};

} // namespace vistrel::display
