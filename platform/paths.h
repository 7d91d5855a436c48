#pragma once
// Paths inside designs, projects and commands may use '\' and may differ in
// letter case from the files on disk (they were written on Windows).

#include <QString>

namespace vistrel::platform {

// Resolves a path with either separator, relative to base (the current folder
// when base is empty). When the path does not exist as written, each
// component is matched case-insensitively against the folder's entries.
// Returns the best path found, absolute, with '/' separators and "." and
// ".." applied: an existing one when there is one; otherwise the folders
// that were found followed by the rest as written (a new file goes into the
// folder that exists under another case), which is the path as written made
// absolute against base when no folder matched. An empty path gives an
// empty result.
QString resolvePath(const QString& path, const QString& base = QString());

// Turns '\' into '/' (no other change).
QString toSlashes(const QString& path);

} // namespace vistrel::platform
