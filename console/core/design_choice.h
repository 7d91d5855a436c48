#pragma once
// Which entry the keys and events choose; pure rules on the design table.

#include "console/core/script_prop.h"

#include <optional>

namespace vistrel::console {

struct DesignChoice {
    int design = 0;
    // The event code that becomes CurrentEvent; nullopt leaves it.
    std::optional<int> event;
    bool operator==(const DesignChoice&) const = default;
};

// The first entry (0..255) whose StartEvent equals the code.
std::optional<int> FirstEntryWithStartEvent(const DesignTableArray& table, int code);

// PgDn: the next entry when it is in use (CurrentEvent becomes its start
// event), otherwise entry 0 (CurrentEvent stays). Always activates.
DesignChoice PageDownChoice(const DesignTableArray& table, int currentDesign);
// PgUp: the previous entry (CurrentEvent becomes its start event); nothing
// at entry 0.
std::optional<DesignChoice> PageUpChoice(const DesignTableArray& table, int currentDesign);
// F12: entry 0 when it is in use; otherwise nothing.
std::optional<DesignChoice> F12Choice(const DesignTableArray& table);
// The stop timer: the next entry, after 255 entry 0.
int NextDesignIndex(int currentDesign);

} // namespace vistrel::console
