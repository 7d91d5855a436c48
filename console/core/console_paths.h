#pragma once
// File names in projects, designs and commands: written on Windows with '\'
// and often relative to the work directory.

#include <QString>

namespace vistrel::console {

// A name that names its own root: a Windows name with a drive (it holds ':')
// or an absolute path.
bool isFullPath(const QString& name);

// A name that holds ':' is taken as it is; any other name is resolved
// against base (either separator, letter case matched when not found as
// written) to an absolute path with '/'.
QString expandPath(const QString& name, const QString& base);

// The path of an existing or expanded file relative to the work directory,
// with '/' separators ("Designs/Score.txt"); a relative name is expanded
// against the work directory first. A file outside the work directory keeps
// its way there ("../Other/a.txt").
QString relativeToWorkDir(const QString& path, const QString& workDir);

// True when the name is an existing file (not a folder).
bool isExistingFile(const QString& path);

} // namespace vistrel::console
