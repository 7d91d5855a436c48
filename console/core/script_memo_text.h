#pragma once
// What the Manual Control memo shows of a script or an activated design. A
// memo of a million lines takes seconds and hundreds of megabytes to fill, at
// every activation: a script beyond the memo's bounds is shown in part, with
// a last line that says so, and the memo then stands for the whole script
// (which is sent and saved whole) without being its editable text.

#include "console/core/design_text.h"

#include <QString>

namespace vistrel::console {

// The bounds of a script shown whole: its lines, its characters, and the
// characters of its longest line (one long line takes the memo long to lay
// out). A design of the editor has some 1,000 to 4,500 lines.
inline constexpr qsizetype ScriptMemoLines = 20000;
inline constexpr qsizetype ScriptMemoChars = 1024 * 1024;
inline constexpr qsizetype ScriptMemoLineChars = 4000;

struct ScriptMemoText {
    QString text;
    // False: the text shows the script in part.
    bool whole = true;
};

// Within the bounds: the lines joined by line feeds, as the memo takes a
// string list. Beyond them: the first lines, each cut behind
// ScriptMemoLineChars characters, as many as the bounds allow, then the line
// "… the script is shown in part (N of M lines); it cannot be edited here,
// Send Script and Save use all of it".
ScriptMemoText scriptMemoText(const DesignText& script);

} // namespace vistrel::console
