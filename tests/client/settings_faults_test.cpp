// Start-up from settings that are damaged, out of range or cannot be saved:
// the program runs on with sound values and says what happened.
#include "platform/store_reports.h"
#include "common/up_down.h"
#include "client_fixture.h"
#include "display/form_placement.h"
#include "display/vcl_types.h"
#include "tests/support/time_bounds.h"
#include "tests/support/bad_files.h"
#include "tests/support/file_opens.h"
#include "tests/support/read_only_file.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

using namespace vistrel;
using namespace vistrel::test;

namespace {

QByteArray settingsBytes() {
    QFile file(Registry::settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ReadOnlySettingsTest : public ClientTest {
protected:
    void SetUpSettings() override {
        seedSetting("Always on Top", 0);
        seedSetting("Avoid Standby", 0);
        readOnly = std::make_unique<ReadOnlyFile>(Registry::settingsFilePath());
        before = settingsBytes();
    }
    void TearDown() override {
        ClientTest::TearDown();
        readOnly.reset();
    }
    std::unique_ptr<ReadOnlyFile> readOnly;
    QByteArray before;
};

TEST_F(ReadOnlySettingsTest, RunsWithTheValuesReadAndReportsOnce) {
    if (!readOnly->done())
        GTEST_SKIP() << "the settings file cannot be made read-only here";
    // Start-up wanted to write the missing values: one box, one log line.
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_TRUE(recorder->messages[0].text.startsWith("Settings cannot be saved"))
        << recorder->messages[0].text.toStdString();
    EXPECT_EQ(memo().filter("Settings cannot be saved").size(), 1);
    // The values read are used, and the display runs.
    EXPECT_FALSE(control->AlwaysOnTop->isChecked());
    EXPECT_FALSE(control->StandbyTimer->enabled());
    EXPECT_EQ(window()->size(), QSize(320, 180));
    ASSERT_NE(port, 0);
    ASSERT_TRUE(sendAndWait("Label 1 Text still here", 1, "still here"));
    // Storing everything at the end fails as quietly.
    control->FormClose(control.get());
    EXPECT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(memo().filter("Settings cannot be saved").size(), 1);
    EXPECT_EQ(settingsBytes(), before);
}

class DamagedSettingsTest : public ClientTest {
protected:
    void SetUpSettings() override {
        QFile file(Registry::settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\x01\x02\xFF garbage of a broken disk\r\n");
    }
};

TEST_F(DamagedSettingsTest, IsKeptAsBackupAndSaidSoInTheLogAndOnceInABox) {
    const QString backup = Registry::settingsFilePath() + ".bak";
    EXPECT_TRUE(settingsBytes().size() > 0);
    EXPECT_TRUE(QFile(backup).exists());
    const QStringList notices = memo().filter(".bak");
    ASSERT_EQ(notices.size(), 1) << memo().join('\n').toStdString();
    EXPECT_TRUE(notices[0].contains(backup)) << notices[0].toStdString();
    EXPECT_EQ(window()->size(), QSize(320, 180)); // what could be read was read
    // The operator hears of it in a box, once.
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0].text, notices[0]);
}

// A stored port below 1 gives the default port, never one the system
// chooses (above the range the edit shows its highest port).
class StoredPortTest : public ClientTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUpSettings() override { seedSetting("UDP Port", GetParam()); }
};

TEST_P(StoredPortTest, OutsideThePortRangeIsReportedAndTheDefaultUsed) {
    EXPECT_EQ(control->PortNumberUD->position(), 24);
    EXPECT_EQ(control->PortNumberE->text(), "24");
    EXPECT_TRUE(port == 24 || port == 0) << port; // 0: port 24 is taken here, which is reported
    const QString stored = QString::number(static_cast<quint32>(GetParam()));
    EXPECT_EQ(memo().filter("UDP Port " + stored + " in the settings is no port number").size(), 1)
        << memo().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredPortTest, ::testing::Values(-1, 0, -2147483647 - 1));

class ExtremeGeometryTest : public ClientTest {
protected:
    void SetUpSettings() override {
        seedSetting("Client Window Left", 0x7fffff00);
        seedSetting("Client Window Top", -2147483647 - 1);
        seedSetting("Client Window Width", 0x7fffffff);
        seedSetting("Client Window Height", 0x7fffffff);
        seedSetting("Control Window Left", 0x7fffff00);
        seedSetting("Control Window Top", 0x7fffff00);
        seedSetting("Control Window Width", 0x7fffffff);
        seedSetting("Control Window Height", -2147483647 - 1);
    }
};

TEST_F(ExtremeGeometryTest, IsClampedBeforeUseAndLandsOnTheDesktop) {
    const QRect desktop = display::desktopRect();
    EXPECT_EQ(window()->pos(), desktop.topLeft());
    EXPECT_EQ(window()->size(), desktop.size()); // no larger than the screens
    EXPECT_EQ(control->size(), QSize(display::MaxControlSize, 1));
    EXPECT_EQ(control->pos(), desktop.topLeft());
    ASSERT_TRUE(sendAndWait("Label 1 Text placed", 1, "placed"));
}

// The reports without a window, on a settings folder that cannot be made.
TEST(StoreReports, SayOnceThatSettingsCannotBeSavedOnlyWhenTheProgramStarts) {
    const FreshSettingsFolders settings; // the blocked folder goes with the test
    const QString blocker = testRoot() + "/blocker";
    QFile(blocker).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
    QStringList log, boxes;
    const auto write = [] { Registry::writeInteger(RegistryRoot::CurrentUser, client::settings::SettingsKey, "x", 1); };
    {
        platform::StoreReports refused({[&](const QString& t) { log << t; }, [&](const QString& t) { boxes << t; }});
        EXPECT_NO_THROW(write()); // noted, not raised
    }
    EXPECT_TRUE(log.isEmpty()); // a program that did not start says nothing
    EXPECT_THROW(write(), platform::RegistryError); // the handler is given back

    platform::StoreReports reports({[&](const QString& t) { log << t; }, [&](const QString& t) { boxes << t; }});
    write();
    EXPECT_TRUE(boxes.isEmpty());
    reports.start();
    write();
    write();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(log, boxes);
    EXPECT_TRUE(boxes[0].startsWith("Settings cannot be saved (Failed to set data for 'x'")) << boxes[0].toStdString();
}

// No regular file in the settings file's place (a named pipe, a device, a
// socket, a folder) or one over the size limit: the client starts at once.
// Without a file it can read it runs with its defaults and says once that
// settings cannot be saved; a file over the limit gives what its start
// holds and is kept whole as the backup before it is written.
class SettingsFileInTheWayTest : public ClientTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        QElapsedTimer clock;
        clock.start();
        ClientTest::SetUp();
        startMs = clock.elapsed();
    }
    void SetUpSettings() override {
        const QString path = Registry::settingsFilePath();
        const QList<BadPlacement> placements = bad.placements(platform::FileKind::Settings, settingsBytes());
        ASSERT_LT(GetParam(), placements.size());
        placement = placements[GetParam()].name;
        oversized = placements[GetParam()].oversized;
        placements[GetParam()].put(path);
        opens = std::make_unique<FileOpens>(path);
    }

    BadFiles bad;
    std::string placement;
    bool oversized = false;
    qint64 startMs = 0;
    std::unique_ptr<FileOpens> opens; // of the settings file, from the start on
};

TEST_P(SettingsFileInTheWayTest, StartsAtOnceWithWhatCanBeRead) {
    SCOPED_TRACE(placement);
    // A pipe or device read as the file would hold the start for good; a
    // file over the limit is read up to the limit, as a good file of that
    // size is.
    EXPECT_LT(startMs, vistrel::test::HangMs);
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(model()->EvaluateCommand("Label 1 Text running"), 0);
    EXPECT_EQ(caption(1), "running");
    const auto unsaved = [&] {
        int count = 0;
        for (const RecordedMessage& m : recorder->messages)
            count += m.text.startsWith("Settings cannot be saved") ? 1 : 0;
        return count;
    };
    const QString path = Registry::settingsFilePath();
    if (oversized) {
        // The values at the file's start; the file is never written (it
        // would be cut), and the operator hears so once.
        EXPECT_EQ(window()->size(), QSize(320, 180));
        EXPECT_TRUE(sendAndWait("Label 2 Text over", 2, "over"));
        control->FormClose(control.get());
        EXPECT_EQ(unsaved(), 1);
        EXPECT_EQ(memo().filter("larger than").size(), 1) << memo().join('\n').toStdString();
        EXPECT_EQ(QFileInfo(path).size(), platform::FileSizeLimit::Settings + 1);
        EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    } else {
        // Not even opened (a pipe would block the open).
        EXPECT_EQ(opens->count(), 0);
        EXPECT_EQ(unsaved(), 1);
        EXPECT_EQ(memo().filter("Settings cannot be saved").size(), 1) << memo().join('\n').toStdString();
        EXPECT_NE(window()->size(), QSize(320, 180)); // the defaults
        EXPECT_FALSE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()); // left as it was
        control->FormClose(control.get());
        EXPECT_EQ(unsaved(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, SettingsFileInTheWayTest, ::testing::Range(0, BadFiles::PlacementCount));
