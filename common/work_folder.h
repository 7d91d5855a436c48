#pragma once
// The work directory every program (console, display client, design editor)
// starts in: its default and how a missing one is made.

#include <QString>

namespace vistrel::common {

// The default work directory: the common-files folder + "/Vistrel/".
QString defaultWorkDir(const QString& commonFiles);

// Makes a work directory that does not exist; true when it is a folder
// afterwards. A folder that someone named is made one level deep only (its
// parent must be there). The default work directory is made with the
// parents it lacks: on a fresh account the common-files folder itself may
// not exist yet.
bool makeWorkDir(const QString& folder, const QString& commonFiles);

} // namespace vistrel::common
