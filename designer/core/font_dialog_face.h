#pragma once
// The label font through the font dialog. Designs name Windows fonts
// ("Arial", "Comic Sans MS") that this machine may lack; the dialog can only
// show installed families, so it shows a stand-in. What the operator left
// alone in the dialog must come back as the label had it, and only what the
// operator changed there changes the label's font.

#include "display/vcl_types.h"

#include <QString>

namespace vistrel::designer {

// A font as the operator sees it in the font dialog.
struct FontFace {
    QString family;
    int size = 0; // points
    bool bold = false, italic = false, underline = false, strikeout = false;

    bool operator==(const FontFace&) const = default;
};

// The label's font after the dialog was confirmed: `given` is the label's
// font, `shown` the face the dialog showed at its start and `chosen` the face
// it gave back. Each attribute the operator changed (chosen differs from
// shown: the family regardless of case, the size only when chosen has one)
// takes the chosen value; every other keeps the value of `given`. The colour
// is not part of the face and stays as given.
display::TFontSpec fontAfterDialog(const display::TFontSpec& given, const FontFace& shown, const FontFace& chosen);

// The family the font dialog shows for a label's family: an installed family
// as the dialog lists it (fontDialogEntry); for one not installed, the
// installed family this machine draws it with, as the dialog lists it, when
// that offers regular, bold, italic and bold italic faces, else the
// machine's default family (fixed-pitch when fixedPitchOnly) when that does,
// so that every style stays selectable. With fixedPitchOnly a stand-in is
// always of fixed pitch: when neither of those will do, the first
// fixed-pitch family with every style in the order the system prefers
// families for its fixed font; when no fixed-pitch family offers every style,
// the first fixed-pitch family of those. Needs the application's font
// database.
QString fontDialogFamily(const QString& family, bool fixedPitchOnly);

} // namespace vistrel::designer
