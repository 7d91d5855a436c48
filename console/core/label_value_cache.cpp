#include "console/core/label_value_cache.h"

#include "console/core/command_word.h"

namespace vistrel::console {

void LabelValueCache::clear() {
    clearTextColorFontColor();
    VisibleCache.fill(std::nullopt);
}

void LabelValueCache::clearTextColorFontColor() {
    TextCache.fill(std::nullopt);
    ColorCache.fill(std::nullopt);
    FontColorCache.fill(std::nullopt);
}

CacheEntry* LabelValueCache::entry(QStringView property, long long n) {
    if (!isLabelIndex(n))
        return nullptr;
    if (property == u"Text")
        return &TextCache[n];
    if (property == u"Color")
        return &ColorCache[n];
    if (property == u"FontColor")
        return &FontColorCache[n];
    if (property == u"Visible")
        return &VisibleCache[n];
    return nullptr;
}

void primeFromDesignLines(LabelValueCache& cache, const QStringList& lines) {
    for (const QString& line : lines) {
        const QStringView word1 = commandWordView(line, 1);
        if (word1 == u"Client") {
            if (commandWordView(line, 2) == u"Clear")
                cache.clear();
            continue;
        }
        if (word1 != u"Label")
            continue;
        const QStringView property = commandWordView(line, 3);
        if (property == u"Visible")
            continue;
        CacheEntry* slot = cache.entry(property, indexWord(commandWordView(line, 2), LabelCount - 1));
        if (!slot)
            continue;
        *slot = valueBehind(line, property).toString();
    }
}

} // namespace vistrel::console
