#pragma once
// The lines of a project file (*.dcp): for every entry in use, five lines
// "Design i FileName name", "Design i StartEvent n", "Design i StartTimer n",
// "Design i StopEvent n", "Design i StopTimer n".

#include "console/core/script_prop.h"

#include <QStringList>

namespace vistrel::console {

QStringList BuildProjectLines(const DesignTableArray& table);

} // namespace vistrel::console
