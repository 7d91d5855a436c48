#pragma once
// How the lists of the object dialogs read back. A list's item index is
// the number the object stores (and a design file writes); a language file
// may change the texts, never count or order (the items are rows of the
// dialogs' language blocks, designer/language/object_dialogs_language_table.h).

#include <QString>

namespace vistrel::designer {

// The number a list gives back: its selected index, or, when it shows no
// selection (the stored number lay outside the list), the stored number
// unchanged.
int listNumber(int selectedIndex, int stored);

} // namespace vistrel::designer
