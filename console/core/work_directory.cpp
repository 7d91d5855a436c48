/*
 * Turns the folder typed in the work-directory dialog into stored values and, for the console,
 * into a normalised folder that is created when missing. absoluteFolderText anchors the typed
 * text, consoleWorkDir supplies the default folder, cleans the path and adds the slash, and
 * SetWorkDir writes everything through WorkDirHost. Because WorkDirHost's methods are virtual, a
 * subclass can take the place of the registry and the message box. The console's value is written
 * before its folder is checked, so it stays stored even when the folder cannot be made.
 */
#include "console/core/work_directory.h"

#include "common/qetools_constants.h"
#include "common/work_folder.h"
#include "platform/message_box.h"

#include <QDir>

namespace vistrel::console {

namespace {

const QString WorkDirectoryValue = QStringLiteral("Work Directory");

} // namespace

QString absoluteFolderText(const QString& typed, const QString& base) {
    if (typed.isEmpty() || QDir::isAbsolutePath(typed))
        return typed;
    // An empty base falls back to the process's current folder. Example: typed "data" with base
    // "C:/Work/" gives "C:/Work/data".
    return QDir(base.isEmpty() ? QDir::currentPath() : base).absoluteFilePath(typed);
}

QString consoleWorkDir(const QString& stored, const QString& commonFilesDir, const QString& base) {
    QString dir = stored.isEmpty() ? common::defaultWorkDir(commonFilesDir) : absoluteFolderText(stored, base);
    // cleanPath turns backslashes into '/', resolves "." and ".." parts and drops a trailing '/'
    // (a root such as "C:/" keeps it), so the check below adds exactly one slash: "C:/Work/data"
    // becomes "C:/Work/data/".
    dir = QDir::cleanPath(dir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// Each default method makes a fresh TRegTools for its single call.
void WorkDirHost::writeString(const QString& key, const QString& name, const QString& value) {
    TRegTools().WriteString(key, name, value);
}

QString WorkDirHost::commonFilesDir() {
    return TRegTools().GetCommonFilesDir();
}

void WorkDirHost::showMessage(const QString& text) {
    platform::showMessage(text);
}

WorkDirChange SetWorkDir(WorkDirTarget target, const QString& typed, const QString& currentWorkDir, WorkDirHost& host,
                         const QString& couldNotOpen) {
    WorkDirChange change;
    // A relative text would count from whatever folder is current when a
    // program next uses it.
    const QString text = absoluteFolderText(typed, currentWorkDir);
    // Designer and Client store only their own key and return the empty change, with
    // consoleChanged false, WorkDir empty and folderReady false.
    switch (target) {
    case WorkDirTarget::Designer:
        host.writeString(QString::fromLatin1(DesignerFilesKey), WorkDirectoryValue, text);
        return change;
    case WorkDirTarget::Client:
        host.writeString(QString::fromLatin1(ClientFilesKey), WorkDirectoryValue, text);
        return change;
    case WorkDirTarget::Console:
    case WorkDirTarget::AllPrograms:
        break;
    }
    // The console's key gets the text as typed (made absolute), not the cleaned folder with its
    // slash.
    host.writeString(QString::fromLatin1(ConsoleFilesKey), WorkDirectoryValue, text);
    change.consoleChanged = true;
    const QString commonFiles = host.commonFilesDir();
    // An empty text here gives the default folder under the common-files folder.
    change.WorkDir = consoleWorkDir(text, commonFiles, currentWorkDir);
    change.folderReady = common::makeWorkDir(change.WorkDir, commonFiles);
    // On failure WorkDir is still set, and the return comes before the other programs' keys are
    // written.
    if (!change.folderReady) {
        host.showMessage(couldNotOpen + change.WorkDir);
        return change;
    }
    // Here the editor and the client get the normalised folder, with its trailing '/', not the
    // typed text.
    if (target == WorkDirTarget::AllPrograms) {
        host.writeString(QString::fromLatin1(DesignerFilesKey), WorkDirectoryValue, change.WorkDir);
        host.writeString(QString::fromLatin1(ClientFilesKey), WorkDirectoryValue, change.WorkDir);
    }
    return change;
}

} // namespace vistrel::console
