/*
 * Resets every entry of a project's design table to a default-constructed entry.
 */
#include "console/core/script_prop.h"

namespace vistrel::console {

void ClearDesignTable(DesignTableArray& table) {
    table.fill(TScriptProp{});
}

} // namespace vistrel::console
