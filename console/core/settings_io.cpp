/*
 * Bridges the table's SettingValue variant and TRegTools. ReadSetting chooses the default and
 * reads by row type, ReadSettings and WriteSettings loop over row lists, and intValue and
 * stringValue convert between the int and QString alternatives.
 */
#include "console/core/settings_io.h"

#include "common/regtools.h"

namespace vistrel::console {

int intValue(const SettingValue& value) {
    const int* number = std::get_if<int>(&value);
    return number ? *number : 0;
}

QString stringValue(const SettingValue& value) {
    const QString* text = std::get_if<QString>(&value);
    // A number comes back as its decimal text; for example, 255 becomes "255".
    return text ? *text : QString::number(intValue(value));
}

SettingValue ReadSetting(TRegTools& reg, const SettingDef& row, const std::optional<SettingValue>& defaultOverride) {
    // When an override is given, it replaces the table's default for this one read.
    const SettingValue& def = defaultOverride ? *defaultOverride : row.defaultValue;
    if (row.type == SettingType::String)
        return reg.ReadString(row.keyPath(), row.name, stringValue(def));
    // Flag, Integer and Colour rows are all read as integers; a string default reaches them as 0
    // through intValue.
    return reg.ReadInteger(row.keyPath(), row.name, intValue(def));
}

void ReadSettings(TRegTools& reg, const std::vector<const SettingDef*>& rows,
                  const std::function<void(const SettingDef&, const SettingValue&)>& apply,
                  const std::function<bool(const SettingDef&)>& want) {
    for (const SettingDef* row : rows) {
        // A row that want rejects is neither read nor created in the store.
        if (want && !want(*row))
            continue;
        apply(*row, ReadSetting(reg, *row));
    }
}

void WriteSettings(SettingsWriter& writer, const std::vector<const SettingDef*>& rows,
                   const std::function<std::optional<SettingValue>(const SettingDef&)>& current) {
    for (const SettingDef* row : rows) {
        const std::optional<SettingValue> value = current(*row);
        if (!value)
            continue;
        switch (row->type) {
        case SettingType::String:
            writer.writeString(row->keyPath(), row->name, stringValue(*value));
            break;
        case SettingType::Flag:
            // Any nonzero value, for example 2 or -1, is stored as 1.
            writer.writeInteger(row->keyPath(), row->name, intValue(*value) != 0 ? 1 : 0);
            break;
        case SettingType::Integer:
        case SettingType::Colour:
            writer.writeInteger(row->keyPath(), row->name, intValue(*value));
            break;
        }
    }
}

} // namespace vistrel::console
