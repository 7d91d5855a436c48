#pragma once
// Turns the display language's font description into a Qt font at 96 dpi.

#include "display/vcl_types.h"

#include <QFont>

namespace vistrel::display {

// Pixel size of a font size: points at 96 dpi, rounded; a negative size is
// a pixel height; 0 is the default size 8. Clamped to 1..MaxFontPixelSize.
int fontPixelSize(int size);

// The Qt font: pixel size as above, the styles, no kerning (text extents
// as the class library measures them).
QFont toQFont(const TFontSpec& spec);

} // namespace vistrel::display
