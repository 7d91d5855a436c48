/*
 * Builds the default work directory from the common-files folder and creates a missing work
 * directory, with its missing parents only when it is that default.
 */
#include "common/work_folder.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace vistrel::common {

QString defaultWorkDir(const QString& commonFiles) {
    return platform::toSlashes(commonFiles) + QStringLiteral("/Vistrel/");
}

bool makeWorkDir(const QString& folder, const QString& commonFiles) {
    if (folder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(platform::toSlashes(folder));
    if (QFileInfo(path).isDir())
        return true;
    // Both paths are cleaned, so a trailing slash or backslashes in the folder still match the
    // default.
    const bool isDefault = !commonFiles.isEmpty() && path == QDir::cleanPath(defaultWorkDir(commonFiles));
    const bool made = isDefault ? QDir().mkpath(path) : QDir().mkdir(path);
    // A true mkdir or mkpath result alone is not taken as success; the path must be a folder
    // afterwards.
    return made && QFileInfo(path).isDir();
}

} // namespace vistrel::common
