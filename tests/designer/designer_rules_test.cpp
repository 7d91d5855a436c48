// The editor's start-up and shutdown rules without a window, and the About
// dialog's mail link.
#include "designer/about_dialog.h"
#include "designer/startup_rules.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

TEST(EditorWorkDirectory, EmptyMissingAndExistingFolders) {
    const QString root = vistrel::test::testRoot() + "/rules";
    ASSERT_TRUE(QDir().mkpath(root + "/start") && QDir().mkpath(root + "/named"));
    const QString common = root + "/common";
    struct Case {
        QString stored;
        QString expected;
    } cases[] = {
        {"", root + "/start/"},                   // empty: the start folder
        {root + "/named", root + "/named/"},      // separator appended
        {root + "/named/", root + "/named/"},     // kept
        {root + "\\named", root + "/named/"},     // written on Windows
        {root + "/nope", common + "/Vistrel/"},   // missing: the default
        {"relative/nowhere", common + "/Vistrel/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startupWorkDir(c.stored, root + "/start", common), c.expected) << c.stored.toStdString();
    EXPECT_EQ(startupWorkDir("", "", common), common + "/Vistrel/");
}

TEST(EditorWorkDirectory, AfterTheCommandAMissingFolderIsKeptAndMadeOneLevel) {
    const QString root = vistrel::test::testRoot() + "/changed";
    ASSERT_TRUE(QDir().mkpath(root + "/start") && QDir().mkpath(root + "/named"));
    const QString common = root + "/common";
    struct Case {
        QString stored, current;
        QString expected;
        bool made;
    } cases[] = {
        {"", root + "/start", root + "/start/", true},      // empty: the current folder
        {"", "", common + "/Vistrel/", false},              // no current folder: the default, not made here
        {root + "/named", "", root + "/named/", true},      // separator appended
        {root + "\\new", "", root + "/new/", true},        // missing with its parent: made
        {root + "/a/b", "", root + "/a/b/", false},         // two levels: not made, not replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const WorkDirSetUp setUp = changedWorkDir(c.stored, c.current, common);
        EXPECT_EQ(setUp.workDir, c.expected);
        EXPECT_EQ(setUp.made, c.made);
        EXPECT_EQ(QDir(c.expected).exists(), c.made);
    }
    EXPECT_FALSE(QDir(root + "/a").exists());
}

TEST(EditorWindowPlacement, KeptOnTheDesktop) {
    const QRect desktop(-1280, 0, 3200, 1080); // two screens, the left one at -1280
    struct Case {
        int left, top;
        QPoint expected;
    } cases[] = {
        {100, 100, {100, 100}},
        {100, 5000, {100, 0}},         // far below
        {100, 1080 - 19, {100, 0}},    // less than 20 pixels on the desktop
        {100, 1080 - 20, {100, 1060}}, // just enough
        {100, -1, {100, 0}},           // above
        {-3000, 100, {-1280, 100}},    // left of the left screen
        {-1280, 100, {-1280, 100}},
        {1920 - 19, 100, {-1280, 100}},
        {1920 - 20, 100, {1900, 100}},
        {INT_MAX, INT_MAX, {-1280, 0}}, // no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepOnDesktop(c.left, c.top, desktop), c.expected) << c.left << "," << c.top;
}

TEST(EditorCommandLine, RelativeNamesAreInTheWorkDirectory) {
    struct Case {
        QString argument, expected;
    } cases[] = {
        {"designs\\a.txt", "/w/designs/a.txt"},
        {"designs/a.txt", "/w/designs/a.txt"},
        {"a.txt", "/w/a.txt"},
        {"../b.txt", "/b.txt"},
        {"/abs/c.txt", "/abs/c.txt"},
        {"D:\\W\\d.txt", "D:/W/d.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandLineDesignPath(c.argument, "/w/"), c.expected) << c.argument.toStdString();
}

TEST(EditorCloseQuestion, AnswersAndSaveResults) {
    struct Case {
        bool saved;
        int answer;
        bool saveSucceeds;
        bool closes;
        int asked, saves;
    } cases[] = {
        {true, 2, false, true, 0, 0},  // saved: no question
        {false, 2, true, false, 1, 0}, // Cancel
        {false, 7, false, true, 1, 0}, // No: closes without saving
        {false, 6, true, true, 1, 1},  // Yes, saved
        {false, 6, false, false, 1, 1}, // Yes, but the save was cancelled or failed
        {false, 1, true, false, 1, 0}, // any other id keeps it open
    };
    for (const Case& c : cases) {
        int asked = 0, saves = 0;
        const bool closes = closeGoesAhead(
            c.saved, [&] { return ++asked, c.answer; }, [&] { return ++saves, c.saveSucceeds; });
        EXPECT_EQ(closes, c.closes) << "answer " << c.answer << " save " << c.saveSucceeds;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(saves, c.saves);
    }
}

TEST(AboutLinks, BugReportLinkIsUnescaped) {
    EXPECT_EQ(bugReportLink("bugs@example.org", "Vistrel Designer V1.2", {6, 1, ""}),
              "mailto:bugs@example.org?subject=Bug report Vistrel Designer V1.2&body=I use Operating System: V6.1 ");
    EXPECT_EQ(bugReportLink("b@x", "Designer V1.2", {10, 0, "Service Pack 2"}),
              "mailto:b@x?subject=Bug report Designer V1.2&body=I use Operating System: V10.0 Service Pack 2");
}

TEST(AboutLinks, OsVersionFromTheKernelVersionText) {
    struct Case {
        QString text;
        int major, minor;
    } cases[] = {{"6.1.0-18-amd64", 6, 1}, {"5.15", 5, 15}, {"7", 7, 0}, {"", 0, 0}, {"unknown", 0, 0}};
    for (const Case& c : cases) {
        const OsVersion v = parseOsVersion(c.text);
        EXPECT_EQ(v.major, c.major) << c.text.toStdString();
        EXPECT_EQ(v.minor, c.minor) << c.text.toStdString();
        EXPECT_TRUE(v.servicePack.isEmpty());
    }
}

} // namespace
} // namespace vistrel::designer
