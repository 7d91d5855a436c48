#include "display/simage.h"

#include "display/vcl_types.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace vistrel::display {

namespace {

bool isSupportedFormat(const QByteArray& format) {
    static const QList<QByteArray> formats{"bmp", "dib", "ico", "jpeg", "jpg", "png", "gif"};
    return formats.contains(format.toLower());
}

} // namespace

TSImage::TSImage(TDisplaySurface* surface, const QString& name) : TGraphicControl(surface, name) {
    setBounds(0, 0, 105, 105);
    ReloadTimer = new platform::Timer(this);
    ReloadTimer->setEnabled(false);
    ReloadTimer->setInterval(1000);
    ReloadTimer->onTimer = [this](platform::Timer* t) { ReloadTimerTimer(t); };
    SetReloadTime(0);
}

void TSImage::loadFromFile(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Other formats Qt may read (SVG, XPM ...) are no pictures of a display.
    const QByteArray format = reader.format();
    if (!format.isEmpty() && !isSupportedFormat(format))
        throw std::runtime_error("Unsupported image format");
    QImage img = reader.read();
    if (img.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    m_picture = std::move(img);
    m_keyed = QImage();
    // JPEG and PNG pictures never take a see-through colour of their own.
    m_keyable = format != "jpeg" && format != "jpg" && format != "png";
    adjustBounds();
    invalidate();
}

void TSImage::setAutoSize(bool on) {
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    adjustBounds();
}

void TSImage::setStretch(bool on) {
    if (on == m_stretch)
        return;
    m_stretch = on;
    invalidate();
}

void TSImage::setTransparent(bool on) {
    if (on == m_transparent)
        return;
    m_transparent = on;
    invalidate();
}

// Automatic size takes the picture's size (an empty picture changes nothing).
void TSImage::adjustBounds() {
    if (m_autoSize && !m_picture.isNull())
        setBounds(left(), top(), m_picture.width(), m_picture.height());
}

int TSImage::SetReloadTime(int ms) {
    if (ms > 0) {
        ReloadTimer->setInterval(ms);
        ReloadTimer->setEnabled(true);
    } else {
        ReloadTimer->setEnabled(false);
    }
    return ms;
}

int TSImage::GetReloadTime() const {
    return ReloadTimer->enabled() ? ReloadTimer->interval() : 0;
}

void TSImage::ReloadTimerTimer(platform::Timer*) {
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile())
        return;
    try {
        loadFromFile(FileName);
    } catch (...) {
        // A picture being rewritten fails now and loads at the next tick.
    }
}

const QImage& TSImage::keyedPicture() {
    if (m_keyed.isNull()) {
        const QRgb key = m_picture.pixel(0, m_picture.height() - 1) | 0xFF000000u;
        m_keyed = m_picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < m_keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_keyed.scanLine(y));
            for (int x = 0; x < m_keyed.width(); ++x)
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
        }
    }
    return m_keyed;
}

void TSImage::paint(QPainter& painter) {
    if (m_picture.isNull())
        return;
    const QImage& img = m_transparent && m_keyable && !m_picture.hasAlphaChannel() ? keyedPicture() : m_picture;
    if (m_stretch)
        painter.drawImage(QRect(0, 0, width(), height()), img);
    else
        painter.drawImage(QPoint(0, 0), img);
}

} // namespace vistrel::display
