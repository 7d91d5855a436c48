#pragma once
// What the tests that start VXQDesigner as a process look for: its
// settings keys, its window's title and the files it writes; and a fixture
// that runs it on an X server of its own (Xvfb) with real X input (XTest,
// by xdotool).

#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/support/test_env.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>

namespace vistrel::test::designer {

inline const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings");
inline const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");
inline const QByteArray kTitle = QByteArrayLiteral("Vistrel Designer  V" VISTREL_VERSION);

// A signal that closes the editor, for tables of cases.
struct SignalCase {
    const char* name;
    int signal;
};

inline void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

inline QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// True when the file now holds exactly these bytes.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's inode, 0 when there is none: the editor saves through a new
// file and a rename, so a new inode tells that it wrote the file.
inline ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The test's folder (root) made anew with start/ and work/ in it, the
// editor's settings seeded (work directory root/work, a 700 x 500 window at
// the screen's top left) and an X server started; skipped when Xvfb or
// xdotool is not installed.
class DesignerOnX : public ::testing::Test {
protected:
    explicit DesignerOnX(const char* folder) : m_folder(QString::fromLatin1(folder)) {}

    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        root = testRoot() + u'/' + m_folder;
        QDir(root).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root + "/start"));
        ASSERT_TRUE(QDir().mkpath(root + "/work"));
        seedSettings();
        display = startXvfb(xserver, "1024x768x24");
        ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
        x = std::make_unique<XScreen>(display);
        ASSERT_TRUE(x->ok());
    }
    void TearDown() override {
        for (QProcess* p : {&editor, &xserver})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    // The settings store holds only what a test's editor starts from.
    void seedSettings() const {
        using platform::Registry;
        using platform::RegistryRoot;
        QFile::remove(Registry::settingsFilePath());
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", root + "/work");
        for (const auto& [name, value] : {std::pair{"Window Top", 0},
                                          {"Window Left", 0},
                                          {"Window Width", 700},
                                          {"Window Height", 500},
                                          {"Window State", 0}})
            Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    }

    // Every message box answered Cancel and logged.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        // Qt's own file dialog, not a desktop's.
        env.remove("QT_QPA_PLATFORMTHEME");
        env.remove("XDG_CURRENT_DESKTOP");
        env.insert("VISTREL_MESSAGE_ANSWER", "2");
        env.insert("VISTREL_MESSAGE_LOG", messageLog());
        return env;
    }
    QString messageLog() const { return root + "/messages.log"; }

    // Starts the editor in root/start with these arguments.
    bool startEditor(const QStringList& arguments) {
        editor.setProcessEnvironment(environment());
        editor.setWorkingDirectory(root + "/start");
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(VXQDESIGNER_PATH, arguments);
        return editor.waitForStarted(10000);
    }

    // The top-level window with this title once it is there (bounded), or 0.
    xcb_window_t waitForWindow(const QByteArray& title) {
        xcb_window_t window = 0;
        waitUntil(
            [&] {
                window = x->windowNamed(title);
                return window != 0 || editor.state() == QProcess::NotRunning;
            },
            10000);
        return window;
    }

    // Real X input through the XTest extension.
    bool xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStandardPaths::findExecutable("xdotool"), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    // The keyboard goes to the window (there is no window manager to give
    // it).
    bool focus(xcb_window_t window) {
        return waitUntil([&] { return xdotool({"windowfocus", "--sync", QString::number(window)}); }, 10000);
    }

    // Presses F2 on the window and returns what the design's file holds once
    // the editor wrote it anew (bounded); before is its inode from before
    // the editor started. Else why not, in parentheses.
    QByteArray pressF2AndRead(xcb_window_t window, const QString& design, ino_t before) {
        if (!focus(window) || !xdotool({"key", "F2"}))
            return "(no X input)";
        if (!waitUntil([&] { return inodeOf(design) != before; }, 10000))
            return "(F2 wrote nothing)";
        return contents(design);
    }

    // SIGTERM closes the window as its close box does: nothing unsaved, no
    // question, no box at all.
    void expectEndsWithoutAQuestion() {
        editor.terminate();
        ASSERT_TRUE(editor.waitForFinished(10000));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
        EXPECT_EQ(contents(messageLog()), "(missing)");
    }

    QString root, display;
    QProcess xserver, editor;
    std::unique_ptr<XScreen> x;

private:
    QString m_folder;
};

} // namespace vistrel::test::designer
