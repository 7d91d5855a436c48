#pragma once
// The one way the programs open a file they read: only a regular file, opened
// without blocking, and no larger than the limit of its kind. A named pipe,
// a device or a socket named as a file would otherwise block the program for
// ever or never end, and a file of any size would be read whole.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QFile;

namespace vistrel::platform {

// What a file is read as; each kind has its size limit.
enum class FileKind {
    Design,   // a design or a script of design lines ("Client File")
    Project,  // a console project (.dcp)
    Roster,   // a roster (.ply)
    Language, // a language file (.lng)
    Picture,  // a picture of a display or of the console's insert
    Settings, // the settings store's file (read by the store itself)
};

// The size limits, far above any real file of the kind: a full design is
// about 4,000 lines (some 200 KB); a project and a language file are smaller
// still; a roster holds 74 fields of at most 32,767 characters; a settings
// file is a few KB, and some 4 MB after a long event that keeps 100,000
// values.
namespace FileSizeLimit {
inline constexpr qint64 Design = 16 * 1024 * 1024;
inline constexpr qint64 Project = 4 * 1024 * 1024;
inline constexpr qint64 Roster = 64 * 1024 * 1024;
inline constexpr qint64 Language = 16 * 1024 * 1024;
inline constexpr qint64 Picture = 256 * 1024 * 1024;
inline constexpr qint64 Settings = 16 * 1024 * 1024;
} // namespace FileSizeLimit

qint64 fileSizeLimit(FileKind kind);

// Opens the file for reading. Raises FileError, before anything is read, when
// it is missing, a folder, anything but a regular file, or larger than the
// limit of its kind.
std::unique_ptr<QFile> openRegularFile(const QString& path, FileKind kind);

// The whole file, opened as openRegularFile does; a file that grows past
// the limit while it is read raises FileError too.
QByteArray readRegularFile(const QString& path, FileKind kind);

} // namespace vistrel::platform
