#pragma once
// Collects the values of a settings group and writes them in one go.

#include "console/core/settings_writer.h"

#include <variant>
#include <vector>

namespace vistrel::console {

class SettingsBatch : public SettingsWriter {
public:
    struct Entry {
        QString key;
        QString name;
        std::variant<int, QString> value;
    };

    void writeInteger(const QString& key, const QString& name, int value) override;
    void writeString(const QString& key, const QString& name, const QString& value) override;

    const std::vector<Entry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

    // Writes the collected values in the order they came, with one rewrite
    // of the settings file, and empties the batch. A failing write raises
    // (platform::RegistryError) and none of the values is written.
    void commit(TRegTools& reg);

private:
    std::vector<Entry> m_entries;
};

} // namespace vistrel::console
