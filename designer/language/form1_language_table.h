#pragma once
// The design editor's main form block of the language file (lines 0 to 96):
// its 30 messages, the form's hint and caption, the corner marks' hints,
// the file dialogs' filters and the main menu's captions and hints. The
// rows also give the form its built-in texts.

#include "common/language_layout.h"

namespace vistrel::designer {

// A main-menu item's place as a row's arg: top-level menu i, and its item j
// (-1 for the menu itself).
constexpr int menuPosition(int menu, int item = -1) {
    return menu * 100 + item + 1;
}
constexpr int menuOf(int position) {
    return position / 100;
}
constexpr int menuItemOf(int position) {
    return position % 100 - 1;
}

// Lines 0 to 96, needs 97.
common::LanguageBlock form1LanguageBlock();

} // namespace vistrel::designer
