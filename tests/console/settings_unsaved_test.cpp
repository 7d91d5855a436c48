// A settings file the console cannot write (read-only file or folder, full
// disk): the console starts and closes with the values it read, says so
// once, and leaves the file as it was.
#include "console_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/read_only_file.h"

#include <functional>

namespace vistrel::test {
namespace {

// The start writes: values missing from the store are written with their
// defaults at a first start.
class UnsavedSettingsTest : public ConsoleTest {
protected:
    bool storeWithDefaults() const override { return false; }
};

struct Blocker {
    const char* name;
    // Makes the settings file unwritable; false when this machine cannot.
    std::function<std::shared_ptr<void>(const QString& file)> block;
};

TEST_F(UnsavedSettingsTest, StartsAndClosesWithTheValuesReadAndSaysSoOnce) {
    const std::vector<Blocker> blockers = {
        {"read-only file",
         [](const QString& file) -> std::shared_ptr<void> {
             auto readOnly = std::make_shared<ReadOnlyFile>(file);
             return readOnly->done() ? readOnly : nullptr;
         }},
        {"read-only folder",
         [](const QString& file) -> std::shared_ptr<void> {
             // Only root closes a folder without closing it to reading too.
             if (::geteuid() != 0)
                 return nullptr;
             auto readOnly = std::make_shared<ReadOnlyFile>(QFileInfo(file).absolutePath());
             return readOnly->done() ? readOnly : nullptr;
         }},
        {"full disk", [](const QString&) -> std::shared_ptr<void> { return nullptr; }},
    };
    int checked = 0;
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        const bool onFullDisk = std::string(b.name) == "full disk";
        std::unique_ptr<FullDisk> disk;
        const QByteArray home = qgetenv("XDG_CONFIG_HOME");
        if (onFullDisk) {
            disk = std::make_unique<FullDisk>();
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk->path(QStringLiteral("config"))));
        }
        SetUp(); // the store's first contents, in this case's settings folder
        writeStore();
        const QString file = platform::Registry::settingsFilePath();
        const QByteArray before = fileContents(file);
        ASSERT_FALSE(before.isEmpty());
        std::shared_ptr<void> blocked;
        if (onFullDisk) {
            disk->fill();
        } else {
            blocked = b.block(file);
            if (!blocked) {
                qputenv("XDG_CONFIG_HOME", home);
                continue; // this file system keeps no immutable flag
            }
        }
        boxes.messages.clear();

        ASSERT_NO_THROW(start());
        EXPECT_TRUE(form->created());
        EXPECT_FALSE(form->terminateRequested());
        // The values read are in use.
        EXPECT_EQ(QDir(form->WorkDir), QDir(work));
        ASSERT_NO_THROW({
            form->FormClose(form.get());
            form->FormDestroy(form.get());
        });
        form.reset();

        int said = 0;
        for (const RecordedMessage& m : boxes.messages) {
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("Settings cannot be saved ("))) << m.text.toStdString();
            said += m.text.contains(QStringLiteral("The program goes on with the settings read.")) ? 1 : 0;
        }
        EXPECT_EQ(said, 1);
        blocked.reset();
        if (disk)
            disk->release();
        EXPECT_EQ(fileContents(file), before);
        qputenv("XDG_CONFIG_HOME", home);
        disk.reset();
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

} // namespace
} // namespace vistrel::test
