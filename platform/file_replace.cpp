#include "platform/file_replace.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel::platform {

namespace {

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all bytes at offset; false with errno set when the file took fewer
// (a write that takes nothing counts as a full disk).
bool writeAllAt(int fd, const QByteArray& bytes, off_t offset) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

bool readRest(int fd, QByteArray& out, qint64 limit, bool* cutShort) {
    out.clear();
    if (cutShort)
        *cutShort = false;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (limit >= 0 && out.size() + n > limit) {
            out.append(buffer, qsizetype(limit - out.size()));
            if (cutShort)
                *cutShort = true;
            return true;
        }
        out.append(buffer, n);
    }
}

namespace {

// The file that is written: the one a symbolic link names, else path.
QByteArray writeTarget(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved))
        return QByteArray(resolved);
    // A link to a file not there yet: that file is made.
    const QString target = QFileInfo(QFile::decodeName(path)).symLinkTarget();
    return target.isEmpty() ? path : QFile::encodeName(target);
}

// Rewrites a file in place, and puts its old contents back when that fails.
QString rewriteInPlace(const QByteArray& target, const QByteArray& bytes, bool sync) {
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errorText(errno);
    QByteArray old;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readRest(fd, old);
    if (!ok) {
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        return errorText(error);
    }
    ok = writeAllAt(fd, bytes, 0) && ::ftruncate(fd, off_t(bytes.size())) == 0 && (!sync || ::fsync(fd) == 0);
    int error = ok ? 0 : errno;
    if (!ok) {
        // The old contents took this room before: they fit again.
        writeAllAt(fd, old, 0);
        (void)!::ftruncate(fd, off_t(old.size()));
        ::fsync(fd);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? QString() : errorText(error);
}

// Moves temp to target. Without a sync the two names are exchanged and the
// old file removed: a plain rename over an existing file makes ext4 flush
// the new file first, which costs milliseconds a value rewritten every
// second does not need.
bool moveInto(const QByteArray& temp, const QByteArray& target, bool exists, bool sync) {
    if (!sync && exists) {
        if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
            ::unlink(temp.constData());
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
    }
    return ::rename(temp.constData(), target.constData()) == 0;
}

} // namespace

namespace {

// The process number of a temporary file's name ("<prefix><pid>-<n>.tmp"),
// or 0 when the name is not of that form.
pid_t writerOf(const char* name, size_t prefixLength) {
    const size_t length = std::strlen(name);
    const size_t suffixLength = std::strlen(ReplaceTemporarySuffix);
    if (length <= prefixLength + suffixLength || std::strcmp(name + length - suffixLength, ReplaceTemporarySuffix) != 0)
        return 0;
    const char* p = name + prefixLength;
    const char* end = name + length - suffixLength;
    long long pid = 0;
    const char* digits = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        pid = pid * 10 + (*p - '0');
        if (pid > INT_MAX)
            return 0;
    }
    if (p == digits || p == end || *p != '-' || ++p == end)
        return 0;
    for (; p < end; ++p)
        if (*p < '0' || *p > '9')
            return 0;
    return pid_t(pid);
}

bool processGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void removeStaleTemporaries(const QString& path) {
    if (path.isEmpty())
        return;
    const QByteArray target = writeTarget(QFile::encodeName(path));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray prefix = target.mid(slash + 1) + '.';
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const pid_t writer = writerOf(entry->d_name, size_t(prefix.size()));
        if (writer <= 0 || writer == self || !processGone(writer))
            continue;
        // A writer holds its file locked until it has its name: one that can
        // be locked has nobody writing it.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

QByteArray temporaryName(const QByteArray& base) {
    static std::atomic<unsigned> counter{0};
    return base + '.' + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++counter) +
           ReplaceTemporarySuffix;
}

QString replaceFile(const QString& path, const QByteArray& bytes, const ReplaceOptions& options) {
    if (path.isEmpty())
        return errorText(ENOENT);
    const QByteArray target =
        options.replaceLink ? QFile::encodeName(path) : writeTarget(QFile::encodeName(path));
    struct stat st {};
    bool exists = (options.replaceLink ? ::lstat(target.constData(), &st) : ::stat(target.constData(), &st)) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return errorText(EISDIR);
    // A link or a pipe that only gives up its name is no file to write: it
    // lends the new file neither its permissions nor its say.
    if (options.replaceLink && exists && !S_ISREG(st.st_mode))
        exists = false;
    // A file that only gives up its name is not written either: its own
    // permissions do not keep it (the folder's decide, at the rename).
    if (exists && !options.replaceLink && ::access(target.constData(), W_OK) != 0)
        return errorText(errno);
    // Without a mode asked for, the new file gets the old one's; a file
    // that is new keeps what open gives it (0666 less the umask).
    const bool setMode = options.mode.has_value() || exists;
    const mode_t mode = options.mode.value_or(st.st_mode & 07777);

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < TemporaryNameTries && fd < 0; ++attempt) {
        temp = temporaryName(target);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        if (options.inPlaceWhenFolderIsClosed && exists && S_ISREG(st.st_mode) && (error == EACCES || error == EPERM))
            return rewriteInPlace(target, bytes, options.sync);
        return errorText(error);
    }
    // Marks it as in use until it has its name; the lock is held through a
    // second descriptor, so that the first can be closed (and its error
    // checked) before the rename.
    ::flock(fd, LOCK_EX);
    const int lockFd = ::dup(fd);

    bool ok = writeAllAt(fd, bytes, 0);
    ok = ok && (!setMode || ::fchmod(fd, mode) == 0);
    ok = ok && (!options.sync || ::fsync(fd) == 0);
    int error = ok ? 0 : errno;
    // Some file systems (network ones) tell of a failed write only here.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !moveInto(temp, target, exists, options.sync)) {
        ok = false;
        error = errno;
    }
    if (!ok)
        ::unlink(temp.constData());
    if (lockFd >= 0)
        ::close(lockFd);
    return ok ? QString() : errorText(error);
}

} // namespace vistrel::platform
