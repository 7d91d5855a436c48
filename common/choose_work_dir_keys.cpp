#include "common/choose_work_dir_keys.h"

namespace vistrel::common {

int chooseWorkDirKeyResult(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 1;
    case Qt::Key_Escape:
    case Qt::Key_Cancel: // the key code Ctrl+Break gives where the keyboard sends it as such
        return 2;
    case Qt::Key_Pause: // Break is Pause with Ctrl
        return modifiers.testFlag(Qt::ControlModifier) ? 2 : 0;
    default:
        return 0;
    }
}

} // namespace vistrel::common
