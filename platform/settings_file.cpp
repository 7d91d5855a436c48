#include "platform/settings_file.h"

#include "platform/file_replace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vistrel::platform::settingsfile {

namespace {

constexpr int LockWaitMs = 5000;
// File times are set from a clock that may be this much coarser than the
// file's changes (coarse kernel ticks, network and FAT file systems). A file
// read within this time of its last change may change again without a new
// time, so it is compared byte by byte then.
constexpr qint64 TimeGranularityNs = 2'000'000'000;

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

// What tells one state of the file on disk from another.
struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    qint64 changed = 0;

    static Stamp of(const struct stat& st) {
        return {true, st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    }
    bool operator==(const Stamp&) const = default;
};

enum class Load { Read, Missing, Unreadable };

// The one parsed file this process keeps.
struct Cache {
    QString path;
    bool valid = false;
    Stamp stamp;
    qint64 checkedAt = 0; // when stamp and bytes were taken
    QByteArray bytes;
    regformat::Document document;
    // A backup was made and the file has not been read completely since.
    bool backupHeld = false;
};

QMutex cacheMutex;
Cache cache;

// The file was read: a complete read ends the hold on the backup.
Load loaded() {
    if (cache.document.complete())
        cache.backupHeld = false;
    return Load::Read;
}

// Brings the cache up to the file on disk. Runs under cacheMutex.
Load load(const QString& path) {
    if (cache.path != path)
        cache.backupHeld = false;
    const bool samePath = cache.valid && cache.path == path;
    struct stat st {};
    if (::stat(local(path).constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            cache.path = path;
            cache.valid = false;
            cache.document = regformat::Document();
            return Load::Unreadable;
        }
        if (!samePath || cache.stamp.exists) {
            cache.valid = true;
            cache.stamp = Stamp();
            cache.bytes.clear();
            cache.document = regformat::Document();
        }
        cache.path = path;
        return Load::Missing;
    }
    if (samePath && Stamp::of(st) == cache.stamp && cache.stamp.modified + TimeGranularityNs < cache.checkedAt)
        return loaded();

    const qint64 checkedAt = nowNs();
    const int fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
    QByteArray bytes;
    struct stat opened {};
    const bool ok = fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && readRest(fd, bytes);
    if (fd >= 0)
        ::close(fd);
    cache.path = path;
    if (!ok) {
        cache.valid = false;
        cache.document = regformat::Document();
        return Load::Unreadable;
    }
    if (!samePath || bytes != cache.bytes) {
        cache.document = regformat::Document(bytes);
        cache.bytes = std::move(bytes);
    }
    cache.valid = true;
    cache.stamp = Stamp::of(opened);
    cache.checkedAt = checkedAt;
    return loaded();
}

// An exclusive flock on a file of its own, released by the kernel when the
// holder ends.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path) {
        m_fd = ::open(local(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0) // a folder that is not ours to write: the lock may still be there
            m_fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        QElapsedTimer clock;
        clock.start();
        int pauseMs = 1;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || clock.elapsed() >= LockWaitMs)
                return;
            QThread::msleep(pauseMs);
            pauseMs = std::min(pauseMs * 2, 20);
        }
        m_held = true;
    }
    ~ExclusiveLock() {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// Removes the temporary files of writers that ended before renaming them.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList({info.fileName() + QStringLiteral(".*") + ReplaceTemporarySuffix},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray leftover = local(folder.filePath(name));
        const int fd = ::open(leftover.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.constData());
        ::close(fd);
    }
}

// Writes bytes to target through a temporary file that is renamed over it,
// so that target is never found half written. mode: the permissions to keep.
bool replaceFile(const QString& target, const QByteArray& bytes, std::optional<mode_t> mode, QString* error) {
    ReplaceOptions options;
    options.mode = mode;
    const QString failure = platform::replaceFile(target, bytes, options);
    if (failure.isEmpty())
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(target, failure);
    return false;
}

// The file that is written: the target of a symbolic link, else path.
QString writeTarget(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() && !info.symLinkTarget().isEmpty() ? info.symLinkTarget() : path;
}

bool sameBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

} // namespace

void read(const QString& path, const std::function<void(const regformat::Document&)>& fn) {
    QMutexLocker locker(&cacheMutex);
    load(path);
    fn(cache.document);
}

WriteOutcome write(const QString& path, const std::function<bool(regformat::Document&)>& change) {
    WriteOutcome out;
    const auto fail = [&out](const QString& error) {
        out.saved = false;
        out.error = error;
        return out;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));

    const ExclusiveLock lock(path + QStringLiteral(".lock"));
    if (lock.held())
        removeLeftovers(path);

    QMutexLocker locker(&cacheMutex);
    const Load loaded = load(path);
    if (loaded == Load::Unreadable)
        return fail(QStringLiteral("cannot read %1").arg(path));
    // The lines that could not be read are left out before the change, so
    // that it goes where it would in the file written.
    const bool damaged = !cache.document.complete();
    if (damaged) {
        cache.valid = false; // the document no longer matches the file
        cache.document.dropUnreadLines();
    }
    if (!change(cache.document))
        return out;
    // From here the document differs from the file until the file is written.
    cache.valid = false;
    const QString target = writeTarget(path);
    std::optional<mode_t> mode;
    if (loaded == Load::Read) {
        struct stat st {};
        if (::stat(local(target).constData(), &st) == 0)
            mode = st.st_mode & 07777;
        if (::access(local(target).constData(), W_OK) != 0)
            return fail(QStringLiteral("cannot write %1").arg(path));
    }

    if (damaged) {
        const QString backup = path + QStringLiteral(".bak");
        const bool keepOlder = cache.backupHeld && QFileInfo::exists(backup);
        if (!keepOlder && !sameBytes(backup, cache.bytes)) {
            QString error;
            if (!replaceFile(backup, cache.bytes, mode, &error))
                return fail(QStringLiteral("cannot keep the damaged %1 as %2 (%3)").arg(path, backup, error));
            out.backup = backup;
        }
        cache.backupHeld = true;
    }

    const QByteArray bytes = cache.document.text();
    QString error;
    if (!replaceFile(target, bytes, mode, &error))
        return fail(error);
    struct stat st {};
    if (::stat(local(path).constData(), &st) == 0) {
        cache.path = path;
        cache.valid = true;
        cache.stamp = Stamp::of(st);
        cache.checkedAt = nowNs();
        cache.bytes = bytes;
    }
    return out;
}

bool writable(const QString& path, QString* reason) {
    const auto no = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return no(QStringLiteral("%1 is a folder").arg(path));
        if (::access(local(writeTarget(path)).constData(), W_OK) != 0)
            return no(QStringLiteral("cannot write %1").arg(path));
    }
    // The folder, or the nearest one above it that exists.
    QString folder = info.absolutePath();
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir() || ::access(local(folder).constData(), W_OK | X_OK) != 0)
        return no(QStringLiteral("cannot write in the folder %1").arg(folder));
    return true;
}

} // namespace vistrel::platform::settingsfile
