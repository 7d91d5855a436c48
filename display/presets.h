#pragma once
// The preset look of a cleared display, kept under the program's PreValues
// key. Read once per clear; a missing value is written back with its default.

#include "display/vcl_types.h"

#include <QString>

class TRegTools;

namespace vistrel::display {

struct Presets {
    qint32 clientColor = 0;
    qint32 clientTransparentColor = 16777215;
    bool clientTransparent = false;
    bool labelAutoSize = true;
    TFontSpec labelFont; // name, charset, colour, size and style
    bool labelTransparent = false;
    bool imageAutoSize = false;
    bool imageStretch = true;
    bool imageTransparent = false;
};

// Reads the sixteen presets under key; formFont gives the defaults of the
// label font values (the display form's font).
Presets readPresets(TRegTools& reg, const QString& key, const TFontSpec& formFont = TFontSpec());

} // namespace vistrel::display
