#pragma once
// Makes a file that nobody can write, also root: an ordinary user loses the
// write permission; root needs the file system's immutable flag (which root
// in a container may lack). Undone when it goes out of scope.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vistrel::test {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path) {
        m_permissions = QFile::permissions(path);
        if (::geteuid() != 0) {
            m_done = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return;
        }
        m_done = setImmutable(true);
        m_immutable = m_done;
    }
    ~ReadOnlyFile() {
        if (m_immutable)
            setImmutable(false);
        else if (m_done)
            QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when the file could not be made read-only here.
    bool done() const { return m_done; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_done = false;
    bool m_immutable = false;
};

} // namespace vistrel::test
