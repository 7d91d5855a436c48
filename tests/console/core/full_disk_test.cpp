// Every file the programs write, written to a full disk: the write is
// reported through the writer's own error path, the old file keeps its
// bytes and no temporary file is left beside it.
#include "common/language_file.h"
#include "console/core/export_file.h"
#include "console/core/insert_picture.h"
#include "console/core/project_file.h"
#include "console/core/project_loading.h"
#include "console/core/roster_file.h"
#include "platform/file_replace.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "qstring_print.h"
#include "tests/support/full_disk.h"
#include "tests/support/read_only_file.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace vistrel;
using vistrel::test::FullDisk;
using vistrel::test::fileContents;

namespace {

// Dialogs return no path and each message box is recorded and answered No, so a failed roster save
// ends after one try.
class SilentRosterHost : public console::RosterFileHost {
public:
    QStringList boxes;
    QString saveDialog(const QString&) override { return {}; }
    QString openDialog(const QString&) override { return {}; }
    int showMessageBox(const QString& text, const QString&, unsigned) override {
        boxes << text;
        return platform::IdNo; // no second try
    }
};

// Throws what the writer raises; returns the text of a failure it returns.
using Writer = std::function<QString(const QString& path)>;

// Fits a writer that throws into the Writer shape: the exception's text, or empty when nothing was
// thrown, so a non-empty result means a reported failure.
QString raised(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// name labels the trace, file is the name created inside the full disk, and write returns the
// failure text.
struct WriterCase {
    const char* name;
    const char* file;
    Writer write;
};

// Larger than any write buffer: written in more than one piece.
QString longText() {
    // 65536 characters; written as UTF-16 with a BOM they take more than 128 KiB.
    return QString(64 * 1024, u'x');
}

const std::vector<WriterCase>& writers() {
    // Built once; each case either wraps a throwing call in raised or turns a returned result into
    // text.
    static const std::vector<WriterCase> cases = {
        {"text file", "a.txt",
         [](const QString& p) {
             return raised([&] { platform::writeTextFile(p, "new text", platform::TextEncoding::Ansi); });
         }},
        {"large text file", "big.txt",
         [](const QString& p) {
             return raised([&] { platform::writeTextFile(p, longText(), platform::TextEncoding::Utf16Bom); });
         }},
        {"script lines", "script.txt",
         [](const QString& p) {
             return raised([&] { platform::writeLines(p, {"Label 1 Text a"}, platform::TextEncoding::Utf16Bom); });
         }},
        {"language file", "English.lng",
         [](const QString& p) { return raised([&] { common::writeLanguageFile(p, {"[Form1]", "Caption=X"}); }); }},
        {"project", "p.dcp",
         [](const QString& p) {
             console::ProjectState project;
             project.ProjectLines = {"Design 0 FileName a.txt"};
             return raised([&] { console::SaveProjectFile(project, p); });
         }},
        {"roster", "Teams.ply",
         [](const QString& p) {
             console::DesignBindings bindings;
             console::Roster roster{bindings, [](const QString&) {}};
             roster.setText(console::RosterField::teamName(console::Team::Home), "Home");
             QString error;
             // A false result becomes "failed: " plus the error, so it is non-empty even when the
             // error text is empty.
             return console::writeRosterFile(p, roster, &error) ? QString() : QStringLiteral("failed: ") + error;
         }},
        {"export value", "score.txt", [](const QString& p) { return console::writeExportFile(p, "12"); }},
        {"inserted picture", "pic.png",
         [](const QString& p) { return console::copyReplacing(p + QStringLiteral(".src"), p); }},
        {"unsynced replace", "value.txt",
         [](const QString& p) {
             platform::ReplaceOptions options;
             // The replace must fail and keep the old file with syncing turned off as well.
             options.sync = false;
             return platform::replaceFile(p, "new", options);
         }},
    };
    return cases;
}

TEST(FullDisk, EveryWriterReportsAndKeepsTheOldFile) {
    // Each case gets its own FullDisk, so what one case filled or left does not reach the next.
    for (const WriterCase& c : writers()) {
        SCOPED_TRACE(c.name);
        FullDisk disk;
        const QString path = disk.path(QString::fromLatin1(c.file));
        const QByteArray old = "old contents\r\n";
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // The inserted picture's source, written while there is room.
        {
            QFile source(path + QStringLiteral(".src"));
            ASSERT_TRUE(source.open(QIODevice::WriteOnly));
            source.write(QByteArray(8 * 1024, 'p'));
        }
        // Taken before the fill: the later comparison also needs the old file and the .src file to
        // remain, and nothing new to appear.
        const QStringList before = disk.entries();
        disk.fill();
        const QString failure = c.write(path);
        disk.release();
        EXPECT_FALSE(failure.isEmpty()) << "a write to a full disk went unreported";
        EXPECT_EQ(fileContents(path), old);
        EXPECT_EQ(disk.entries(), before) << "a temporary file was left behind";
    }
}

TEST(FullDisk, ANewFileIsNotLeftEmpty) {
    // A first save to a full disk throws FileError and leaves no file at all, neither an empty
    // new.dcp nor a temporary one.
    FullDisk disk;
    const QString path = disk.path(QStringLiteral("new.dcp"));
    disk.fill();
    console::ProjectState project;
    project.ProjectLines = {"Design 0 FileName a.txt"};
    EXPECT_THROW(console::SaveProjectFile(project, path), platform::FileError);
    disk.release();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(disk.entries().isEmpty()) << disk.entries().join(' ').toStdString();
}

// A folder that takes no new files: the file is rewritten in place, and on
// a full disk its old contents are put back.
TEST(FullDisk, AFileInAClosedFolderIsRewrittenInPlaceOrKeptWhole) {
    FullDisk disk;
    // Skipped where the disk is no file system of its own, and below where the folder cannot be
    // closed.
    if (!disk.real())
        GTEST_SKIP() << "needs a file system of its own";
    ASSERT_TRUE(QDir().mkpath(disk.path(QStringLiteral("closed"))));
    const QString path = disk.path(QStringLiteral("closed/a.txt"));
    platform::writeTextFile(path, "old", platform::TextEncoding::Ansi);
    vistrel::test::ReadOnlyFile closed(QFileInfo(path).absolutePath());
    if (!closed.done())
        GTEST_SKIP() << "the folder cannot be closed here";
    // The folder takes no new file, yet the write succeeds, so it went into the existing file.
    platform::writeTextFile(path, "new", platform::TextEncoding::Ansi);
    EXPECT_EQ(fileContents(path), "new");
    disk.fill();
    // The long text cannot fit; the throw leaves "new" in place, and the listing, hidden files
    // included, shows only a.txt.
    EXPECT_THROW(platform::writeTextFile(path, longText(), platform::TextEncoding::Utf16Bom), platform::FileError);
    disk.release();
    EXPECT_EQ(fileContents(path), "new");
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

TEST(FullDisk, RosterSaveAsksToTryAgain) {
    FullDisk disk;
    const QString path = disk.path(QStringLiteral("Teams.ply"));
    console::DesignBindings bindings;
    console::Roster roster{bindings, [](const QString&) {}};
    SilentRosterHost host;
    console::RosterFiles files{roster, host};
    roster.setText(console::RosterField::teamName(console::Team::Home), "Before");
    files.SaveDataFileName = path;
    // The first save happens while there is room, and its bytes are the reference for the failed
    // one.
    ASSERT_TRUE(files.SaveDataClick(console::RosterFiles::Sender::Other));
    const QByteArray saved = fileContents(path);

    roster.setText(console::RosterField::teamName(console::Team::Home), "After");
    roster.DataChanged = true;
    disk.fill();
    // With the disk full the save returns false, and DataChanged stays true so the change is not
    // taken as saved.
    EXPECT_FALSE(files.SaveDataClick(console::RosterFiles::Sender::Other));
    disk.release();
    // The failure box, then the question whether to try again (answered No).
    EXPECT_EQ(host.boxes.size(), 2) << host.boxes.join(" | ").toStdString();
    EXPECT_TRUE(roster.DataChanged);
    EXPECT_EQ(fileContents(path), saved);
}

TEST(FullDisk, SettingsStoreReportsAndKeepsTheFile) {
    FullDisk disk;
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    // Settings go to a config folder inside the full disk; the key is written first, while there
    // is room, so the file and its old bytes exist.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path(QStringLiteral("config"))));
    const QString key = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Test");
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, key, "Kept", "yes");
    const QString file = platform::Registry::settingsFilePath();
    const QByteArray old = fileContents(file);
    disk.fill();
    QString failure;
    // The previous handler is kept and put back right after the write, so the capture lasts only
    // for this write.
    const auto previous = platform::Registry::setSaveFailureHandler([&](const QString& text) { failure = text; });
    // A value of 8192 characters cannot fit on the full disk.
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, key, "New", QString(8192, u'n'));
    platform::Registry::setSaveFailureHandler(previous);
    disk.release();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(fileContents(file), old);
    // The value written before the fill is still read back.
    EXPECT_EQ(platform::Registry::readString(platform::RegistryRoot::CurrentUser, key, "Kept"), QStringLiteral("yes"));
    const QStringList left = QDir(QFileInfo(file).absolutePath()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    // The earlier settings location is restored for the tests that follow.
    qputenv("XDG_CONFIG_HOME", home);
}

} // namespace
