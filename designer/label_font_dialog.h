#pragma once
// The label dialog's font chooser: the platform's font dialog with a colour
// choice beside it.

#include "display/vcl_types.h"

class QWidget;

namespace vistrel::designer {

// Shows the font dialog for `font` and, when the operator confirms, changes
// in `font` what the operator changed there (family, style, size, effects,
// colour) and keeps the rest, a family this machine lacks included. With
// fixedPitchOnly the dialog offers only fonts of fixed pitch. Returns true on
// OK.
bool runLabelFontDialog(QWidget* parent, display::TFontSpec& font, bool fixedPitchOnly);

} // namespace vistrel::designer
