#include "common/process_list.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <unistd.h>

namespace vistrel::common {

namespace {

// The link target as stored; empty when it cannot be read.
QString readLink(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(encoded.constData(), buffer.data(), static_cast<std::size_t>(buffer.size()));
    if (length <= 0 || length >= buffer.size())
        return QString();
    buffer.truncate(length);
    return QFile::decodeName(buffer);
}

bool isPid(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString programNameOfExeLink(const QString& linkTarget) {
    static const QString deleted = QStringLiteral(" (deleted)");
    QString path = linkTarget;
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isProgramRunning(const QString& fileName, pid_t skipPid, const QString& procRoot) {
    if (fileName.isEmpty())
        return false;
    const QString skip = QString::number(skipPid);
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isPid(entry) || entry == skip)
            continue;
        const QString target = readLink(procRoot + QLatin1Char('/') + entry + QStringLiteral("/exe"));
        if (!target.isEmpty() && programNameOfExeLink(target) == fileName)
            return true;
    }
    return false;
}

} // namespace vistrel::common
