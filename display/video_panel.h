#pragma once
// The surface the video plays on. It paints each frame itself instead of
// using QVideoWidget, whose picture lives in a native child window on X11:
// such a window lies above every ordinary widget, so the client's brightness
// overlay could not darken the video.

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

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
    const QImage& currentFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFrame(const QVideoFrame& frame);

    mutable QVideoSink* m_sink = nullptr;
    // The frame as the player delivered it, made a picture only when it is
    // painted or asked for: the player waits for its delivery no longer
    // than 300 ms and fails the stream when it takes longer, which the
    // first conversion can (it sets up the graphics conversion).
    QVideoFrame m_received;
    mutable QImage m_frame;
    mutable bool m_converted = true;
};

} // namespace vistrel::display
