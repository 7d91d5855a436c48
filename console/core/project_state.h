#pragma once
// The console's project in memory and which of its entries is active.

#include "console/core/script_prop.h"

#include <QString>
#include <QStringList>

namespace vistrel::console {

struct ProjectState {
    DesignTableArray DesignTable{};
    // The project's lines: as read from the file, or as the project editor
    // rebuilt them; "Save Project" writes these.
    QStringList ProjectLines;
    // The project in use (empty after a reset).
    QString ProjectFileName;
    // Edited with the project editor since the last save.
    bool ProjectChanged = false;
    // Index of the active entry.
    int CurrentDesign = 0;
    // Event code of the last choice by event.
    int CurrentEvent = 0;
};

} // namespace vistrel::console
