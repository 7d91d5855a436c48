#include "display/video_panel.h"

#include "display/colors.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace vistrel::display {

TVideoPanel::TVideoPanel(QWidget* parent) : QWidget(parent), m_sink(new QVideoSink(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &TVideoPanel::takeFrame);
}

void TVideoPanel::takeFrame(const QVideoFrame& frame) {
    m_frame = frame.isValid() ? frame.toImage() : QImage();
    update();
}

// As the class library's player shows a video on a panel: the picture at its
// own size from the top left corner ("Video Stretch 1" sizes the panel to
// it), the panel's colour around it.
void TVideoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colorFromNumber(clBtnFace));
    if (!m_frame.isNull())
        painter.drawImage(QPoint(0, 0), m_frame);
}

} // namespace vistrel::display
