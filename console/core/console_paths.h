#pragma once
// File names in projects, designs and commands: written on Windows with '\'
// and often relative to the work directory.

#include <QString>

namespace vistrel::console {

// A Windows name with a drive: a letter and ':' at its start ("C:\\a.txt").
// A colon anywhere else is part of a file name on this system.
bool hasDrive(const QString& name);

// A name that names its own root: a Windows name with a drive or an
// absolute path.
bool isFullPath(const QString& name);

// A name with a drive is taken as it is; any other name is resolved against
// base (either separator, letter case matched when not found as written) to
// an absolute path with '/'.
QString expandPath(const QString& name, const QString& base);

// The path of an existing or expanded file relative to the work directory,
// with '/' separators ("Designs/Score.txt"); a relative name is expanded
// against the work directory first. A file outside the work directory keeps
// its way there ("../Other/a.txt"); a name with a drive is kept as it is.
QString relativeToWorkDir(const QString& path, const QString& workDir);

// True when the name is an existing file (not a folder).
bool isExistingFile(const QString& path);

} // namespace vistrel::console
