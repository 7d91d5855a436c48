#pragma once
// What identifies a file's content without reading it: size, times, inode.
// A stamp taken within a short while after the file was last written is not
// trusted to tell a change: file times have a coarse step (a clock tick, or
// two seconds on FAT), so a file rewritten within the same step keeps its
// time.

#include <QString>
#include <QtGlobal>

namespace vistrel::display {

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // status change (also when a copy keeps the modification time)
    quint64 device = 0;
    quint64 inode = 0;
    qint64 takenNs = 0; // when the stamp was taken (not part of the identity)

    static FileStamp of(const QString& path);

    // The same file with the same content, as far as the stamps tell.
    bool sameAs(const FileStamp& other) const {
        return exists && other.exists && size == other.size && modifiedNs == other.modifiedNs &&
               changedNs == other.changedNs && device == other.device && inode == other.inode;
    }
    // The file had not been written for a while when the stamp was taken, so
    // a later write changes its times.
    bool settled() const;
};

} // namespace vistrel::display
