#pragma once
// What the console believes every label shows, per property: the sender
// drops a label command whose value equals the entry.

#include "console/core/design_bindings.h"
#include "console/core/design_text.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace vistrel::console {

// One label's value of one property as the clients show it. Unset while the
// console does not know it: after start and after anything that resets the
// clients' labels (their captions are then "LabelN"). An unset entry equals
// no value, the empty one included, so the first value is always sent.
using CacheEntry = std::optional<QString>;

// The entry holds exactly this value.
inline bool holds(const CacheEntry& entry, QStringView value) {
    return entry && *entry == value;
}

class LabelValueCache {
public:
    using Entries = std::array<CacheEntry, LabelCount>;

    Entries TextCache;
    Entries ColorCache;
    Entries FontColorCache;
    Entries VisibleCache;

    // All four caches of every label become unknown.
    void clear();
    // Text, Color and FontColor only (Visible stays).
    void clearTextColorFontColor();

    // The entry of a cached property word ("Text", "Color", "FontColor",
    // "Visible") of label n; nullptr for any other word or a label outside
    // 0..149.
    CacheEntry* entry(QStringView property, long long n);
    const CacheEntry* entry(QStringView property, long long n) const {
        return const_cast<LabelValueCache*>(this)->entry(property, n);
    }

    bool operator==(const LabelValueCache&) const = default;
};

// Empties a cache at each "Client Clear" of a design. A design of many
// clears takes time with its lines alone: as long as every entry set since
// the last clear is known, a clear empties only those; past as many as the
// cache has, a full clear is as quick.
class CacheClears {
public:
    explicit CacheClears(LabelValueCache& cache) : m_cache(cache) {}

    // The entry, one of the cache's, was just set.
    void set(CacheEntry* entry);
    // The cache becomes all unknown.
    void clear();
    // The cache may have changed elsewhere: the next clear empties it whole.
    void forget();

private:
    LabelValueCache& m_cache;
    // The cache holds nothing but the entries in m_set.
    bool m_known = false;
    std::vector<CacheEntry*> m_set;
};

// Primes the caches from the lines of a design file that a "Client File"
// command names: a "Label n Text|Color|FontColor value" line sets the entry
// to the rest of the line behind the property word, a "Client Clear" line
// makes all four caches unknown at its place in the file. Label numbers
// that are not numbers stand for label 149; numbers outside 0..149 are
// passed over, and so are "Visible" lines. Returns the design's number of
// lines.
qsizetype primeFromDesignLines(LabelValueCache& cache, const DesignText& design);

} // namespace vistrel::console
