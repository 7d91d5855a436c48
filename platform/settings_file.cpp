#include "platform/settings_file.h"

#include "platform/file_replace.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vistrel::platform::settingsfile {

namespace {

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
    QByteArray bytes;     // the file, or its first FileSizeLimit::Settings bytes
    bool cutShort = false; // the file is larger than bytes
    regformat::Document document;
    quint64 version = 0; // changes with the document
    // A backup was made and the file has not been read completely since.
    bool backupHeld = false;
};

QMutex cacheMutex;
Cache cache;
quint64 versions = 0;

void setDocument(regformat::Document document) {
    cache.document = std::move(document);
    cache.version = ++versions;
}

// Reads an open file up to the limit into out; cutShort tells whether more
// follows. False with errno set on a read error.
bool readHead(int fd, QByteArray& out, bool& cutShort) {
    return readRest(fd, out, FileSizeLimit::Settings, &cutShort);
}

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
    const auto unreadable = [&path] {
        cache.path = path;
        cache.valid = false;
        cache.bytes.clear();
        cache.cutShort = false;
        setDocument(regformat::Document());
        return Load::Unreadable;
    };
    struct stat st {};
    if (::stat(local(path).constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return unreadable();
        if (!samePath || cache.stamp.exists) {
            cache.valid = true;
            cache.stamp = Stamp();
            cache.bytes.clear();
            cache.cutShort = false;
            setDocument(regformat::Document());
        }
        cache.path = path;
        return Load::Missing;
    }
    // A named pipe, a device or a folder in the file's place is never
    // opened: a pipe would keep the program waiting for a writer.
    if (!S_ISREG(st.st_mode))
        return unreadable();
    if (samePath && Stamp::of(st) == cache.stamp && cache.stamp.modified + TimeGranularityNs < cache.checkedAt)
        return loaded();

    const qint64 checkedAt = nowNs();
    // Non-blocking: a pipe put in the file's place meanwhile opens at once
    // (and is then refused) instead of waiting for a writer.
    const int fd = ::open(local(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    QByteArray bytes;
    bool cutShort = false;
    struct stat opened {};
    const bool ok =
        fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && readHead(fd, bytes, cutShort);
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        return unreadable();
    cache.path = path;
    if (!samePath || bytes != cache.bytes || cutShort != cache.cutShort) {
        // A file over the limit is read as far as the limit, as a file that
        // was cut there: it is kept whole before it is written over.
        setDocument(regformat::Document(bytes, cutShort));
        cache.bytes = std::move(bytes);
        cache.cutShort = cutShort;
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
    enum class State {
        Held,
        HeldElsewhere, // another process holds it (and kept it while this one waited)
        NoLockFile,    // the lock file cannot be opened: nobody else can hold it either
    };

    ExclusiveLock(const QString& path, int waitMs) {
        // Non-blocking: a named pipe in the lock file's place is not waited on.
        m_fd = ::open(local(path).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (m_fd < 0) // a folder that is not ours to write: the lock may still be there
            m_fd = ::open(local(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        QElapsedTimer clock;
        clock.start();
        int pauseMs = 1;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return; // a file system without flock
            if (errno == EWOULDBLOCK && clock.elapsed() >= waitMs) {
                m_state = State::HeldElsewhere;
                return;
            }
            QThread::msleep(pauseMs);
            pauseMs = std::min(pauseMs * 2, 20);
        }
        m_state = State::Held;
    }
    ~ExclusiveLock() {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::NoLockFile;
};

// Writes bytes to target through a temporary file that is renamed over it,
// so that target is never found half written. mode: the permissions to keep;
// ownName: a symbolic link at target is replaced, not followed.
bool replaceFile(const QString& target, const QByteArray& bytes, std::optional<mode_t> mode, QString* error,
                 bool ownName = false) {
    ReplaceOptions options;
    options.mode = mode;
    options.replaceLink = ownName;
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

// True when path itself (not a link's target) is a regular file that holds
// bytes. Only a file of their size is read, and a pipe is never opened.
bool sameBytes(const QString& path, const QByteArray& bytes) {
    struct stat st {};
    if (::lstat(local(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
        return false;
    const int fd = ::open(local(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QByteArray held;
    bool cutShort = false;
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes.size() &&
                      readHead(fd, held, cutShort) && !cutShort && held == bytes;
    ::close(fd);
    return same;
}

// True when path itself is a regular file (a link to one is not).
bool isOwnRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(local(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void read(const QString& path, const std::function<void(const regformat::Document&)>& fn) {
    QMutexLocker locker(&cacheMutex);
    load(path);
    fn(cache.document);
}

std::optional<quint64> version(const QString& path) {
    QMutexLocker locker(&cacheMutex);
    if (load(path) == Load::Unreadable)
        return std::nullopt;
    return cache.version;
}

WriteOutcome write(const QString& path, const std::function<bool(regformat::Document&)>& change,
                   const WriteOptions& options) {
    WriteOutcome out;
    const auto fail = [&out](const QString& error) {
        out.saved = false;
        out.error = error;
        return out;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));

    const ExclusiveLock lock(path + QStringLiteral(".lock"), options.lockWaitMs);
    if (lock.state() == ExclusiveLock::State::HeldElsewhere) {
        // Written without the lock, the change could undo what the holder
        // writes meanwhile (or the other way round).
        out.lockHeld = true;
        return fail(QStringLiteral("the settings file %1 is locked by another program (%1.lock)").arg(path));
    }
    if (lock.state() == ExclusiveLock::State::Held) {
        removeStaleTemporaries(path);
        removeStaleTemporaries(path + QStringLiteral(".bak"));
    }

    QMutexLocker locker(&cacheMutex);
    const Load loaded = load(path);
    if (loaded == Load::Unreadable)
        return fail(QStringLiteral("cannot read %1").arg(path));
    // A file over the limit is read only as far as the limit: written, it
    // would lose all that follows. It stays as it is.
    if (cache.cutShort)
        return fail(QStringLiteral("the settings file %1 is larger than %2 bytes; it is left as it is")
                        .arg(path)
                        .arg(FileSizeLimit::Settings));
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
    const QByteArray bytes = cache.document.text();
    // A file that could not be read back whole is not written.
    if (bytes.size() > FileSizeLimit::Settings)
        return fail(QStringLiteral("the settings file %1 would grow larger than %2 bytes")
                        .arg(path)
                        .arg(FileSizeLimit::Settings));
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
        const bool keepOlder = cache.backupHeld && isOwnRegularFile(backup);
        if (!keepOlder && !sameBytes(backup, cache.bytes)) {
            QString error;
            // The copy takes the backup's name: whatever has it (a link to
            // a file elsewhere, a pipe, a read-only file) is replaced, never
            // written through.
            if (!replaceFile(backup, cache.bytes, mode, &error, true))
                return fail(QStringLiteral("cannot keep the damaged %1 as %2 (%3)").arg(path, backup, error));
            out.backup = backup;
        }
        cache.backupHeld = true;
    }

    QString error;
    if (!replaceFile(target, bytes, mode, &error))
        return fail(error);
    cache.version = ++versions;
    struct stat st {};
    if (::stat(local(path).constData(), &st) == 0) {
        cache.path = path;
        cache.valid = true;
        cache.stamp = Stamp::of(st);
        cache.checkedAt = nowNs();
        cache.bytes = bytes;
        cache.cutShort = false;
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
        struct stat st {};
        if (::stat(local(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return no(QStringLiteral("%1 is not a regular file").arg(path));
        if (st.st_size > FileSizeLimit::Settings)
            return no(QStringLiteral("the settings file %1 is larger than %2 bytes; it is left as it is")
                          .arg(path)
                          .arg(FileSizeLimit::Settings));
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
