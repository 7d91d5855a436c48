#pragma once
// Picture and video paths inside design files. A design may come from
// Windows: its paths may use '\' and may start with a drive letter.

#include <QString>

namespace vistrel::designer {

// True when the path starts with '/' or '\' or with a drive letter ("C:").
bool isAbsoluteDesignPath(const QString& path);

// The path a design line names, as the editor keeps it: a path with a drive
// letter unchanged; any other path with '/' separators, "." and ".." applied,
// made absolute against workDir when it is relative (when it does not exist
// as written, its components are matched without regard to case). Empty
// stays empty.
QString readDesignPath(const QString& path, const QString& workDir);

// The path written into a design file: relative to workDir with '/' and
// "../" where needed (the file system is one drive, so every absolute path
// has a relative form); folder names compare with their case. A path with a
// drive letter (a file on another drive) is written unchanged, a relative
// path with '/' separators. Empty stays empty.
QString writeDesignPath(const QString& path, const QString& workDir);

} // namespace vistrel::designer
