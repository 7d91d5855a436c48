/*
 * TSImage holds one decoded picture and charges the memory it needs against an optional
 * PictureBudget. loadFromFile and copyPictureFrom check that budget before replacing anything, so
 * a refused or unreadable picture leaves the shown one in place. charge keeps m_charged equal to
 * what was last reported to the budget. The destructor and setPictureBudget both report 0 first. A
 * timer polls FileName and reloads only when the file's stamp differs from the stamp recorded at
 * the last load. paint draws the picture stretched or at its own size, optionally with the
 * bottom-left colour made see-through.
 */
#include "display/simage.h"

#include "display/picture_budget.h"
#include "display/picture_file.h"
#include "display/vcl_types.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace vistrel::display {

namespace {

// JPEG and PNG pictures never take a see-through colour of their own.
bool isKeyableFormat(const QByteArray& format) {
    return format != "jpeg" && format != "jpg" && format != "png";
}

qint64 argbBytes(const QSize& size) {
    // Four bytes per ARGB32 pixel, multiplied in 64 bits: 1000 x 1000 gives 4,000,000.
    return qint64(size.width()) * size.height() * 4;
}

// What the picture will take once decoded, from its header; 0 when the
// header does not tell (then it is checked once decoded).
qint64 predictedBytes(const QImageReader& reader, bool keyable) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return 0;
    const QPixelFormat pixel = QImage::toPixelFormat(format);
    // Each scan line is rounded up to 32 bits: 100 pixels at 24 bits per pixel gives (2400 + 31) /
    // 32 * 4 = 300 bytes.
    const qint64 line = (qint64(size.width()) * std::max<int>(pixel.bitsPerPixel(), 1) + 31) / 32 * 4;
    const bool alpha = pixel.alphaUsage() == QPixelFormat::UsesAlpha;
    // A keyable picture without alpha may also need the see-through ARGB copy, so that copy is
    // counted too.
    return line * size.height() + (keyable && !alpha ? argbBytes(size) : 0);
}

[[noreturn]] void throwOverBudget() {
    throw std::runtime_error("The pictures of the display would take more memory than they may");
}

} // namespace

TSImage::TSImage(TDisplaySurface* surface, const QString& name) : TGraphicControl(surface, name) {
    setBounds(0, 0, 105, 105);
    // The timer starts disabled; SetReloadTime(0) keeps it that way until a positive interval is
    // set.
    ReloadTimer = new platform::Timer(this);
    ReloadTimer->setEnabled(false);
    ReloadTimer->setInterval(1000);
    ReloadTimer->onTimer = [this](platform::Timer* t) { ReloadTimerTimer(t); };
    SetReloadTime(0);
}

TSImage::~TSImage() {
    // Reporting 0 returns this image's share of the budget.
    charge(0);
}

void TSImage::setPictureBudget(std::shared_ptr<PictureBudget> budget) {
    // The charge leaves the old budget before the pointer changes, so each budget only ever sees
    // its own amounts.
    charge(0);
    m_budget = std::move(budget);
    charge(bytesNeeded(m_picture, m_keyable));
}

qint64 TSImage::bytesNeeded(const QImage& picture, bool keyable) const {
    if (picture.isNull())
        return 0;
    return picture.sizeInBytes() + (keyable && !picture.hasAlphaChannel() ? argbBytes(picture.size()) : 0);
}

void TSImage::charge(qint64 bytes) {
    if (m_budget)
        m_budget->change(m_charged, bytes);
    // m_charged records the last amount reported, which the next change starts from.
    m_charged = bytes;
}

void TSImage::loadFromFile(const QString& path) {
    // Taken before reading: a write while it is read changes the stamp.
    const FileStamp stamp = FileStamp::of(path);
    // A picture by its content; raises for anything else.
    const PictureFile file = openPictureFile(path);
    QImageReader& reader = *file.reader;
    const QByteArray& format = file.format;
    const bool keyable = isKeyableFormat(format);
    // Refused before it is decoded when the header tells its size.
    if (m_budget && !m_budget->fits(m_charged, predictedBytes(reader, keyable)))
        throwOverBudget();
    // A header without a size predicts 0 and passes the first check, so the decoded size is
    // checked again below.
    QImage img = reader.read();
    if (img.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    const qint64 needed = bytesNeeded(img, keyable);
    if (m_budget && !m_budget->fits(m_charged, needed))
        throwOverBudget();
    // State changes only after both checks have passed; a throw leaves the picture, the charge and
    // the stamp as they were.
    m_picture = std::move(img);
    // The see-through copy belongs to the old picture, so it is dropped and rebuilt on the next
    // paint.
    m_keyed = QImage();
    m_keyable = keyable;
    charge(needed);
    m_loadedPath = path;
    m_loadedStamp = stamp;
    adjustBounds();
    invalidate();
}

void TSImage::copyPictureFrom(const TSImage& other) {
    if (&other == this)
        return;
    const qint64 needed = bytesNeeded(other.m_picture, other.m_keyable);
    if (m_budget && !m_budget->fits(m_charged, needed))
        throwOverBudget();
    m_picture = other.m_picture;
    m_keyed = QImage();
    m_keyable = other.m_keyable;
    charge(needed);
    m_loadedPath = other.m_loadedPath;
    m_loadedStamp = other.m_loadedStamp;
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
    // With no file name, or the file gone, the current picture stays.
    if (FileName.isEmpty())
        return;
    const FileStamp now = FileStamp::of(FileName);
    if (!now.exists)
        return;
    // The same file, unchanged since it was loaded: the same picture.
    if (FileName == m_loadedPath && m_loadedStamp.settled() && now.sameAs(m_loadedStamp))
        return;
    // Any failure is swallowed, so a picture that is still being written keeps the previous one
    // shown.
    try {
        loadFromFile(FileName);
    } catch (...) {
        // A picture being rewritten fails now and loads at the next tick.
    }
}

const QImage& TSImage::keyedPicture() {
    if (m_keyed.isNull()) {
        // The key is the bottom-left pixel with alpha forced opaque; comparing with alpha forced
        // the same way matches colour only, and each match becomes fully transparent 0.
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
    // Only keyable pictures without an alpha channel of their own use the keyed copy.
    const QImage& img = m_transparent && m_keyable && !m_picture.hasAlphaChannel() ? keyedPicture() : m_picture;
    // Stretch scales the picture to the control; otherwise it is drawn at its own size from the
    // top-left corner.
    if (m_stretch)
        painter.drawImage(QRect(0, 0, width(), height()), img);
    else
        painter.drawImage(QPoint(0, 0), img);
}

} // namespace vistrel::display
