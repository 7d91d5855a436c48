// TRegTools: every read names a default, which is stored when the value is
// missing (a string default only when it is not empty).
#include "common/regtools.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryError;

namespace {

const QString Key = "Software\\ZELK-TIMING\\Vistrel\\Client\\Settings";

QByteArray fileBytes() {
    QFile file(Registry::settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes every write fail: the settings folder would lie below a plain file.
void blockTheStore() {
    const QString blocker = vistrel::test::testRoot() + "/blocker";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
}

// Each test starts from no settings file and leaves the folders as it found
// them, even where it points the store elsewhere.
class RegTools : public ::testing::Test {
    vistrel::test::FreshSettingsFolders m_folders;
};

} // namespace

TEST_F(RegTools, MissingStringStoresANonEmptyDefault) {
    TRegTools reg;
    EXPECT_EQ(reg.ReadString(Key, "Work Directory", "/srv/a/"), QString("/srv/a/"));
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, Key, "Work Directory"), QString("/srv/a/"));
    // The stored value wins over a later default.
    EXPECT_EQ(TRegTools().ReadString(Key, "Work Directory", "/srv/b/"), QString("/srv/a/"));
}

TEST_F(RegTools, MissingStringWithEmptyDefaultCreatesNothing) {
    TRegTools reg;
    EXPECT_EQ(reg.ReadString(Key, "Work Directory", ""), QString());
    EXPECT_FALSE(Registry::keyExists(RegistryRoot::CurrentUser, Key));
    EXPECT_FALSE(QFile::exists(Registry::settingsFilePath()));
    // An existing empty value is a value: it is returned, not replaced.
    reg.WriteString(Key, "Empty", "");
    EXPECT_EQ(reg.ReadString(Key, "Empty", "default"), QString());
}

TEST_F(RegTools, StringHoldingAnIntegerGivesTheDefault) {
    TRegTools reg;
    reg.WriteInteger(Key, "Work Directory", 24);
    // An empty default is returned and nothing is written.
    const QByteArray before = fileBytes();
    EXPECT_EQ(reg.ReadString(Key, "Work Directory", ""), QString());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(reg.ReadInteger(Key, "Work Directory", 26), 24);
    // A non-empty default replaces the integer, as an integer default
    // replaces a string.
    EXPECT_EQ(reg.ReadString(Key, "Work Directory", "/srv/a/"), QString("/srv/a/"));
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, Key, "Work Directory"), QString("/srv/a/"));
    EXPECT_EQ(reg.ReadString(Key, "Work Directory", "/srv/b/"), QString("/srv/a/"));
}

TEST_F(RegTools, IntegerDefaultIsStoredOnEveryFailure) {
    struct Case {
        const char* what;
        std::function<void(TRegTools&)> prepare;
    };
    const std::vector<Case> cases = {
        {"missing key", [](TRegTools&) {}},
        {"missing value", [](TRegTools& r) { r.WriteInteger(Key, "Other", 1); }},
        {"string value", [](TRegTools& r) { r.WriteString(Key, "Port", "24"); }},
        {"empty string value", [](TRegTools& r) { r.WriteString(Key, "Port", ""); }},
    };
    for (const Case& c : cases) {
        qputenv("XDG_CONFIG_HOME", (vistrel::test::testRoot() + "/" + c.what).toUtf8());
        TRegTools reg;
        c.prepare(reg);
        EXPECT_EQ(reg.ReadInteger(Key, "Port", -7), -7) << c.what;
        EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, Key, "Port"), -7) << c.what;
        EXPECT_EQ(reg.ReadInteger(Key, "Port", 99), -7) << c.what;
    }
}

TEST_F(RegTools, WritesReplaceValuesOfEitherType) {
    TRegTools reg;
    reg.WriteString(Key, "V", "text");
    reg.WriteInteger(Key, "V", 5);
    EXPECT_EQ(reg.ReadInteger(Key, "V", 0), 5);
    reg.WriteString(Key, "V", "again");
    EXPECT_EQ(reg.ReadString(Key, "V", ""), QString("again"));
}

TEST_F(RegTools, RootVariantsUseTheGivenRoot) {
    TRegTools reg;
    reg.WriteString(RegistryRoot::CurrentUser, Key, "Name", "user");
    EXPECT_EQ(reg.ReadString(Key, "Name", "x"), QString("user"));
    EXPECT_EQ(reg.ReadString(RegistryRoot::CurrentUser, Key, "Missing", "def"), QString("def"));
    EXPECT_EQ(reg.ReadString(Key, "Missing", "other"), QString("def"));

    const QByteArray before = fileBytes();
    // The machine-wide root is read-only: the write-back of a default fails
    // there as any failed write does, and an empty default writes nothing.
    EXPECT_EQ(reg.ReadString(RegistryRoot::LocalMachine, Key, "Name", ""), QString());
    EXPECT_THROW(reg.ReadString(RegistryRoot::LocalMachine, Key, "Name", "def"), RegistryError);
    EXPECT_THROW(reg.WriteString(RegistryRoot::LocalMachine, Key, "Name", "x"), RegistryError);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RegTools, FailedWritesReachTheCaller) {
    blockTheStore();
    TRegTools reg;
    EXPECT_THROW(reg.WriteString(Key, "a", "b"), RegistryError);
    EXPECT_THROW(reg.WriteInteger(Key, "a", 1), RegistryError);
    EXPECT_THROW(reg.ReadString(Key, "a", "default"), RegistryError);
    EXPECT_THROW(reg.ReadInteger(Key, "a", 1), RegistryError);
    // Nothing to write, nothing to fail.
    EXPECT_EQ(reg.ReadString(Key, "a", ""), QString());
}

TEST_F(RegTools, CommonFilesDirDropsOneTrailingSeparator) {
    const std::vector<std::pair<const char*, QString>> cases = {
        {"/data/share/", "/data/share"},
        {"/data/share", "/data/share"},
        {"/data/share//", "/data/share/"},
        {"/Common\\", "/Common"},
        {"/", ""},
    };
    for (const auto& [data, expected] : cases) {
        qputenv("XDG_DATA_HOME", data);
        EXPECT_EQ(TRegTools().GetCommonFilesDir(), expected) << data;
    }
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(TRegTools().GetCommonFilesDir(), QDir::homePath() + "/.local/share");
    EXPECT_FALSE(QFile::exists(Registry::settingsFilePath()));
}

// A batch reads as TRegTools does and writes the missing defaults only when
// told to, all at once.
TEST_F(RegTools, BatchWritesTheMissingDefaultsTogether) {
    const QString key = Key + "Batch";
    Registry::writeInteger(RegistryRoot::CurrentUser, key, "Stored", 5);
    Registry::writeString(RegistryRoot::CurrentUser, key, "Wrong type", "text");
    TRegTools reg;
    TRegReadBatch batch(reg);
    EXPECT_EQ(batch.ReadInteger(key, "Stored", 1), 5);
    EXPECT_EQ(batch.ReadInteger(key, "Missing", 7), 7);
    EXPECT_EQ(batch.ReadInteger(key, "Wrong type", 8), 8);
    EXPECT_EQ(batch.ReadString(key, "Name", "Arial"), "Arial");
    EXPECT_EQ(batch.ReadString(key, "Empty", ""), "");
    EXPECT_EQ(batch.ReadString(key, "Stored", "x"), "x"); // an integer where a text belongs
    const QByteArray before = fileBytes();
    EXPECT_FALSE(Registry::valueExists(RegistryRoot::CurrentUser, key, "Missing")); // not yet
    batch.WriteMissing();
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, key, "Missing"), 7);
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, key, "Wrong type"), 8);
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, key, "Name"), QString("Arial"));
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, key, "Stored"), QString("x"));
    EXPECT_FALSE(Registry::valueExists(RegistryRoot::CurrentUser, key, "Empty"));
    // Written once: a second call has nothing left to write.
    const QByteArray after = fileBytes();
    EXPECT_NE(after, before);
    batch.WriteMissing();
    EXPECT_EQ(fileBytes(), after);
}
