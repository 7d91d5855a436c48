// The console's settings map: names as spelled, the reading and writing
// orders, and what one start and close leave in the settings store.
#include "common/regtools.h"
#include "console/core/settings_batch.h"
#include "console/core/settings_io.h"
#include "platform/registry.h"
#include "qstring_print.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

// Keeps the rows' order, so the order tests below compare the exact sequence that settingsOf,
// closeGroup and destroyGroup return, not just the set of names.
QStringList names(const std::vector<const SettingDef*>& rows) {
    QStringList out;
    for (const SettingDef* row : rows)
        out << row->name;
    return out;
}

// Both ends are inclusive. For example, ("Project File Name %1", 1, 9) yields nine names, from
// "Project File Name 1" to "Project File Name 9". If from is greater than to, the list is empty.
QStringList numbered(const QString& pattern, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << pattern.arg(i);
    return out;
}

// Each of the twelve items gives two names, its "enabled" flag first and then its "File Name", so
// the pairs are interleaved and the result holds 24 names.
QStringList exportPairs() {
    QStringList out;
    for (const char* what :
         {"Time", "Score Home", "Score Guest", "Period", "foul player Home 1", "foul time Home 1", "foul player Home 2",
          "foul time Home 2", "foul player Guest 1", "foul time Guest 1", "foul player Guest 2", "foul time Guest 2"})
        out << QStringLiteral("Export of %1 enabled").arg(what) << QStringLiteral("Export of %1 File Name").arg(what);
    return out;
}

// Each test starts from an empty settings store because the settings file is removed before it
// runs. Tests write through the TRegTools member and read back either through it or directly
// through Registry.
class SettingsStore : public ::testing::Test {
protected:
    // Without this removal, values left behind by an earlier test would hide the defaults and the
    // "not stored" checks would fail.
    void SetUp() override { QFile::remove(Registry::settingsFilePath()); }
    TRegTools reg;
};

} // namespace

// Lookup is by the exact stored spelling. The names in the first list are found with their
// misspellings, and the corrected twins are not found.
TEST(ConsoleSettings, NamesAreSpelledAsTheConsoleAlwaysDid) {
    const QStringList spelled = {"Set to high prioity",
                                 "Continous slideshow",
                                 "Delete Fouls Automaticly",
                                 "Delete 4 min Fouls Automaticly",
                                 "Clear Team Fouls on Periode Change",
                                 "Score Tennnis Home1",
                                 "Score Tennnis Home5",
                                 "Score Tennnis Guest1",
                                 "Score Tennnis Guest5",
                                 "Char for 5th team foul basketball",
                                 "Blink Count for maximum team fouls"};
    for (const QString& name : spelled)
        EXPECT_NE(findSetting(SettingsKey::Settings, name), nullptr) << name.toStdString();
    // "Score Tennnis Home 1", with a space, is also absent. The stored name has no space before
    // the digit.
    for (const char* twin : {"Set to high priority", "Continuous slideshow", "Delete Fouls Automatically",
                             "Clear Team Fouls on Period Change", "Score Tennis Home1", "Score Tennnis Home 1"})
        EXPECT_EQ(findSetting(SettingsKey::Settings, twin), nullptr) << twin;
    // One row per value.
    QSet<QString> seen;
    // Every row of ConsoleSettings() must be unique by key path and name together.
    for (const SettingDef& row : ConsoleSettings()) {
        // Key path plus name is the identity, so the same name under two different keys does not
        // count as a duplicate. The '|' keeps the two parts apart.
        const QString id = row.keyPath() + '|' + row.name;
        EXPECT_FALSE(seen.contains(id)) << row.name.toStdString();
        seen.insert(id);
    }
}

TEST(ConsoleSettings, OptionsAreReadInTheirOrder) {
    const QStringList expected = QStringList{"Send only changed Text",
                                             "Display leading minutes at Penalty",
                                             "Display timeout time",
                                             "Timeout for waterpolo",
                                             "Personal Fouls in PC",
                                             "Delete Fouls Automaticly",
                                             "Delete 4 min Fouls Automaticly",
                                             "Clear Foul On Goal",
                                             "Display 20 sec Fouls",
                                             "Clear Team Fouls on Periode Change",
                                             "Maximum personal fouls",
                                             "Color for maximum personal fouls",
                                             "Blink Count for maximum personal fouls",
                                             "Color for personal fouls",
                                             "Color for personal fouls warning",
                                             "Maximum team fouls",
                                             "Color for maximum team fouls",
                                             "Color for team fouls",
                                             "Color for team fouls warning",
                                             "Beep on timeout 0",
                                             "Control team and player names by PC only",
                                             "New basketball rules",
                                             "Time Precision",
                                             "Poss String Home to display",
                                             "Poss String Guest to display"} +
                                 numbered("Timeout String %1 to display", 1, 4) +
                                 QStringList{"Lights to display",
                                             "Show reaction time on lanetime",
                                             "Insert graphic",
                                             "Continous slideshow",
                                             "Path for slide show",
                                             "Time for slide show",
                                             "Distance unit for swimming",
                                             "Char for 5th team foul basketball",
                                             "Local IP",
                                             "Blink Count for maximum team fouls"};
    // settingsOf with a step returns only the rows read in that step of the start group, in the
    // order they are read.
    EXPECT_EQ(names(settingsOf(GroupStart, 10)), expected);
    // "Local IP" belongs to the Hosts key but is read in step 10 among Settings values, so a step
    // can span more than one key.
    EXPECT_EQ(findSetting(SettingsKey::Hosts, "Local IP")->startStep, 10);
    // Step 23 reads the five home tennis scores first and then the five guest scores.
    EXPECT_EQ(names(settingsOf(GroupStart, 23)),
              numbered("Score Tennnis Home%1", 1, 5) + numbered("Score Tennnis Guest%1", 1, 5));
    // Without a step, settingsOf returns the whole group. In GroupShow, "Control Window State"
    // comes after the four geometry values.
    EXPECT_EQ(names(settingsOf(GroupShow)),
              QStringList({"Control Window Top", "Control Window Left", "Control Window Width", "Control Window Height",
                           "Control Window State", "Remember Last Project", "Last Project", "Load last Data File",
                           "Last Data File Name"}));
}

// Checks the write order of the close group and of the destroy group.
TEST(ConsoleSettings, CloseAndDestroyWriteInTheirOrder) {
    // Indices 0 to 8 are the nine project file names, so "Send local only" is at index 9.
    const QStringList expected = numbered("Project File Name %1", 1, 9) +
                                 QStringList{"Send local only",
                                             "Last Script File",
                                             "Last Insert File",
                                             "Last Project File",
                                             "Display timeout time",
                                             "Timeout for waterpolo",
                                             "Personal Fouls in PC",
                                             "Delete Fouls Automaticly",
                                             "Delete 4 min Fouls Automaticly",
                                             "Clear Foul On Goal",
                                             "Display 20 sec Fouls",
                                             "Clear Team Fouls on Periode Change",
                                             "Maximum personal fouls",
                                             "Color for maximum personal fouls",
                                             "Color for personal fouls",
                                             "Color for personal fouls warning",
                                             "Maximum team fouls",
                                             "Color for maximum team fouls",
                                             "Color for team fouls",
                                             "Color for team fouls warning",
                                             "Last Data File Name",
                                             "Client Left",
                                             "Client Top",
                                             "Client Width",
                                             "Client Height",
                                             "Send Client Size and Pos",
                                             "Beep on timeout 0",
                                             "Control team and player names by PC only",
                                             "New basketball rules",
                                             "Client Brightness running",
                                             "Client Brightness not running",
                                             "Client Auto Brightness",
                                             "Remember Last Project",
                                             "Insert graphic",
                                             "Continous slideshow",
                                             "Path for slide show",
                                             "Time for slide show"} +
                                 exportPairs() +
                                 QStringList{"Delay Time for finish time",
                                             "Delay Time for total time",
                                             "Delay Time for reaction time",
                                             "Delay Time for intermediate time",
                                             "Delay Time for lane time",
                                             "Last Project",
                                             "Display Mode"};
    EXPECT_EQ(names(closeGroup()), expected);
    // Index 9, "Send local only", is written to the Hosts key even though the rows around it are
    // not Hosts values here.
    EXPECT_EQ(closeGroup()[9]->key, SettingsKey::Hosts);
    // When writing, destroyGroup puts "Control Window State" first, before Top, Left, Width and
    // Height. This is the reverse of where it sits in GroupShow's read order.
    EXPECT_EQ(names(destroyGroup()), QStringList({"Control Window State", "Control Window Top", "Control Window Left",
                                                  "Control Window Width", "Control Window Height"}));
}

// Reading the whole start group into an empty store writes each default back. The callback does
// nothing, so only the store's contents are checked.
TEST_F(SettingsStore, OneStartCreatesEveryValueWithItsDefault) {
    ReadSettings(reg, settingsOf(GroupStart), [](const SettingDef&, const SettingValue&) {});
    // Builds the key path by putting the given key name in place of "Settings" in the Settings
    // path. With "Settings" the path is unchanged; with "Hosts" it points at the Hosts key.
    const auto integer = [](const char* key, const char* name) {
        return Registry::readInteger(RegistryRoot::CurrentUser,
                                     settingsKeyPath(SettingsKey::Settings).replace("Settings", key), name);
    };
    EXPECT_EQ(integer("Settings", "Send only changed Text"), 1);
    EXPECT_EQ(integer("Settings", "Time Precision"), 2);
    EXPECT_EQ(integer("Settings", "Maximum personal fouls"), 5);
    EXPECT_EQ(integer("Settings", "Client Width"), 160);
    EXPECT_EQ(integer("Settings", "Blink Count for maximum team fouls"), 5);
    EXPECT_EQ(integer("Settings", "Delay Time for lane time"), 5000);
    EXPECT_EQ(integer("Settings", "Score Tennnis Guest5"), 0);
    EXPECT_EQ(integer("Hosts", "Remote Port"), 24);
    EXPECT_EQ(integer("Hosts", "Display DLL Port"), 26);
    const QString settings = settingsKeyPath(SettingsKey::Settings);
    // The default is a single character given by its code point, so it is compared as a
    // one-character string.
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, settings, "Char for 5th team foul basketball"),
              QString(QChar(0x258C)));
    // The C++ literal "c:\\" is the three characters c, colon and one backslash.
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, settings, "Path for slide show"), "c:\\");
    // Empty defaults are not stored.
    const QString files = settingsKeyPath(SettingsKey::Files);
    // A setting whose default is empty leaves no value at all, not an empty one.
    EXPECT_FALSE(Registry::valueExists(RegistryRoot::CurrentUser, files, "Load Language File"));
    EXPECT_FALSE(Registry::valueExists(RegistryRoot::CurrentUser, files, "Work Directory"));
    // The Master key is not created at all by one start.
    EXPECT_FALSE(Registry::keyExists(RegistryRoot::CurrentUser, settingsKeyPath(SettingsKey::Master)));
}

// An integer setting that holds text falls back to its default when read.
TEST_F(SettingsStore, NumberStoredAsTextReadsAsTheDefault) {
    const SettingDef& row = *findSetting(SettingsKey::Settings, "Maximum personal fouls");
    // Writes the text "abc" where an integer is expected.
    reg.WriteString(row.keyPath(), row.name, "abc");
    // ReadSetting returns the row's default of 5 instead of failing.
    EXPECT_EQ(ReadSetting(reg, row), SettingValue(5));
    // After that read, the store holds 5 as an integer, so the bad text has been replaced.
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, row.keyPath(), row.name), 5);
    // The form's own size is the default of the window values.
    const SettingDef& width = *findSetting(SettingsKey::Settings, "Control Window Width");
    // For rows marked runtimeDefault, the caller supplies the default, such as the form's own
    // size, instead of the row.
    EXPECT_TRUE(width.runtimeDefault);
    // The store is empty here, so the default of 777 passed in is what comes back.
    EXPECT_EQ(ReadSetting(reg, width, SettingValue(777)), SettingValue(777));
}

// Writing the close group queues each value in a batch, and nothing reaches the store until
// commit.
TEST_F(SettingsStore, CloseGroupGoesThroughOneBatchAndReadsBack) {
    // Values as the controls would hold them; flags written 0 or 1, "Last
    // Project" only when a slot is checked.
    const auto current = [](const SettingDef& row) -> std::optional<SettingValue> {
        // Returning nullopt skips the row, so "Last Project" never enters the batch.
        if (row.name == "Last Project")
            return std::nullopt;
        switch (row.type) {
        case SettingType::Flag:
            // A flag holding 7 is expected to be stored and read back as 1.
            return SettingValue(7);
        case SettingType::String:
            return SettingValue(row.name + " value");
        default:
            // Gives each rank its own value, which may be negative. For example, rank 10 gives -70
            // and rank 40 gives 20, so a value swapped between rows would show up.
            return SettingValue(row.writeRank * 3 - 100);
        }
    };
    SettingsBatch batch;
    WriteSettings(batch, closeGroup(), current);
    // Exactly one row, "Last Project", is skipped, so the batch holds one entry fewer than the
    // group.
    ASSERT_EQ(batch.entries().size(), closeGroup().size() - 1);
    // The first and last entries match the ends of closeGroup, so the batch keeps the group's
    // order.
    EXPECT_EQ(batch.entries().front().name, "Project File Name 1");
    EXPECT_EQ(batch.entries().back().name, "Display Mode");
    // The Settings key does not exist yet, which shows that WriteSettings only queued the values.
    EXPECT_FALSE(Registry::keyExists(RegistryRoot::CurrentUser, settingsKeyPath(SettingsKey::Settings)))
        << "nothing is written before the batch is committed";
    batch.commit(reg);
    // commit empties the batch, so a second commit would write nothing.
    EXPECT_TRUE(batch.isEmpty());

    // Reads every row back through the same TRegTools object that the batch committed to.
    for (const SettingDef* row : closeGroup()) {
        if (row->name == "Last Project") {
            // The skipped row must still be absent after the commit.
            EXPECT_FALSE(Registry::valueExists(RegistryRoot::CurrentUser, row->keyPath(), row->name));
            continue;
        }
        // Flags are expected as 1 whatever the control held. Every other row is expected back
        // exactly as current produced it.
        const SettingValue expected = row->type == SettingType::Flag ? SettingValue(1) : *current(*row);
        EXPECT_EQ(ReadSetting(reg, *row), expected) << row->name.toStdString();
    }
}
