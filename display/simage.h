#pragma once
// TSImage: an image display object with a reload timer, the picture's file
// name and the four binding numbers of a design.

#include "display/file_stamp.h"
#include "display/graphic_control.h"
#include "platform/timer.h"

#include <QImage>
#include <memory>

namespace vistrel::display {

class PictureBudget;

class TSImage : public TGraphicControl {
    Q_OBJECT
public:
    TSImage(TDisplaySurface* surface, const QString& name); // 105 x 105
    ~TSImage() override;

    // The budget the image's picture counts against (shared by the images of
    // one display); none: no limit.
    void setPictureBudget(std::shared_ptr<PictureBudget> budget);
    const std::shared_ptr<PictureBudget>& pictureBudget() const { return m_budget; }

    // Loads a picture (BMP, ICO, JPEG, PNG, GIF); raises std::runtime_error
    // with the reader's message when it cannot be read, or when it would
    // take the pictures past their memory budget, keeping the picture shown.
    // With automatic size on, the image takes the picture's size.
    void loadFromFile(const QString& path);
    const QImage& picture() const { return m_picture; }
    // Takes over the picture of another image (shared, not decoded again)
    // with what it knows of the file it came from, as if loaded here; raises
    // std::runtime_error when it would take the pictures past their budget.
    void copyPictureFrom(const TSImage& other);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

    // ms > 0: reload every ms from FileName, when the file has changed
    // since it was loaded; ms <= 0: stop (interval kept).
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

    // Memory the picture needs: itself, and its see-through copy if it may
    // need one.
    qint64 bytesNeeded(const QImage& picture, bool keyable) const;
    void charge(qint64 bytes);

    QImage m_picture;
    QImage m_keyed;
    std::shared_ptr<PictureBudget> m_budget;
    qint64 m_charged = 0;
    // The file the picture was loaded from, as it was just before.
    QString m_loadedPath;
    FileStamp m_loadedStamp;
    bool m_keyable = false; // a bitmap: transparent by its bottom-left colour
    bool m_autoSize = false;
    bool m_stretch = false;
    bool m_transparent = false;
};

} // namespace vistrel::display
