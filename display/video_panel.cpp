#include "display/video_panel.h"

#include "display/colors.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace vistrel::display {

TVideoPanel::TVideoPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QVideoSink* TVideoPanel::videoSink() const {
    if (!m_sink) {
        auto* self = const_cast<TVideoPanel*>(this);
        m_sink = new QVideoSink(self);
        connect(m_sink, &QVideoSink::videoFrameChanged, self, &TVideoPanel::takeFrame);
    }
    return m_sink;
}

void TVideoPanel::takeFrame(const QVideoFrame& frame) {
    m_received = frame;
    m_converted = false;
    update();
}

const QImage& TVideoPanel::currentFrame() const {
    if (!m_converted) {
        m_converted = true;
        m_frame = m_received.isValid() ? m_received.toImage() : QImage();
    }
    return m_frame;
}

// As the class library's player shows a video on a panel: the picture at its
// own size from the top left corner ("Video Stretch 1" sizes the panel to
// it), the panel's colour around it.
void TVideoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colorFromNumber(clBtnFace));
    if (const QImage& frame = currentFrame(); !frame.isNull())
        painter.drawImage(QPoint(0, 0), frame);
}

} // namespace vistrel::display
