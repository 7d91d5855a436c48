#pragma once
// The editor's start-up and shutdown rules that need no window: where its
// work directory is, where its window may stand, which file the command
// line names, and whether the close question lets the editor close.

#include <QRect>
#include <QString>
#include <functional>

namespace vistrel::designer {

// The work directory at start. stored: "Work Directory" of the editor's Files
// key; startFolder: the process's current folder; commonFiles: the
// common-files folder. An empty value means the start folder; a folder that
// does not exist gives the common-files folder + "/Vistrel/". The result
// ends with '/'. It is not created here.
QString startupWorkDir(const QString& stored, const QString& startFolder, const QString& commonFiles);

// The work directory as the work-directory command sets it up again.
// Unlike the start-up a folder that does not exist is kept (and made here,
// one level only), and only an empty folder becomes commonFiles +
// "/Vistrel/". workDir ends with '/'; made is false when the folder is not
// there afterwards.
struct WorkDirSetUp {
    QString workDir;
    bool made = false;
};
WorkDirSetUp changedWorkDir(const QString& stored, const QString& currentFolder, const QString& commonFiles);

// A stored window position kept on the desktop (the rectangle of all
// screens): a top above the desktop, or less than 20 pixels above its
// bottom edge, becomes the desktop's top; the same for left with the
// desktop's left and right edges.
QPoint keepOnDesktop(int left, int top, const QRect& desktop);

// The design file a command-line argument names: an absolute path (starting
// with '/' or a drive letter) as it is, any other relative to workDir.
QString commandLineDesignPath(const QString& argument, const QString& workDir);

// The close question's answers (the message box's button ids).
enum class CloseAnswer { Yes = 6, No = 7, Cancel = 2 };

// Whether closing goes ahead. With a saved design nobody is asked. Otherwise
// ask() puts the question: Cancel keeps the editor open, No closes without
// saving, Yes runs save() and closes only when the design was saved by it
// (a cancelled file dialog or a failed write keeps the editor open).
bool closeGoesAhead(bool saved, const std::function<int()>& ask, const std::function<bool()>& save);

} // namespace vistrel::designer
