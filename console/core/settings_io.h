#pragma once
// Reading and writing the console's settings by loops over the table.

#include "console/core/settings_table.h"
#include "console/core/settings_writer.h"

#include <functional>
#include <optional>

class TRegTools;

namespace vistrel::console {

// Reads one value through TRegTools: a missing (or, for numbers, unreadable)
// value yields the default and is created with it (a string only when the
// default is not empty). defaultOverride replaces the table's default (the
// values whose default is the form's current state).
SettingValue ReadSetting(TRegTools& reg, const SettingDef& row,
                         const std::optional<SettingValue>& defaultOverride = {});

// Reads the rows in their order and hands each value to apply. want, when
// given, decides per row whether it is read at all (values read only in some
// modes or states).
void ReadSettings(TRegTools& reg, const std::vector<const SettingDef*>& rows,
                  const std::function<void(const SettingDef&, const SettingValue&)>& apply,
                  const std::function<bool(const SettingDef&)>& want = {});

// Writes the rows in their order with the values that current gives (the
// controls' and members' values at that moment); a row for which it gives
// nothing is not written. Flags are written as 0 or 1.
void WriteSettings(SettingsWriter& writer, const std::vector<const SettingDef*>& rows,
                   const std::function<std::optional<SettingValue>(const SettingDef&)>& current);

// A flag's or number's value as an int (0 for a string).
int intValue(const SettingValue& value);
QString stringValue(const SettingValue& value);

} // namespace vistrel::console
