#pragma once
// What the console believes every label shows, per property: the sender
// drops a label command whose value equals the entry.

#include "console/core/design_bindings.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vistrel::console {

class LabelValueCache {
public:
    using Entries = std::array<QString, LabelCount>;

    Entries TextCache;
    Entries ColorCache;
    Entries FontColorCache;
    Entries VisibleCache;

    // All four caches of every label become empty.
    void clear();
    // Text, Color and FontColor only (Visible stays).
    void clearTextColorFontColor();

    // The entry of a cached property word ("Text", "Color", "FontColor",
    // "Visible") of label n; nullptr for any other word or a label outside
    // 0..149.
    QString* entry(QStringView property, long long n);
    const QString* entry(QStringView property, long long n) const {
        return const_cast<LabelValueCache*>(this)->entry(property, n);
    }

    bool operator==(const LabelValueCache&) const = default;
};

// Primes the caches from the lines of a design file that a "Client File"
// command names: a "Label n Text|Color|FontColor value" line sets the entry
// to the rest of the line behind the property word, a "Client Clear" line
// empties all four caches at its place in the file. Label numbers that are
// not numbers stand for label 149; numbers outside 0..149 are passed over,
// and so are "Visible" lines.
void primeFromDesignLines(LabelValueCache& cache, const QStringList& lines);

} // namespace vistrel::console
