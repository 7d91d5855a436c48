/*
 * Pure rules that pick a design-table entry for the paging keys, F12, the stop timer and event
 * look-up; each returns an index and, where one applies, the start event to adopt, and leaves
 * activation to the caller.
 */
#include "console/core/design_choice.h"

namespace vistrel::console {

std::optional<int> FirstEntryWithStartEvent(const DesignTableArray& table, int code) {
    for (int k = 0; k < DesignCount; ++k)
        if (table[k].StartEvent == code)
            return k;
    return std::nullopt;
}

DesignChoice PageDownChoice(const DesignTableArray& table, int currentDesign) {
    const int next = currentDesign + 1;
    if (currentDesign < DesignCount - 1 && isDesignIndex(next) && table[next].inUse())
        return {next, table[next].StartEvent};
    return {0, std::nullopt};
}

std::optional<DesignChoice> PageUpChoice(const DesignTableArray& table, int currentDesign) {
    if (currentDesign <= 0)
        return std::nullopt;
    // An index beyond the table steps back to the last entry rather than to index minus one, so
    // table[previous] stays in range.
    const int previous = currentDesign > DesignCount ? DesignCount - 1 : currentDesign - 1;
    return DesignChoice{previous, table[previous].StartEvent};
}

std::optional<DesignChoice> F12Choice(const DesignTableArray& table) {
    if (!table[0].inUse())
        return std::nullopt;
    return DesignChoice{0, std::nullopt};
}

int NextDesignIndex(int currentDesign) {
    const int next = currentDesign + 1;
    return isDesignIndex(next) ? next : 0;
}

} // namespace vistrel::console
