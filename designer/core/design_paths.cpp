/*
 * Converts picture and video paths between the form a design file stores and the form the editor
 * keeps. Reading resolves every path without a drive letter through platform::resolvePath, against
 * workDir when it is relative. Writing turns a '/'-rooted path into one relative to workDir by
 * dropping the leading folders both share and climbing out of the rest with "..". Drive-letter
 * paths pass through both directions unchanged.
 */
#include "designer/core/design_paths.h"

#include "platform/paths.h"

#include <QDir>
#include <QStringList>

namespace vistrel::designer {

namespace {

bool hasDriveLetter(const QString& path) {
    // Only an ASCII letter followed by ':' counts, so "C:x" is a drive path but a non-ASCII letter
    // before ':' is not.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

QStringList folders(const QString& cleanAbsolute) {
    return cleanAbsolute.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

bool isAbsoluteDesignPath(const QString& path) {
    return path.startsWith(u'/') || path.startsWith(u'\\') || hasDriveLetter(path);
}

QString readDesignPath(const QString& path, const QString& workDir) {
    if (path.isEmpty() || hasDriveLetter(path))
        return path;
    if (isAbsoluteDesignPath(path))
        return platform::resolvePath(path);
    return platform::resolvePath(path, workDir);
}

QString writeDesignPath(const QString& path, const QString& workDir) {
    if (path.isEmpty() || hasDriveLetter(path))
        return path;
    const QString file = platform::toSlashes(path);
    // A path that is already relative, or a workDir that is not '/'-rooted, cannot be related, so
    // only the separators change.
    if (!file.startsWith(u'/') || !isAbsoluteDesignPath(workDir) || hasDriveLetter(workDir))
        return file;
    const QStringList to = folders(QDir::cleanPath(file));
    const QStringList from = folders(QDir::cleanPath(platform::toSlashes(workDir)));
    qsizetype common = 0;
    // The bound to.size() - 1 keeps the file's own name out of the shared prefix. Example: file
    // /a/b/c.png, workDir /a/d gives to [a,b,c.png] and from [a,d], so common is 1 and the result
    // is "../b/c.png".
    while (common < from.size() && common < to.size() - 1 && from[common] == to[common])
        ++common;
    QStringList parts;
    for (qsizetype i = common; i < from.size(); ++i)
        parts << QStringLiteral("..");
    for (qsizetype i = common; i < to.size(); ++i)
        parts << to[i];
    return parts.join(u'/');
}

} // namespace vistrel::designer
