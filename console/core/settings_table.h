#pragma once
// The console's settings: every value under the console's keys (below
// Software\ZELK-TIMING\Vistrel\Varudaruro), with its name exactly as the
// console spells it (misspellings included: other installations rely on
// them), its type and default, when the main form reads and writes it, and
// the control or member it drives.
// Start-up and close loop over this one table.

#include <QString>
#include <variant>
#include <vector>

namespace vistrel::console {

enum class SettingsKey { Settings, Hosts, Files, Master, Zrq, Bosch };

// "Software\ZELK-TIMING\Vistrel\Varudaruro\Settings" and its siblings.
QString settingsKeyPath(SettingsKey key);

enum class SettingType {
    Flag,    // integer, 0 off, anything else on; written as 0 or 1
    Integer, // 32-bit integer
    Colour,  // integer colour number (red in the low byte)
    String,
};

// When the main form reads or writes a value.
enum SettingGroup : unsigned {
    NoGroup = 0,
    GroupStart = 1u << 0,   // read by the form's creation
    GroupShow = 1u << 1,    // read when the form is shown
    GroupClose = 1u << 2,   // written when the form closes
    GroupDestroy = 1u << 3, // written when the form is destroyed
    GroupMode = 1u << 4,    // read by an input mode's handler
};

using SettingValue = std::variant<int, QString>;

struct SettingDef {
    SettingsKey key;
    QString name;
    SettingType type;
    SettingValue defaultValue;
    unsigned groups = NoGroup;
    // The creation step that reads the value (0: none; the show group and
    // the mode values have none).
    int startStep = 0;
    // The control or member that holds the value while the console runs,
    // by its name ("MaxPersonalFoulsUD", "TennisGames[3]").
    QString target;
    // Place in the group that writes it (close or destroy), from 1; 0 when
    // the form does not write it there.
    int writeRank = 0;
    // The default is the caller's (the form's current size and state).
    bool runtimeDefault = false;

    QString keyPath() const { return settingsKeyPath(key); }
    bool in(SettingGroup group) const { return (groups & group) != 0; }
};

// The whole table, in the order in which the console reads the values.
const std::vector<SettingDef>& ConsoleSettings();

// The row of a value, nullptr when there is none.
const SettingDef* findSetting(SettingsKey key, const QString& name);
// The row that drives a target, nullptr when there is none.
const SettingDef* findSettingByTarget(const QString& target);

// Rows of a group in reading order; with a step, only that step's rows.
std::vector<const SettingDef*> settingsOf(SettingGroup group, int startStep = 0);
// The close group in writing order.
std::vector<const SettingDef*> closeGroup();
// The destroy group in writing order.
std::vector<const SettingDef*> destroyGroup();

} // namespace vistrel::console
