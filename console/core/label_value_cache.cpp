/*
 * Keeps the four per-label property caches and primes them from a design's lines. Priming reads
 * each line and writes a Label value into the slot that LabelValueCache::entry picks. It then
 * tells CacheClears which entry it set, so that a "Client Clear" line can reset just those entries
 * rather than the whole cache.
 */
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
    // This check comes first, so the arrays below are only indexed within 0..LabelCount - 1.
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

void CacheClears::set(CacheEntry* entry) {
    if (!m_known)
        return;
    // 4 × 150 = 600 is as many entries as the four caches hold together. An entry set twice is
    // listed twice. Past that limit the list is dropped, and the next clear empties the cache
    // whole.
    if (m_set.size() < size_t(4 * LabelCount))
        m_set.push_back(entry);
    else
        forget();
}

void CacheClears::clear() {
    if (m_known) {
        for (CacheEntry* entry : m_set)
            entry->reset();
    } else {
        // m_known starts false, so the first clear after construction always empties everything,
        // including values set before the Priming began.
        m_cache.clear();
    }
    m_set.clear();
    m_known = true;
}

void CacheClears::forget() {
    m_known = false;
    m_set.clear();
}

namespace {

// Primes line by line.
class Priming {
public:
    explicit Priming(LabelValueCache& cache) : m_cache(cache), m_clears(cache) {}

    void line(QStringView line) {
        const QStringView word1 = commandWordView(line, 1);
        if (word1 == u"Client") {
            if (commandWordView(line, 2) == u"Clear")
                m_clears.clear();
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
        m_clears.set(slot);
    }

private:
    LabelValueCache& m_cache;
    CacheClears m_clears;
};

} // namespace

qsizetype primeFromDesignLines(LabelValueCache& cache, const DesignText& design) {
    Priming priming(cache);
    qsizetype count = 0;
    design.forEachLine([&](QStringView line) {
        priming.line(line);
        ++count;
    });
    return count;
}

} // namespace vistrel::console
