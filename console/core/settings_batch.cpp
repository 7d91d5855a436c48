/*
 * Buffers integer and string writes as entries in the order they arrive. commit turns each entry
 * into a platform::Registry::ValueWrite and hands the whole list to TRegTools::WriteValues in one
 * call.
 */
#include "console/core/settings_batch.h"

#include "common/regtools.h"

namespace vistrel::console {

void SettingsBatch::writeInteger(const QString& key, const QString& name, int value) {
    m_entries.push_back({key, name, value});
}

void SettingsBatch::writeString(const QString& key, const QString& name, const QString& value) {
    m_entries.push_back({key, name, value});
}

void SettingsBatch::commit(TRegTools& reg) {
    std::vector<Entry> entries;
    // Swapping first leaves the batch empty before the write, even when WriteValues raises, and
    // lets the keys, names and strings be moved rather than copied.
    entries.swap(m_entries);
    std::vector<platform::Registry::ValueWrite> values;
    values.reserve(entries.size());
    for (Entry& e : entries) {
        if (const int* number = std::get_if<int>(&e.value))
            values.push_back({std::move(e.key), std::move(e.name), qint32(*number)});
        else
            values.push_back({std::move(e.key), std::move(e.name), std::move(std::get<QString>(e.value))});
    }
    reg.WriteValues(values);
}

} // namespace vistrel::console
