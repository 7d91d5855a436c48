/*
 * Builds binding entries from a line's words and resets both binding tables and HeatLaps to zero.
 */
#include "console/core/design_bindings.h"

#include "console/core/command_word.h"

namespace vistrel::console {

LabelSettings settingsFromLine(QStringView line) {
    // Words 4 to 7 fill ChangeEvent, Content, Position and Number, in that order.
    return {numberOr(commandWordView(line, 4), 0), numberOr(commandWordView(line, 5), 0),
            numberOr(commandWordView(line, 6), 0), numberOr(commandWordView(line, 7), 0)};
}

void ClearLabelTables(DesignBindings& bindings) {
    bindings.DesignLabelTable.fill(LabelSettings{});
    bindings.DesignImageTable.fill(LabelSettings{});
    bindings.HeatLaps = 0;
}

} // namespace vistrel::console
