/*
 * Opens a picture through the regular-file helper and lets Qt tell its format from the content.
 * Formats a display does not use are refused. readPictureFile then decodes the whole image and
 * turns a failed read into an exception carrying the reader's error text.
 */
#include "display/picture_file.h"

#include "platform/regular_file.h"

#include <stdexcept>

namespace vistrel::display {

namespace {

bool isDisplayFormat(const QByteArray& format) {
    // Formats are compared lower-cased, so the reader's case does not matter.
    static const QList<QByteArray> formats{"bmp", "dib", "ico", "jpeg", "jpg", "png", "gif"};
    return formats.contains(format.toLower());
}

} // namespace

PictureFile openPictureFile(const QString& path) {
    PictureFile picture;
    picture.file = platform::openRegularFile(path, platform::FileKind::Picture);
    // The reader reads from the device held in picture.file, which the returned PictureFile keeps
    // beside it.
    picture.reader = std::make_unique<QImageReader>(picture.file.get());
    picture.reader->setDecideFormatFromContent(true);
    // The format comes from the bytes, not from the file name.
    picture.format = picture.reader->format().toLower();
    // Other formats Qt may read (SVG, XPM ...) are no pictures of a display.
    if (!picture.format.isEmpty() && !isDisplayFormat(picture.format))
        throw std::runtime_error("Unsupported image format");
    return picture;
}

QImage readPictureFile(const QString& path) {
    const PictureFile picture = openPictureFile(path);
    QImage image = picture.reader->read();
    if (image.isNull())
        throw std::runtime_error(picture.reader->errorString().toStdString());
    return image;
}

} // namespace vistrel::display
