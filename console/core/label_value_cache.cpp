#include "console/core/label_value_cache.h"

#include "console/core/command_word.h"

#include <vector>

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

namespace {

// Primes line by line. A "Client Clear" empties only the entries set since
// the last one: a design of many clears takes time with its lines alone.
class Priming {
public:
    explicit Priming(LabelValueCache& cache) : m_cache(cache) {}

    void line(QStringView line) {
        const QStringView word1 = commandWordView(line, 1);
        if (word1 == u"Client") {
            if (commandWordView(line, 2) == u"Clear")
                clear();
            return;
        }
        if (word1 != u"Label")
            return;
        const QStringView property = commandWordView(line, 3);
        if (property == u"Visible")
            return;
        CacheEntry* slot = m_cache.entry(property, indexWord(commandWordView(line, 2), LabelCount - 1));
        if (!slot)
            return;
        *slot = valueBehind(line, property).toString();
        if (m_known) {
            if (m_set.size() < size_t(4 * LabelCount))
                m_set.push_back(slot);
            else
                m_known = false; // a full clear is as quick
        }
    }

private:
    void clear() {
        if (m_known) {
            for (CacheEntry* slot : m_set)
                slot->reset();
        } else {
            m_cache.clear();
        }
        m_set.clear();
        m_known = true;
    }

    LabelValueCache& m_cache;
    // The cache holds nothing but the entries in m_set.
    bool m_known = false;
    std::vector<CacheEntry*> m_set;
};

} // namespace

void primeFromDesignLines(LabelValueCache& cache, const QStringList& lines) {
    Priming priming(cache);
    for (const QString& line : lines)
        priming.line(line);
}

void primeFromDesignLines(LabelValueCache& cache, const DesignText& design) {
    Priming priming(cache);
    design.forEachLine([&](QStringView line) { priming.line(line); });
}

} // namespace vistrel::console
