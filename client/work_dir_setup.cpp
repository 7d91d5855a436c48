/*
 * Picks the client's work folder at start-up or after the folder dialog, always ending it with
 * '/', and falls back to a folder that can be created or already exists when the wanted one cannot
 * be made.
 */
#include "client/work_dir_setup.h"

#include "common/work_folder.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace vistrel::client {

namespace {

using common::defaultWorkDir;
using common::makeWorkDir;

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString withTrailingSlash(const QString& folder) {
    QString result = platform::toSlashes(folder);
    if (!result.endsWith(u'/'))
        result += u'/';
    return result;
}

WorkDirResult startupWorkDir(const QString& stored, const QString& startFolder, const QString& commonFiles) {
    QString dir = stored.isEmpty() ? startFolder : stored;
    if (dir.isEmpty())
        dir = defaultWorkDir(commonFiles);
    dir = withTrailingSlash(dir);
    if (makeWorkDir(dir, commonFiles))
        return {dir, true, dir};

    // The folder cannot be created: go on in a folder that exists, so the
    // rest of the start-up (port, settings) still runs.
    const QString fallback = defaultWorkDir(commonFiles);
    // The common-files default is tried only when commonFiles is known; otherwise, or when that
    // fails too, the start folder (or the process's current path) is used without being created.
    if (!commonFiles.isEmpty() && makeWorkDir(fallback, commonFiles))
        return {fallback, false, dir};
    return {withTrailingSlash(startFolder.isEmpty() ? QDir::currentPath() : startFolder), false, dir};
}

WorkDirResult changedWorkDir(WorkDirChoice choice, const QString& typed, const QString& currentFolder,
                             const QString& commonFiles, const QString& oldWorkDir) {
    QString dir = typed.isEmpty() ? currentFolder : typed;
    // Only the Client choice replaces a typed folder that does not exist; with AllApplications the
    // typed folder is kept, so that makeWorkDir creates it.
    if (dir.isEmpty() || (choice == WorkDirChoice::Client && !isFolder(platform::toSlashes(dir))))
        dir = defaultWorkDir(commonFiles);
    dir = withTrailingSlash(dir);
    if (makeWorkDir(dir, commonFiles))
        return {dir, true, dir};
    // Keep working in the folder that exists.
    return {oldWorkDir, false, dir};
}

} // namespace vistrel::client
