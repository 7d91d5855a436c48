#pragma once
// Reading the lines of a project file into the design table.

#include "console/core/project_host.h"
#include "console/core/script_prop.h"

#include <QStringList>

namespace vistrel::console {

// Fills table (cleared by the caller) from the lines. Word 1 is not looked
// at; word 2 is the entry index, word 3 the key, word 4 the number (0 when
// not a number). A "FileName" takes the rest of the line, expanded against
// the work directory; a design file that does not exist shows the message
// "Could not load Design: <path>" and leaves the entry's name as it was. An
// index of 256 or more shows "More Scripts than possible: ..." and ends the
// reading; negative indexes and numbers too large for 32 bits are passed
// over, as are unknown keys. An index word that is not a number is 0.
void ReadProjectLines(const QStringList& lines, const QString& workDir, DesignTableArray& table,
                      const ProjectTexts& texts, ProjectHost& host);

} // namespace vistrel::console
