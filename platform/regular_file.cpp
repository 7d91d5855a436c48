#include "platform/regular_file.h"

#include "platform/text_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel::platform {

namespace {

[[noreturn]] void refuse(const char* verb, const QString& path, const QString& reason) {
    throw FileError(
        QStringLiteral("Cannot %1 file \"%2\": %3").arg(QLatin1String(verb), path, reason).toStdString());
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void tooLarge(const QString& path, qint64 limit) {
    refuse("read", path, QStringLiteral("it is larger than %1 bytes").arg(limit));
}

// Raises when a file of this status is not read; checked before the file is
// opened and again on what was opened, which may have been replaced meanwhile.
void check(const struct stat& st, const QString& path, qint64 limit) {
    if (S_ISDIR(st.st_mode))
        refuse("open", path, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode))
        refuse("open", path, QStringLiteral("it is not a regular file"));
    if (st.st_size > limit)
        tooLarge(path, limit);
}

} // namespace

qint64 fileSizeLimit(FileKind kind) {
    switch (kind) {
    case FileKind::Design:
        return FileSizeLimit::Design;
    case FileKind::Project:
        return FileSizeLimit::Project;
    case FileKind::Roster:
        return FileSizeLimit::Roster;
    case FileKind::Language:
        return FileSizeLimit::Language;
    case FileKind::Picture:
        return FileSizeLimit::Picture;
    case FileKind::Settings:
        return FileSizeLimit::Settings;
    }
    return 0;
}

std::unique_ptr<QFile> openRegularFile(const QString& path, FileKind kind) {
    const qint64 limit = fileSizeLimit(kind);
    // A NUL character cannot be part of a file name.
    if (path.isEmpty() || path.contains(QChar(0)))
        refuse("open", path, systemError(ENOENT));
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        refuse("open", path, systemError(errno));
    check(st, path, limit);
    // Non-blocking: a pipe put in the file's place meanwhile opens at once
    // (and is then refused) instead of waiting for a writer.
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        refuse("open", path, systemError(errno));
    try {
        if (::fstat(fd, &st) != 0)
            refuse("open", path, systemError(errno));
        check(st, path, limit);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse("open", path, file->errorString());
    }
    return file;
}

QByteArray readRegularFile(const QString& path, FileKind kind) {
    const qint64 limit = fileSizeLimit(kind);
    const std::unique_ptr<QFile> file = openRegularFile(path, kind);
    QByteArray bytes;
    bytes.reserve(qsizetype(file->size()));
    // In pieces: a file that grows while it is read stops at the limit.
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file->read(chunk, sizeof chunk);
        if (n < 0)
            refuse("read", path, file->errorString());
        if (n == 0)
            return bytes;
        if (bytes.size() + n > limit)
            tooLarge(path, limit);
        bytes.append(chunk, qsizetype(n));
    }
}

} // namespace vistrel::platform
