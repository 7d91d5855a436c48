#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace vistrel::platform {

namespace {

// Components of an absolute path with "." and ".." applied by text, as
// Windows does; ".." above the root stays at the root.
QStringList normalComponents(const QString& absolute) {
    QStringList parts;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return parts;
}

QString join(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString fromComponents(const QStringList& parts) {
    return u'/' + parts.join(u'/');
}

// The entry of folder whose name equals name ignoring case; a folder when
// wantFolder. Several candidates: the first in code-point order, so the
// choice does not depend on the order the file system lists them in.
QString matchEntry(const QString& folder, const QString& name, bool wantFolder) {
    QDir dir(folder);
    const QDir::Filters filters =
        (wantFolder ? QDir::Dirs : QDir::AllEntries) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QString best;
    for (const QString& entry : dir.entryList(filters, QDir::Unsorted)) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (best.isNull() || entry < best)
            best = entry;
    }
    return best;
}

} // namespace

QString toSlashes(const QString& path) {
    QString out = path;
    out.replace(u'\\', u'/');
    return out;
}

QString resolvePath(const QString& path, const QString& base) {
    if (path.isEmpty())
        return QString();

    const QString written = toSlashes(path);
    QString absolute = written;
    if (!written.startsWith(u'/')) {
        const QString folder = base.isEmpty() ? QDir::currentPath() : QDir(toSlashes(base)).absolutePath();
        absolute = join(folder, written);
    }
    const QStringList parts = normalComponents(absolute);
    const QString asWritten = fromComponents(parts);
    if (QFileInfo::exists(asWritten))
        return asWritten;

    // Walk from the root; a component that exists as written is taken as it
    // is, otherwise its case-insensitive match in the folder.
    QString current = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const QString exact = join(current, parts[i]);
        const QFileInfo info(exact);
        if (info.exists() && (last || info.isDir())) {
            current = exact;
            continue;
        }
        const QString match = matchEntry(current, parts[i], !last);
        if (match.isNull()) {
            // The rest does not exist: keep the folders found so far (a file
            // about to be written lands where the Windows program put it).
            return join(current, parts.mid(i).join(u'/'));
        }
        current = join(current, match);
    }
    return current;
}

} // namespace vistrel::platform
