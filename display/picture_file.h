#pragma once
// Picture files as the displays read them: a regular file no larger than any
// picture, whose format is known by its content (whatever its name's
// extension says), in the formats a display shows (BMP, ICO, JPEG, PNG,
// GIF). Every reader of pictures (the displays, the editor's canvas and its
// image dialog) takes a file by this one rule.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <memory>

namespace vistrel::display {

struct PictureFile {
    std::unique_ptr<QFile> file;
    std::unique_ptr<QImageReader> reader; // reads file
    QByteArray format;                    // what the content is; empty when unknown
};

// Opens the picture for reading. Raises platform::FileError (missing, no
// regular file, too large) or std::runtime_error (a format that no display
// shows) before the picture is decoded.
PictureFile openPictureFile(const QString& path);

// The whole picture; raises as openPictureFile, and std::runtime_error
// when it cannot be decoded.
QImage readPictureFile(const QString& path);

} // namespace vistrel::display
