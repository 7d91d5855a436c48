#include "display/video_panel.h"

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

// Black behind the picture; the picture keeps its aspect ratio, centred.
void TVideoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    QSize size = m_frame.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace vistrel::display
