/*
 * Turns file names written on Windows into paths this system can use. A drive prefix is detected
 * and its name left as written, other names are resolved against a base or the work directory with
 * '/' separators, and existence is checked as a regular file.
 */
#include "console/core/console_paths.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace vistrel::console {

bool hasDrive(const QString& name) {
    // Only a letter at position 0 followed by ':' at position 1 counts, so "1:a" or "C" give
    // false.
    if (name.size() < 2 || name.at(1) != u':')
        return false;
    const char16_t c = name.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isFullPath(const QString& name) {
    return hasDrive(name) || platform::toSlashes(name).startsWith(u'/');
}

QString expandPath(const QString& name, const QString& base) {
    // A name holding a NUL character is returned unchanged, like a drive name.
    if (hasDrive(name) || name.contains(QChar(0)))
        return name;
    if (name.isEmpty())
        return QDir(platform::toSlashes(base)).absolutePath();
    return platform::resolvePath(name, base);
}

QString relativeToWorkDir(const QString& path, const QString& workDir) {
    if (hasDrive(path))
        return path; // a Windows drive path has no way from here
    const QString full = expandPath(path, workDir);
    return QDir(platform::toSlashes(workDir)).relativeFilePath(full);
}

bool isExistingFile(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    return QFileInfo(path).isFile();
}

} // namespace vistrel::console
