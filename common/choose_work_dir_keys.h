#pragma once
// The keys the work-directory dialog answers itself, before the focused
// control sees them.

#include <Qt>

namespace vistrel::common {

// The modal result a key press gives: 1 (Ok) for Enter or Return, 2 (Cancel)
// for Esc or Ctrl+Break, 0 when the dialog leaves the key alone. Modifiers
// matter only for Break, which cancels only together with Ctrl.
int chooseWorkDirKeyResult(int key, Qt::KeyboardModifiers modifiers);

} // namespace vistrel::common
