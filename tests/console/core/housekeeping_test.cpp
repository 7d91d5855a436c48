// Housekeeping: the work directory of one or all programs, the bug-report
// mail and the web page through the desktop's URL handler, and the update
// check with its Linux stand-ins.
#include "common/qetools_constants.h"
#include "console/core/housekeeping.h"
#include "console/core/work_directory.h"
#include "qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace vistrel::console;

namespace {

class DirHost : public WorkDirHost {
public:
    // The key and the value name are joined with a bar, so value() can look a key up by its text
    // alone.
    std::map<QString, QString> written; // "key|name"
    QStringList messages;
    // Default common-files folder; the empty-text case shows that the default work directory is
    // built under it.
    QString common = "/common";
    void writeString(const QString& key, const QString& name, const QString& value) override {
        written[key + "|" + name] = value;
    }
    QString commonFilesDir() override { return common; }
    void showMessage(const QString& text) override { messages << text; }
    QString value(const char* key) const {
        const auto it = written.find(QString::fromLatin1(key) + "|Work Directory");
        return it == written.end() ? "<none>" : it->second;
    }
};

} // namespace

// consoleWorkDir(text, common, base) cleans the path and ends it with one slash. Empty text falls
// back to common + "/Vistrel/", and relative text is put after base, for example "work" under
// "/base/now/" gives "/base/now/work/".
TEST(WorkDirectory, ConsoleFolderFromTheTypedText) {
    EXPECT_EQ(consoleWorkDir("/srv/wd", "/c", "/base"), "/srv/wd/");
    EXPECT_EQ(consoleWorkDir("/srv//wd/", "/c", "/base"), "/srv/wd/");
    EXPECT_EQ(consoleWorkDir("", "/c", "/base"), "/c/Vistrel/");
    EXPECT_EQ(consoleWorkDir("work", "/c", "/base/now/"), "/base/now/work/");
    // absoluteFolderText only prefixes the base: ".." stays unresolved, empty text stays empty and
    // an absolute path is returned unchanged.
    EXPECT_EQ(absoluteFolderText("../w", "/base/now/"), "/base/now/../w");
    EXPECT_EQ(absoluteFolderText("", "/base"), "");
    EXPECT_EQ(absoluteFolderText("/abs", "/base"), "/abs");
}

TEST(WorkDirectory, OneProgramOrAll) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString t = tmp.path();
    {
        DirHost host;
        // The third argument is the work directory currently shown, which relative text counts
        // from.
        const WorkDirChange c = SetWorkDir(WorkDirTarget::Console, t + "/wd", t + "/old/", host);
        EXPECT_TRUE(c.consoleChanged);
        EXPECT_TRUE(c.folderReady);
        EXPECT_EQ(c.WorkDir, t + "/wd/");
        EXPECT_TRUE(QFileInfo(t + "/wd").isDir());
        // The console key is stored without the trailing slash that WorkDir carries, and the two
        // other programs' keys stay unwritten for a console-only change.
        EXPECT_EQ(host.value(ConsoleFilesKey), t + "/wd");
        EXPECT_EQ(host.value(DesignerFilesKey), "<none>");
        EXPECT_EQ(host.value(ClientFilesKey), "<none>");
    }
    {
        // A relative text counts from the work directory shown.
        DirHost host;
        const WorkDirChange c = SetWorkDir(WorkDirTarget::Console, "sub", t + "/wd/", host);
        EXPECT_EQ(c.WorkDir, t + "/wd/sub/");
        EXPECT_EQ(host.value(ConsoleFilesKey), t + "/wd/sub");
        EXPECT_TRUE(QFileInfo(t + "/wd/sub").isDir());
    }
    {
        DirHost host;
        // Changing all programs stores the console key without a trailing slash but the designer
        // and client keys with one.
        const WorkDirChange c = SetWorkDir(WorkDirTarget::AllPrograms, t + "/wd2", t + "/wd/", host);
        EXPECT_EQ(host.value(ConsoleFilesKey), t + "/wd2");
        EXPECT_EQ(host.value(DesignerFilesKey), t + "/wd2/");
        EXPECT_EQ(host.value(ClientFilesKey), t + "/wd2/");
        EXPECT_TRUE(c.folderReady);
    }
    {
        // Only one level is created; a folder that cannot be made is reported.
        DirHost host;
        // "missing" does not exist, so a one-level create fails. consoleChanged is still set and
        // the console key is still written, but folderReady is false and the other two keys are
        // skipped.
        const WorkDirChange c = SetWorkDir(WorkDirTarget::AllPrograms, t + "/missing/wd3", t + "/wd/", host);
        EXPECT_TRUE(c.consoleChanged);
        EXPECT_FALSE(c.folderReady);
        EXPECT_EQ(c.WorkDir, t + "/missing/wd3/");
        // The message has no space after the colon and carries the slash-ended path.
        EXPECT_EQ(host.messages, QStringList{"Could not open:" + t + "/missing/wd3/"});
        EXPECT_EQ(host.value(ConsoleFilesKey), t + "/missing/wd3");
        EXPECT_EQ(host.value(DesignerFilesKey), "<none>");
        EXPECT_EQ(host.value(ClientFilesKey), "<none>");
    }
    {
        // The default folder is made with the parents it lacks (a fresh
        // account has no common-files folder yet).
        DirHost host;
        // A common-files folder that does not exist yet, two levels deep, to show that the default
        // folder is made with all its parents.
        host.common = t + "/fresh/common";
        const WorkDirChange c = SetWorkDir(WorkDirTarget::Console, "", t + "/wd/", host);
        EXPECT_TRUE(c.folderReady);
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(c.WorkDir, t + "/fresh/common/Vistrel/");
        EXPECT_TRUE(QFileInfo(t + "/fresh/common/Vistrel").isDir());
        // For the default folder the stored console value is the empty text as typed, not the
        // resolved path.
        EXPECT_EQ(host.value(ConsoleFilesKey), "");
    }
    {
        DirHost host;
        // Designer and client changes resolve relative text against the shown directory but
        // neither report a console change nor create the folder.
        const WorkDirChange d = SetWorkDir(WorkDirTarget::Designer, "designs", t + "/wd/", host);
        const WorkDirChange c = SetWorkDir(WorkDirTarget::Client, "/srv/client", t + "/wd/", host);
        EXPECT_FALSE(d.consoleChanged);
        EXPECT_FALSE(c.consoleChanged);
        EXPECT_EQ(host.value(DesignerFilesKey), t + "/wd/designs");
        EXPECT_EQ(host.value(ClientFilesKey), "/srv/client");
        EXPECT_EQ(host.value(ConsoleFilesKey), "<none>");
        // Proves that no folder was made for the designer target.
        EXPECT_FALSE(QFileInfo(t + "/wd/designs").exists());
    }
}

// The plain WorkDirHost base writes into the TRegTools store, so the values are read back there.
// The default "x" would show through if a key were missing.
TEST(WorkDirectory, TheSettingsStoreByDefault) {
    QTemporaryDir tmp;
    WorkDirHost host;
    SetWorkDir(WorkDirTarget::AllPrograms, tmp.path() + "/all", tmp.path(), host);
    EXPECT_EQ(TRegTools().ReadString(ClientFilesKey, "Work Directory", "x"), tmp.path() + "/all/");
    EXPECT_EQ(TRegTools().ReadString(ConsoleFilesKey, "Work Directory", "x"), tmp.path() + "/all");
}

TEST(BugReport, SubjectAndBodyArriveAsWritten) {
    BugReportTexts texts;
    // The caption holds '&', '#', '+', '?' and a non-ASCII letter, characters that would break a
    // mailto query if they were left unencoded.
    const QString caption = QString::fromUtf8("Vistrel Varudaruro Console V2.2 & Co #1 +ü?");
    const QUrl url = bugReportUrl("bugs@example.org", caption, texts, "Debian 12 64 Bit");
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "bugs@example.org");
    const QUrlQuery query(url);
    // The subject is "Bugreport " followed by the caption unchanged once fully decoded.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Bugreport " + caption);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "I use Operating System:Debian 12 64 Bit     Used Cable Number:     Used device:     Used program:");
    // Exactly two items means the '&' in the caption did not split the query.
    EXPECT_EQ(query.queryItems().size(), 2);
    const QByteArray encoded = url.toEncoded();
    // With no raw space or '#' in the encoded URL, the caption's '#' cannot start a fragment.
    EXPECT_FALSE(encoded.contains(' '));
    EXPECT_FALSE(encoded.contains('#'));
}

namespace {

class Host : public HousekeepingHost {
public:
    QList<QUrl> opened;
    // Result returned by openUrl, so a test can make the web page fail to open.
    bool opens = true;
    QStringList calls;
    QString windows;
    // Values read by the Versioned subclass in the updater test.
    double version = 0;
    int exitStatus = 0;

    bool openUrl(const QUrl& url) override {
        opened << url;
        return opens;
    }
    void setBusyCursor(bool busy) override { calls << QStringLiteral("busy %1").arg(busy); }
    // Logged as "box caption flags: text" so the flag value can be compared exactly.
    int showMessageBox(const QString& text, const QString& caption, unsigned flags) override {
        calls << QStringLiteral("box %1 %2: %3").arg(caption).arg(flags).arg(text);
        return 1;
    }
    void showMessage(const QString& text) override { calls << "message " + text; }
    int runProcess(const QString& command, const QString& folder) override {
        calls << "run " + command + " in " + folder;
        return exitStatus;
    }
    // The updater is expected in the parent of this program's folder, and its ProductId is taken
    // from this file name.
    QString programPath() override { return "/opt/vistrel/bin/VXQMultisport"; }
    QString versionText() override { return "2.2.9.2"; }
};

// The default stand-ins, with only the process start recorded.
class LinuxHost : public HousekeepingHost {
public:
    // Only messages and process starts are overridden, so runtimeAvailable and the other calls
    // keep the base defaults.
    QStringList calls;
    void showMessage(const QString& text) override { calls << "message " + text; }
    int runProcess(const QString& command, const QString&) override {
        calls << "run " + command;
        return 0;
    }
};

} // namespace

TEST(Housekeeping, BugReportAndWebPageGoToTheUrlHandler) {
    Host host;
    Housekeeping h(host);
    // The bug report adds no busy-cursor calls; the only busy entries in calls come from
    // Image1Click.
    h.BugreportsLClick("Console V1");
    ASSERT_EQ(host.opened.size(), 1);
    EXPECT_EQ(host.opened[0].scheme(), "mailto");
    EXPECT_EQ(QUrlQuery(host.opened[0]).queryItemValue("subject", QUrl::FullyDecoded), "Bugreport Console V1");
    // The web page open is wrapped in busy 1 and busy 0.
    h.Image1Click();
    EXPECT_EQ(host.opened[1], QUrl(QString::fromLatin1(maker::WebPage)));
    EXPECT_EQ(host.calls, (QStringList{"busy 1", "busy 0"}));
    host.opens = false;
    host.calls.clear();
    // On a failed open, the box with caption "Web page" and flags 16 appears before the busy
    // cursor is reset.
    h.Image1Click();
    EXPECT_EQ(host.calls, (QStringList{"busy 1", "box Web page 16: Could not open " + QString::fromLatin1(maker::WebPage),
                                       "busy 0"}));
}

// With the default runtime check, the button click gives the install message, while the start-up
// check stays silent and starts nothing.
TEST(Housekeeping, OnLinuxTheUpdaterNeverStarts) {
    LinuxHost host;
    Housekeeping h(host);
    EXPECT_FALSE(h.runtimeAvailable());
    h.UpdateCheckBClick();
    h.startupUpdateCheck();
    EXPECT_EQ(host.calls, QStringList{"message Microsoft .NET 4.5.1 or higher must be installed"});
}

TEST(Housekeeping, UpdaterWithARuntimeInPlace) {
    QTemporaryDir windows;
    ASSERT_TRUE(QDir().mkpath(windows.path() + "/Microsoft.NET/Framework/v4.0.30319"));
    struct Case {
        double version;
        int status;
        QStringList messages;
        bool runs;
    };
    // Each case gives the version reported for ngen.exe, the updater's exit status, the messages
    // expected after the run and whether the updater is started. Status 254 adds the connection
    // message and 255 adds none.
    const std::vector<Case> cases = {
        {4.00084084, 0, {}, true},
        {4.00084084, 255, {}, true}, // -1: not started
        {4.00084084, 254, {"message Softwarecheck failed: Check Internet connection"}, true},
        {4.000303208408, 0, {"message Microsoft .NET 4.5.1 or higher must be installed"}, false},
    };
    for (const Case& c : cases) {
        class Versioned : public Host {
        public:
            // The name windows here resolves to the Host member set below, not to the temporary
            // directory of the enclosing test.
            QString windowsDir() override { return windows; }
            // Logs which file's version was asked for, so the check can be shown to read ngen.exe
            // before anything else.
            double fileVersionNumber(const QString& path) override {
                calls << "version " + QFileInfo(path).fileName();
                return version;
            }
        } v;
        v.windows = windows.path();
        v.version = c.version;
        v.exitStatus = c.status;
        Housekeeping check(v);
        check.UpdateCheckBClick();
        // Every case asks for the version first; a too-low version then stops before any run.
        QStringList expected{"version ngen.exe"};
        // The quoted updater path and the working folder are both the parent of the program's bin
        // folder: "/opt/vistrel/bin/VXQMultisport" gives "/opt/vistrel".
        if (c.runs)
            expected << "run \"/opt/vistrel/ZelkUpdater.exe\" /ProductId:VXQMultisport /Version:2.2.9.2 "
                        "/ProductsStorageUrl:" +
                            QString::fromLatin1(maker::ProductsStorageUrl) + " in /opt/vistrel";
        expected << c.messages;
        EXPECT_EQ(v.calls, expected) << c.version << " " << c.status;
        // At start-up with the check-only switch and never a message.
        v.calls.clear();
        // The start-up check adds /AutomaticallyCheckOnly after the storage URL and never shows a
        // message, not even for failure status 254 or a too-low version.
        check.startupUpdateCheck();
        EXPECT_EQ(v.calls.filter("message").size(), 0);
        if (c.runs) {
            EXPECT_TRUE(v.calls.last().contains("/ProductsStorageUrl:" + QString::fromLatin1(maker::ProductsStorageUrl) +
                                                " /AutomaticallyCheckOnly in"));
        }
    }
    // updaterExitCode passes -1, 0 and 127 through unchanged.
    EXPECT_EQ(updaterExitCode(-1), -1);
    EXPECT_EQ(updaterExitCode(0), 0);
    EXPECT_EQ(updaterExitCode(127), 127);
}
