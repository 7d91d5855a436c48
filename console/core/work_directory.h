#pragma once
// Choosing the work directory of the console, the design editor, the
// display client or all three ("Set Work Directory"). The dialog is the
// form's; this is what its Ok does.

#include <QString>

namespace vistrel::console {

// A folder text as the operator typed it, made absolute: a relative text
// counts from base (the work directory the dialog showed). An empty text
// stays empty; nothing else changes.
QString absoluteFolderText(const QString& typed, const QString& base);

// The console's work directory for a stored text: an empty text gives the
// common-files folder + "/Vistrel/"; the result is absolute, cleaned and
// ends in '/'.
QString consoleWorkDir(const QString& stored, const QString& commonFilesDir, const QString& base);

enum class WorkDirTarget { Console, Designer, Client, AllPrograms };

class WorkDirHost {
public:
    virtual ~WorkDirHost() = default;
    // A string value under a Files key (TRegTools).
    virtual void writeString(const QString& key, const QString& name, const QString& value);
    // The machine's common-files folder without a trailing separator.
    virtual QString commonFilesDir();
    // The class library's plain message box.
    virtual void showMessage(const QString& text);
};

struct WorkDirChange {
    // The console's work directory changed (the console or all programs
    // were chosen); WorkDir holds it, also when it could not be created.
    bool consoleChanged = false;
    QString WorkDir;
    // The folder exists (or was created): the console's file dialogs start
    // there from now on.
    bool folderReady = false;
};

// Ok of the work-directory dialog. The console's value is stored as typed
// (made absolute); a missing folder is created, one level only (the default
// folder with its missing parents); one that
// cannot be created is reported as couldNotOpen + the folder, and then the
// editor's and client's values are not written either. The editor and the
// client get the typed text for themselves, the console's normalised folder
// when all programs were chosen.
WorkDirChange SetWorkDir(WorkDirTarget target, const QString& typed, const QString& currentWorkDir, WorkDirHost& host,
                         const QString& couldNotOpen = QStringLiteral("Could not open:"));

} // namespace vistrel::console
