#pragma once
// The display client's work directory: the folder that relative paths of
// display commands are resolved against. It always ends with '/'.

#include <QString>

namespace vistrel::client {

// Appends '/' unless the text already ends with '/' (or '\', a folder written
// on Windows); backslashes become '/'.
QString withTrailingSlash(const QString& folder);

struct WorkDirResult {
    QString workDir; // the folder to use (ends with '/')
    bool ok = true;  // false: the wanted folder could not be created
    QString wanted;  // the folder that was wanted (ends with '/')
};

// Start-up: stored is "Work Directory" of the client's Files key, startFolder
// the process's current folder, commonFiles the common-files folder.
// An empty stored value means the start folder; an empty result the
// common-files folder + "/Vistrel/". A named folder is created one level
// deep, the default one with its missing parents. A folder that cannot be created is
// reported (ok false, wanted) and a usable folder is taken instead: the
// common-files folder + "/Vistrel/", else the start folder.
WorkDirResult startupWorkDir(const QString& stored, const QString& startFolder, const QString& commonFiles);

// Which programs a work-directory change is for (the dialog's radio buttons).
enum class WorkDirChoice { None, Designer, Client, AllApplications };

// Change for the client itself (choice Client or AllApplications): typed is
// the dialog's text. With Client a typed folder that does not exist gives
// the common-files folder + "/Vistrel"; with AllApplications only an empty
// result does, and the typed folder is created. When the folder cannot be
// created, ok is false and workDir keeps oldWorkDir.
WorkDirResult changedWorkDir(WorkDirChoice choice, const QString& typed, const QString& currentFolder,
                             const QString& commonFiles, const QString& oldWorkDir);

} // namespace vistrel::client
