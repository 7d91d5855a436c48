#pragma once
// The settings behind a new design and the design-values dialog: the values
// a new design starts with and the stored "Save Design as Unicode" switch.

#include "common/qetools_constants.h"

#include <QtGlobal>

class TRegTools;

namespace vistrel::designer {

struct NewDesignValues {
    int x = 0, y = 0, width = 384, height = 144;
    qint32 backgroundColor = -16777201; // button face
    qint32 transparentColor = 0;
    bool transparency = false;
    bool operator==(const NewDesignValues&) const = default;
};

// Reads the seven "Default new ..." values; a missing one is stored with its
// default.
NewDesignValues readNewDesignDefaults(TRegTools& reg);

bool readSaveAsUnicode(TRegTools& reg);
void writeSaveAsUnicode(TRegTools& reg, bool on);

} // namespace vistrel::designer
