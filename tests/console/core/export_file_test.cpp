// Export files: the bytes written, the replacement through a temporary
// file, and what happens when a file cannot be written.
#include "console/core/export_file.h"
#include "qstring_print.h"
#include "tests/support/read_only_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vistrel::console;

namespace {

QByteArray read(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as "<absent>", which no expected content equals, so
    // absence fails the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

} // namespace

TEST(ExportFile, ValueAndLineBreakInWindows1252) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/time.txt";
    struct Case {
        QString value;
        QByteArray bytes;
    };
    // Each case overwrites the same file and expects an empty error string; an empty value still
    // writes the line break.
    const std::vector<Case> cases = {
        {"12:05", "12:05\r\n"},
        {"", "\r\n"},
        {QString::fromUtf8("Müller €"), "M\xFCller \x80\r\n"},
        // A character Windows-1252 lacks: UTF-8 with a byte-order mark.
        {QString::fromUtf8("Ω"), "\xEF\xBB\xBF\xCE\xA9\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeExportFile(path, c.value), "") << c.value.toStdString();
        EXPECT_EQ(read(path), c.bytes) << c.value.toStdString();
    }
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"time.txt"});
}

TEST(ExportFile, RelativeNamesLinksAndPermissions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    // The relative name resolves against the current folder, which is restored before asserting so
    // later tests are unaffected.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(writeExportFile("score.txt", "3"), "");
    QDir::setCurrent(before);
    EXPECT_EQ(read(dir.path() + "/score.txt"), "3\r\n");

    // A link keeps pointing at the file, which gets the value.
    ASSERT_TRUE(QFile::link(dir.path() + "/score.txt", dir.path() + "/link.txt"));
    // The write goes through the link to its target, and the link itself is not replaced by a
    // plain file.
    EXPECT_EQ(writeExportFile(dir.path() + "/link.txt", "4"), "");
    EXPECT_TRUE(QFileInfo(dir.path() + "/link.txt").isSymLink());
    EXPECT_EQ(read(dir.path() + "/score.txt"), "4\r\n");

    // The file keeps its permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path() + "/score.txt").constData(), 0640), 0);
    EXPECT_EQ(writeExportFile(dir.path() + "/score.txt", "5"), "");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.path() + "/score.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ExportFile, FailuresLeaveEverythingAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each failure returns a non-empty error: a missing folder, an empty name, a plain file used
    // as a folder, and a folder as the target, which must stay a folder.
    EXPECT_NE(writeExportFile(dir.path() + "/missing/x.txt", "1"), "");
    EXPECT_NE(writeExportFile("", "1"), "");
    QFile plain(dir.path() + "/file");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_NE(writeExportFile(dir.path() + "/file/x.txt", "1"), "");
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/folder.txt"));
    EXPECT_NE(writeExportFile(dir.path() + "/folder.txt", "1"), "");
    EXPECT_TRUE(QFileInfo(dir.path() + "/folder.txt").isDir());

    const QString locked = dir.path() + "/locked.txt";
    EXPECT_EQ(writeExportFile(locked, "old"), "");
    vistrel::test::ReadOnlyFile readOnly(locked);
    // Checked only when the helper could make the file read-only; the old content must stay.
    if (readOnly.done()) {
        EXPECT_NE(writeExportFile(locked, "new"), "");
        EXPECT_EQ(read(locked), "old\r\n");
    }
    // Listing the folder again shows that the failures left no temporary files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"file", "locked.txt"}));

    // A folder nobody may write to.
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/closed"));
    // x.txt is written while the folder can still be written to.
    EXPECT_EQ(writeExportFile(dir.path() + "/closed/x.txt", "1"), "");
    vistrel::test::ReadOnlyFile closed(dir.path() + "/closed");
    // Once the folder is closed, neither replacing x.txt nor creating y.txt works, x.txt keeps
    // "1", and no temporary is left.
    if (closed.done()) {
        EXPECT_NE(writeExportFile(dir.path() + "/closed/x.txt", "2"), "");
        EXPECT_NE(writeExportFile(dir.path() + "/closed/y.txt", "2"), "");
        EXPECT_EQ(read(dir.path() + "/closed/x.txt"), "1\r\n");
        EXPECT_EQ(QDir(dir.path() + "/closed").entryList(QDir::Files | QDir::Hidden), QStringList{"x.txt"});
    }
}

TEST(ExportFile, TheWriterReportsOnceAndKeepsThePairPending) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The writer reports failures through the debug callbacks and keeps a pending flag for each
    // export item.
    ExportWriter writer;
    bool shown = true;
    QStringList lines;
    writer.debugShown = [&] { return shown; };
    writer.addDebugLine = [&](const QString& line) { lines << line; };
    const QString bad = dir.path() + "/missing/p.txt";
    EXPECT_FALSE(writer.write(ExportItem::Period, bad, "2"));
    EXPECT_TRUE(writer.pending(ExportItem::Period));
    EXPECT_FALSE(writer.pending(ExportItem::Time));
    // The same item failing again on the same path adds no second line.
    EXPECT_FALSE(writer.write(ExportItem::Period, bad, "3"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Export failed: " + bad + ": "));
    // Another file fails anew: reported.
    EXPECT_FALSE(writer.write(ExportItem::Period, bad + "x", "3"));
    EXPECT_EQ(lines.size(), 2);
    // A success on another path clears the pending flag.
    EXPECT_TRUE(writer.write(ExportItem::Period, dir.path() + "/p.txt", "3"));
    EXPECT_FALSE(writer.pending(ExportItem::Period));
    // While the Debug tab is hidden nothing is written to it.
    shown = false;
    // With the Debug tab hidden, the failure is still marked pending.
    EXPECT_FALSE(writer.write(ExportItem::Time, bad, "1"));
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(writer.pending(ExportItem::Time));
}
