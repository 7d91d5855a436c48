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
    entries.swap(m_entries);
    for (const Entry& e : entries) {
        if (const int* number = std::get_if<int>(&e.value))
            reg.WriteInteger(e.key, e.name, *number);
        else
            reg.WriteString(e.key, e.name, std::get<QString>(e.value));
    }
}

} // namespace vistrel::console
