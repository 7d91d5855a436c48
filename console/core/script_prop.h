#pragma once
// A project: the running order of up to 256 design entries.

#include <QString>
#include <array>

namespace vistrel::console {

inline constexpr int DesignCount = 256;

// Start events of an entry (the project editor's list).
inline constexpr int StartEventNone = 0;
inline constexpr int StartEventTimer = 1;
// Stop events.
inline constexpr int StopEventNone = 0;
inline constexpr int StopEventTimer = 1;

// One design entry.
struct TScriptProp {
    QString FileName; // design file; empty: the entry is not in use
    int StartEvent = 0;
    int StartTimer = 0; // ms before the design is shown (start event Timer)
    int StopEvent = 0;
    int StopTimer = 0; // ms after which the next entry follows (stop event Timer)

    bool inUse() const { return !FileName.isEmpty(); }
    bool operator==(const TScriptProp&) const = default;
};

using DesignTableArray = std::array<TScriptProp, DesignCount>;

inline bool isDesignIndex(long long i) {
    return i >= 0 && i < DesignCount;
}

// Every entry: no file name, all numbers 0.
void ClearDesignTable(DesignTableArray& table);

} // namespace vistrel::console
