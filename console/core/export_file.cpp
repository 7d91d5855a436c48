#include "console/core/export_file.h"

#include "platform/text_file.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel::console {

namespace {

QByteArray encodeValue(const QString& value) {
    QString text = value;
    text += QStringLiteral("\r\n");
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    return ascii ? text.toLatin1() : platform::encodeText(text, platform::TextEncoding::Ansi);
}

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

QString writeExportFile(const QString& path, const QString& value) {
    if (path.isEmpty())
        return QStringLiteral("no file name");
    QByteArray target = QFile::encodeName(path);
    struct stat st {};
    bool exists = ::lstat(target.constData(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // The file the link names is replaced, the link stays.
        char resolved[PATH_MAX];
        if (::realpath(target.constData(), resolved)) {
            target = QByteArray(resolved);
            exists = ::stat(target.constData(), &st) == 0;
        } else {
            exists = false;
        }
    }
    if (exists && S_ISDIR(st.st_mode))
        return errorText(EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0)
        return errorText(errno);

    const QByteArray temp = target + '.' + QByteArray::number(static_cast<qint64>(::getpid())) + ".tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errorText(errno);
    bool ok = writeAll(fd, encodeValue(value));
    if (ok && exists)
        ::fchmod(fd, st.st_mode & 07777);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && exists) {
        // The new file and the old one change names in one step, then the
        // old one goes. (A plain rename over an existing file makes ext4
        // flush the new file first, which costs milliseconds; a value that
        // is rewritten every second needs no such care.)
        if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
            ::unlink(temp.constData());
            return QString();
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            ok = false;
            error = errno;
        }
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return errorText(error);
    }
    return QString();
}

bool ExportWriter::write(ExportItem item, const QString& path, const QString& value) {
    const QString error = writeExportFile(path, value);
    QString& failure = m_failure[index(item)];
    if (error.isEmpty()) {
        failure.clear();
        return true;
    }
    // One line per kind of failure, not one per packet while it lasts.
    const QString text = path + QStringLiteral(": ") + error;
    if (text != failure && debugShown && debugShown() && addDebugLine)
        addDebugLine(QStringLiteral("Export failed: ") + text);
    failure = text;
    return false;
}

} // namespace vistrel::console
