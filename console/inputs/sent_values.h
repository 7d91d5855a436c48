#pragma once
// What the display clients show already, as the sender's change cache
// knows it. While the sender drops values equal to the cached ones ("Send
// only changed Text"), a packet need not even build the command of such a
// value: the result is the same, and a main game packet that changes
// nothing costs next to nothing.

#include "console/core/label_value_cache.h"

#include <QStringView>
#include <functional>

namespace vistrel::console {

struct SentValues {
    // The sender's cache; unset: every command goes to the sender.
    const LabelValueCache* cache = nullptr;
    // The sender drops unchanged values now.
    std::function<bool()> dropsUnchanged;

    // True when the sender would drop "Label <label> <property> <value>".
    bool shown(int label, QStringView property, QStringView value) const {
        if (!cache || !isLabelIndex(label) || !dropsUnchanged || !dropsUnchanged())
            return false;
        const auto i = static_cast<size_t>(label);
        if (property == u"Text")
            return holds(cache->TextCache[i], value);
        if (property == u"FontColor")
            return holds(cache->FontColorCache[i], value);
        if (property == u"Color")
            return holds(cache->ColorCache[i], value);
        if (property == u"Visible")
            return holds(cache->VisibleCache[i], value);
        return false;
    }
};

} // namespace vistrel::console
