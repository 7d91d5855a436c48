#pragma once
// The item lists of the image and shape dialogs and how their controls read
// back. A list's item index is the number the object stores (and a design
// file writes); a language file may change the texts, never count or order.

#include <QString>
#include <QStringList>

namespace vistrel::designer {

// Image bindings: content (2 items) and position (6 items, the label
// dialog's first six positions).
QStringList imageContentItems();
QStringList imagePositionItems();

// Shape lists, in the order of the display language's numbers: brush style
// (8), pen mode (16), pen style (7: the styles 7 and 8 have no item), shape
// kind (6).
QStringList brushStyleItems();
QStringList penModeItems();
QStringList penStyleItems();
QStringList shapeTypeItems();

// The number a list gives back: its selected index, or, when it shows no
// selection (the stored number lay outside the list), the stored number
// unchanged.
int listNumber(int selectedIndex, int stored);

// An up-down's position as it reads its edit: a whole number (group
// separators of the locale allowed), anything else 0; clamped to min..max.
int upDownPosition(const QString& text, int min, int max);

} // namespace vistrel::designer
