/*
 * Reads a dialog list back: any negative selection keeps the stored number.
 */
#include "designer/core/object_dialog_lists.h"

namespace vistrel::designer {

int listNumber(int selectedIndex, int stored) {
    return selectedIndex >= 0 ? selectedIndex : stored;
}

} // namespace vistrel::designer
