/*
 * Start-up and close rules of the editor, each a free function with no state of its own: the
 * caller gathers the stored settings, folders, desktop rectangle and answers, and applies what
 * comes back. The two work-directory functions differ in how they treat a folder that does not
 * exist: the start-up one falls back to the common-files default, while the command's one keeps
 * the folder and makes it.
 */
#include "designer/startup_rules.h"

#include "common/work_folder.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace vistrel::designer {

QString startupWorkDir(const QString& stored, const QString& startFolder, const QString& commonFiles) {
    QString dir = platform::toSlashes(stored.isEmpty() ? startFolder : stored);
    // An empty dir here can only come from an empty startFolder, and isDir rejects a path that
    // names a file as well as one that does not exist.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = common::defaultWorkDir(commonFiles);
    // The slash is added only when it is missing, so a folder that already ends with '/' does not
    // get a second one.
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

WorkDirSetUp changedWorkDir(const QString& stored, const QString& currentFolder, const QString& commonFiles) {
    QString dir = platform::toSlashes(stored.isEmpty() ? currentFolder : stored);
    if (dir.isEmpty())
        dir = common::defaultWorkDir(commonFiles);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    // No common-files folder passed on: a named folder is made one level
    // deep, never with the parents it lacks.
    return {dir, common::makeWorkDir(dir, QString())};
}

QPoint keepOnDesktop(int left, int top, const QRect& desktop) {
    // 64-bit sums: a stored value near the integer limits must not wrap.
    const qint64 bottom = qint64(desktop.top()) + desktop.height();
    const qint64 right = qint64(desktop.left()) + desktop.width();
    // Example: a desktop with top 0 and height 1080 has bottom 1080, so a stored top of 1065 (1085
    // > 1080) moves to 0 while 1060 stays; a top exactly on the edge is kept.
    if (top < desktop.top() || qint64(top) + 20 > bottom)
        top = desktop.top();
    if (left < desktop.left() || qint64(left) + 20 > right)
        left = desktop.left();
    return {left, top};
}

QString commandLineDesignPath(const QString& argument, const QString& workDir) {
    const QString path = platform::toSlashes(argument);
    // A letter followed by ':' counts as a drive whatever comes next, so "D:x" is also returned as
    // it is.
    const bool driveLetter = path.size() >= 2 && path[1] == u':' && path[0].isLetter();
    if (path.startsWith(u'/') || driveLetter)
        return path;
    // cleanPath folds dot segments away: workDir "/w/" and argument "../a" give "/a".
    return QDir::cleanPath(QDir(workDir).absoluteFilePath(path));
}

bool closeGoesAhead(bool saved, const std::function<int()>& ask, const std::function<bool()>& save) {
    if (saved)
        return true;
    // ask() returns a button id, and any id other than Yes or No, Cancel among them, keeps the
    // editor open.
    switch (ask()) {
    case int(CloseAnswer::No):
        return true;
    case int(CloseAnswer::Yes):
        return save();
    default:
        return false;
    }
}

} // namespace vistrel::designer
