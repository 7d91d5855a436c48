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

// readPresets for every clear, without paying for sixteen guarded store
// accesses when nothing changed: the presets are a function of the settings
// file's content, so while the file holds the same bytes as at the last read
// that wrote nothing back, the values of that read are returned.
class PresetReader {
public:
    Presets read(TRegTools& reg, const QString& key, const TFontSpec& formFont = TFontSpec());

private:
    bool m_valid = false;
    QByteArray m_snapshot;
    QString m_key;
    TFontSpec m_font;
    Presets m_presets;
};

} // namespace vistrel::display
