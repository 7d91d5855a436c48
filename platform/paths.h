#pragma once
// Paths inside designs, projects and commands may use '\' and may differ in
// letter case from the files on disk (they were written on Windows).

#include <QString>

namespace vistrel::platform {

// Resolves a path with either separator, relative to base (the current folder
// when base is empty). When the path does not exist as written, each
// component is matched case-insensitively against the folder's entries.
// Returns the best path found: an existing one when there is one, otherwise
// the path as written with '/' separators made absolute against base.
QString resolvePath(const QString& path, const QString& base = QString());

// Turns '\' into '/' (no other change).
QString toSlashes(const QString& path);

} // namespace vistrel::platform
