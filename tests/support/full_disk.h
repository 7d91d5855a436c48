#pragma once
// A folder on a file system that fills up when the test says so.
//
// As root: a small tmpfs mounted in a mount namespace of the calling thread
// alone (nothing outside the test sees it), filled by a file that takes all
// of its room; writes then fail as on a full disk (ENOSPC). Elsewhere the
// failure is injected: the file size limit of the process drops to zero, so
// that every write that would grow a file fails (EFBIG) until release().
//
// Files created before fill() stay readable; what a writer does to them on
// the full disk is what the test looks at.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vistrel::test {

// The bytes of a file; "(missing)" when it cannot be read.
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class FullDisk {
public:
    FullDisk() {
        if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullDisk() {
        release();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // True: a real full file system; false: the injected failure.
    bool real() const { return m_mounted; }

    // From here no write finds room.
    void fill() {
        if (!m_mounted) {
            m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_previousLimit);
            rlimit none = m_previousLimit;
            none.rlim_cur = 0;
            m_limited = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
            return;
        }
        const int fd = ::open(QFile::encodeName(path(Filler)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        static const QByteArray block(4096, 'x');
        // At most the file system's size (plus a margin) in blocks.
        for (int i = 0; i < 128 && ::write(fd, block.constData(), size_t(block.size())) > 0; ++i) {
        }
        for (int i = 0; i < 4096 && ::write(fd, block.constData(), 1) > 0; ++i) {
        }
        ::close(fd);
    }
    // Writes succeed again.
    void release() {
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_previousLimit);
            std::signal(SIGXFSZ, m_previousHandler);
            m_limited = false;
        }
        if (m_mounted)
            QFile::remove(path(Filler));
    }

    // Every name in the folder but the filler.
    QStringList entries() const {
        QStringList names = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                         QDir::NoDotAndDotDot);
        names.removeAll(QString::fromLatin1(Filler));
        return names;
    }

private:
    static constexpr const char* Filler = "filler";
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_previousLimit{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

} // namespace vistrel::test
