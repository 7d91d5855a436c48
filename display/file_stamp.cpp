/*
 * FileStamp::of records the moment it was taken and, for a regular file only, its size,
 * modification and change times, device and inode. settled() tells whether both file times lie
 * more than three seconds before that moment.
 */
#include "display/file_stamp.h"

#include <QFile>
#include <sys/stat.h>
#include <time.h>

namespace vistrel::display {

namespace {
// Longer than the coarsest step of file times (FAT: two seconds).
constexpr qint64 SettleNs = qint64(3) * 1000 * 1000 * 1000;

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1000 * 1000 * 1000 + t.tv_nsec;
}
} // namespace

FileStamp FileStamp::of(const QString& path) {
    FileStamp s;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    s.takenNs = nanoseconds(now);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.size = st.st_size;
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.changedNs = nanoseconds(st.st_ctim);
    s.device = st.st_dev;
    s.inode = st.st_ino;
    return s;
}

bool FileStamp::settled() const {
    // A missing file is never settled, and a file time later than the stamp's moment gives a
    // negative difference, which is not settled either.
    return exists && takenNs - modifiedNs > SettleNs && takenNs - changedNs > SettleNs;
}

} // namespace vistrel::display
