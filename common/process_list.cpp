#include "common/process_list.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <unistd.h>

namespace vistrel::common {

namespace {

// The kernel keeps a process name in 16 bytes including the closing zero.
constexpr qsizetype kMaxCompleteStatName = 14;
// Flag of a kernel thread in the flags field of /proc/<pid>/stat.
constexpr unsigned long kKernelThreadFlag = 0x00200000;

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

// A small /proc file whole (its reported size is 0, so read to the end);
// empty when it cannot be read.
QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A command line can be long; the first word is all that is used.
    return file.read(2 * PATH_MAX);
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

QString programNameOfCommandLine(const QByteArray& cmdline) {
    const qsizetype end = cmdline.indexOf('\0');
    const QByteArray first = end < 0 ? cmdline : cmdline.left(end);
    return QFile::decodeName(first.mid(first.lastIndexOf('/') + 1));
}

QString programNameOfStat(const QByteArray& stat) {
    // "pid (name) state ppid pgrp session tty tpgid flags ...": the name may
    // hold blanks and parentheses itself, so it ends at the last ')'.
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return QString();
    const QByteArray name = stat.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    if (fields.size() < 7 || fields[0].size() != 1)
        return QString();
    const char state = fields[0].at(0);
    if (state == 'Z' || state == 'X' || state == 'x')
        return QString();
    bool ok = false;
    const unsigned long flags = fields[6].toULong(&ok);
    if (!ok || (flags & kKernelThreadFlag) != 0)
        return QString();
    if (name.size() > kMaxCompleteStatName)
        return QString();
    return QFile::decodeName(name);
}

QString programNameOfProcess(const QString& processDir) {
    const QString target = readLink(processDir + QStringLiteral("/exe"));
    if (!target.isEmpty())
        return programNameOfExeLink(target);
    const QString fromCommandLine = programNameOfCommandLine(readSmallFile(processDir + QStringLiteral("/cmdline")));
    if (!fromCommandLine.isEmpty())
        return fromCommandLine;
    return programNameOfStat(readSmallFile(processDir + QStringLiteral("/stat")));
}

bool realUserOfProcess(const QString& processDir, uid_t* user) {
    // "Uid:\treal\teffective\tsaved\tfilesystem"
    const QList<QByteArray> lines = readSmallFile(processDir + QStringLiteral("/status")).split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint value = fields.first().toUInt(&ok);
        if (ok)
            *user = static_cast<uid_t>(value);
        return ok;
    }
    return false;
}

namespace {

// The number of ids on the "NSpid:" line of a status file: 1 in the
// namespace of the /proc mount, one more for each namespace below it; 0
// when the line is missing.
qsizetype namespaceDepth(const QString& processDir) {
    const QList<QByteArray> lines = readSmallFile(processDir + QStringLiteral("/status")).split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith("NSpid:"))
            return line.mid(6).simplified().split(' ').size();
    return 0;
}

} // namespace

bool inSameProcessNamespace(const QString& processDir, const QString& ownDir) {
    const QString link = QStringLiteral("/ns/pid");
    const QString own = readLink(ownDir + link);
    const QString other = readLink(processDir + link);
    if (!own.isEmpty() && !other.isEmpty())
        return own == other;
    const qsizetype ownDepth = namespaceDepth(ownDir);
    const qsizetype otherDepth = namespaceDepth(processDir);
    return ownDepth == 0 || otherDepth == 0 || ownDepth == otherDepth;
}

bool isProgramRunning(const QString& fileName, pid_t skipPid, uid_t user, const QString& procRoot) {
    if (fileName.isEmpty())
        return false;
    const QString skip = QString::number(skipPid);
    const QString self = procRoot + QStringLiteral("/self");
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isPid(entry) || entry == skip)
            continue;
        const QString processDir = procRoot + QLatin1Char('/') + entry;
        uid_t owner = 0;
        if (!realUserOfProcess(processDir, &owner) || owner != user)
            continue;
        if (programNameOfProcess(processDir) == fileName && inSameProcessNamespace(processDir, self))
            return true;
    }
    return false;
}

} // namespace vistrel::common
