// The values a new design starts with and the stored Unicode switch.
#include "common/regtools.h"
#include "designer/core/new_design_settings.h"

#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using namespace vistrel::designer;

namespace {

const QString Key = DesignerSettingsKey;

// With nothing stored, readNewDesignDefaults returns the defaults and also writes all seven into
// the store, since the loop finds each one there afterwards. The stored Transparency 0 is the
// false flag.
TEST(NewDesignSettings, EmptyStoreGetsTheSevenDefaults) {
    TRegTools reg;
    EXPECT_EQ(readNewDesignDefaults(reg), (NewDesignValues{0, 0, 384, 144, -16777201, 0, false}));
    const std::pair<const char*, qint32> stored[] = {
        {"Default new X", 0},
        {"Default new Y", 0},
        {"Default new Width", 384},
        {"Default new Height", 144},
        {"Default new Background Color", -16777201},
        {"Default new Transparent Color", 0},
        {"Default new Transparency", 0},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, Key, name), value) << name;
}

// Only four values are stored, so the other three keep their defaults. A stored Transparency of 7
// reads as true, so any nonzero value turns the flag on. The transparent colour 255 passes through
// unchanged.
TEST(NewDesignSettings, StoredValuesAreOffered) {
    TRegTools reg;
    reg.WriteInteger(Key, "Default new X", 20);
    reg.WriteInteger(Key, "Default new Height", 96);
    reg.WriteInteger(Key, "Default new Transparent Color", 255);
    reg.WriteInteger(Key, "Default new Transparency", 7);
    const NewDesignValues v = readNewDesignDefaults(reg);
    EXPECT_EQ(v, (NewDesignValues{20, 0, 384, 96, -16777201, 255, true}));
}

TEST(NewDesignSettings, UnicodeSwitchSurvivesInTheStore) {
    TRegTools reg;
    // Reading from an empty store gives false and writes 0 under the Unicode name, as the next
    // check shows.
    EXPECT_FALSE(readSaveAsUnicode(reg));
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, Key, "Save Design as unicode"), 0);
    writeSaveAsUnicode(reg, true);
    EXPECT_TRUE(readSaveAsUnicode(reg));
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, Key, "Save Design as unicode"), 1);
    // A stored 5 still reads as true: the switch is on for any nonzero value, not only for the 1
    // that writeSaveAsUnicode writes.
    reg.WriteInteger(Key, "Save Design as unicode", 5);
    EXPECT_TRUE(readSaveAsUnicode(reg));
    writeSaveAsUnicode(reg, false);
    EXPECT_FALSE(readSaveAsUnicode(reg));
}

} // namespace
