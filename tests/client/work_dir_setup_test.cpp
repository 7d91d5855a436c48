// Start-up and change rules of the work directory, with their fall-backs.
#include "client/work_dir_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::client;

namespace {
struct Folders {
    QTemporaryDir tmp;
    QString root() const { return tmp.path(); }
    QString common() const { return tmp.path() + "/common"; }
    QString start() const { return tmp.path() + "/start/"; }
    Folders() {
        QDir().mkpath(common());
        QDir().mkpath(start());
    }
};
} // namespace

TEST(StartupWorkDir, StoredStartAndCommonFolders) {
    Folders f;
    // Empty stored value: the start folder.
    WorkDirResult r = startupWorkDir("", f.start(), f.common());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, f.start());

    // A stored folder that is missing is created (one level) and gets '/'.
    r = startupWorkDir(f.root() + "/designs", f.start(), f.common());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, f.root() + "/designs/");
    EXPECT_TRUE(QFileInfo(f.root() + "/designs").isDir());

    // Stored with backslashes (written on Windows): separators become '/'.
    r = startupWorkDir(f.root() + "\\designs\\", f.start(), f.common());
    EXPECT_EQ(r.workDir, f.root() + "/designs/");

    // Nothing stored and no start folder: the common-files folder + "/Vistrel/".
    r = startupWorkDir("", "", f.common());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, f.common() + "/Vistrel/");
}

TEST(StartupWorkDir, FolderThatCannotBeCreatedFallsBackToAUsableOne) {
    Folders f;
    // Two missing levels: only one is created, so this fails.
    const QString deep = f.root() + "/a/b";
    WorkDirResult r = startupWorkDir(deep, f.start(), f.common());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.wanted, deep + "/");
    EXPECT_EQ(r.workDir, f.common() + "/Vistrel/");
    EXPECT_TRUE(QFileInfo(r.workDir).isDir());

    // No common-files folder either: the start folder.
    r = startupWorkDir(deep, f.start(), "");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.workDir, f.start());

    // A path below a file cannot be a folder.
    QFile file(f.root() + "/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    r = startupWorkDir(f.root() + "/plain/x", f.start(), f.common());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo(r.workDir).isDir());
}

TEST(ChangedWorkDir, ClientAndAllApplications) {
    Folders f;
    const QString old = f.start();
    const QString missing = f.root() + "/new";

    // Client: a typed folder that does not exist switches to common + "/Vistrel/".
    WorkDirResult r = changedWorkDir(WorkDirChoice::Client, missing, old, f.common(), old);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, f.common() + "/Vistrel/");
    EXPECT_FALSE(QFileInfo(missing).exists());

    // All applications: the typed folder is created.
    r = changedWorkDir(WorkDirChoice::AllApplications, missing, old, f.common(), old);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, missing + "/");
    EXPECT_TRUE(QFileInfo(missing).isDir());

    // Client with an existing folder.
    r = changedWorkDir(WorkDirChoice::Client, missing, old, f.common(), old);
    EXPECT_EQ(r.workDir, missing + "/");

    // Empty text: the current folder.
    r = changedWorkDir(WorkDirChoice::Client, "", f.root(), f.common(), old);
    EXPECT_EQ(r.workDir, f.root() + "/");
    r = changedWorkDir(WorkDirChoice::AllApplications, "", "", f.common(), old);
    EXPECT_EQ(r.workDir, f.common() + "/Vistrel/");
}

TEST(ChangedWorkDir, FailureKeepsTheOldFolder) {
    Folders f;
    const QString old = f.start();
    const WorkDirResult r = changedWorkDir(WorkDirChoice::AllApplications, f.root() + "/x/y", old, f.common(), old);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.workDir, old);
    EXPECT_EQ(r.wanted, f.root() + "/x/y/");

    // Client whose fall-back cannot be created either (the common-files
    // folder would lie below a plain file).
    QFile file(f.root() + "/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const WorkDirResult r2 = changedWorkDir(WorkDirChoice::Client, f.root() + "/x/y", old, f.root() + "/plain/c", old);
    EXPECT_FALSE(r2.ok);
    EXPECT_EQ(r2.workDir, old);
}

// A fresh account has no common-files folder yet: the default work directory
// is made with its parents, a named one still one level deep only.
TEST(WorkDir, TheDefaultIsMadeWithTheParentsItLacks) {
    Folders f;
    const QString fresh = f.root() + "/home/.local/share";
    WorkDirResult r = startupWorkDir("", "", fresh);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, fresh + "/Vistrel/");
    EXPECT_TRUE(QFileInfo(r.workDir).isDir());

    const QString fresh2 = f.root() + "/home2/share";
    r = changedWorkDir(WorkDirChoice::Client, f.root() + "/nowhere", f.start(), fresh2, f.start());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.workDir, fresh2 + "/Vistrel/");

    r = startupWorkDir(f.root() + "/a/b", f.start(), f.root() + "/home3");
    EXPECT_FALSE(r.ok) << "a named folder with a missing parent";
    EXPECT_EQ(r.workDir, f.root() + "/home3/Vistrel/");
    EXPECT_FALSE(QFileInfo(f.root() + "/a").exists());
}
