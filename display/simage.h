#pragma once
// TSImage: an image display object with a reload timer, the picture's file
// name and the four binding numbers of a design.

#include "display/graphic_control.h"
#include "platform/timer.h"

#include <QImage>

namespace vistrel::display {

class TSImage : public TGraphicControl {
    Q_OBJECT
public:
    TSImage(TDisplaySurface* surface, const QString& name); // 105 x 105

    // Loads a picture (BMP, ICO, JPEG, PNG, GIF); raises std::runtime_error
    // with the reader's message when it cannot be read, keeping the picture
    // shown. With automatic size on, the image takes the picture's size.
    void loadFromFile(const QString& path);
    const QImage& picture() const { return m_picture; }

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

    // ms > 0: reload every ms from FileName; ms <= 0: stop (interval kept).
    int SetReloadTime(int ms);
    // The interval while reloading, else 0.
    int GetReloadTime() const;
    void ReloadTimerTimer(platform::Timer* sender);

    void paint(QPainter& painter) override;

    platform::Timer* ReloadTimer;
    QString FileName; // full path, Unicode
    qint32 ChangeEvent = 0, Content = 0, Position = 0, Number = 0;

private:
    void adjustBounds();
    // The picture with its bottom-left colour made see-through (transparent
    // bitmaps without alpha), built when first painted.
    const QImage& keyedPicture();

    QImage m_picture;
    QImage m_keyed;
    bool m_keyable = false; // a bitmap: transparent by its bottom-left colour
    bool m_autoSize = false;
    bool m_stretch = false;
    bool m_transparent = false;
};

} // namespace vistrel::display
