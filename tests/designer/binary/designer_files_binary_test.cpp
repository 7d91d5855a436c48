// The program VXQDesigner on an X server of its own (Xvfb): it opens the
// design named on its command line (the demo's score design, the golden
// design), and F2 pressed on its window through real X input (XTest, by
// xdotool) writes the design back to that file in the editor's own line
// order.
#include "tests/support/qt_print.h"
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/designer/binary/designer_process.h"
#include "tests/designer/design_fixture.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

class DesignerFilesBinary : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        root = vistrel::test::testRoot() + "/files";
        QDir(root).removeRecursively();
        QFile::remove(Registry::settingsFilePath());
        ASSERT_TRUE(QDir().mkpath(root + "/start"));
        ASSERT_TRUE(QDir().mkpath(root + "/work/Designs"));
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", root + "/work");
        for (const auto& [name, value] : {std::pair{"Window Top", 0},
                                          {"Window Left", 0},
                                          {"Window Width", 700},
                                          {"Window Height", 500},
                                          {"Window State", 0}})
            Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
        display = vistrel::test::startXvfb(xserver, "1024x768x24");
        ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
        x = std::make_unique<vistrel::test::XScreen>(display);
        ASSERT_TRUE(x->ok());
    }
    void TearDown() override {
        for (QProcess* p : {&editor, &xserver})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.insert("VISTREL_MESSAGE_ANSWER", "2");
        env.insert("VISTREL_MESSAGE_LOG", root + "/messages.log");
        return env;
    }

    // Real X input through the XTest extension.
    bool xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStandardPaths::findExecutable("xdotool"), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    // Starts the editor with the design (relative to the work directory)
    // on its command line, presses F2 on its window and returns what the
    // design's file holds once it was written anew.
    QByteArray savedByF2(const QString& name) {
        const QString design = root + "/work/" + name;
        const ino_t before = inodeOf(design);
        editor.setProcessEnvironment(environment());
        editor.setWorkingDirectory(root + "/start");
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(VXQDESIGNER_PATH, {name});
        if (!editor.waitForStarted(10000))
            return "(not started)";
        xcb_window_t window = 0;
        waitUntil(
            [&] {
                window = x->windowNamed(kTitle);
                return window != 0 || editor.state() == QProcess::NotRunning;
            },
            10000);
        if (window == 0)
            return "(no window named " + kTitle + ")";
        // The keyboard goes to the editor's window (there is no window
        // manager to give it), then F2 is pressed and released as on a
        // keyboard.
        if (!waitUntil(
                [&] {
                    return xdotool({"windowfocus", "--sync", QString::number(window)});
                },
                10000) ||
            !xdotool({"key", "F2"}))
            return "(no X input)";
        if (!waitUntil([&] { return inodeOf(design) != before; }, 10000))
            return "(not saved)";
        return contents(design);
    }

    // SIGTERM closes the window as its close box does: saved, no question.
    void expectEndsWithoutAQuestion() {
        editor.terminate();
        ASSERT_TRUE(editor.waitForFinished(10000));
        EXPECT_EQ(editor.exitCode(), 0);
        EXPECT_EQ(contents(root + "/messages.log"), "(missing)");
    }

    QString root, display;
    QProcess xserver, editor;
    std::unique_ptr<vistrel::test::XScreen> x;
};

} // namespace

TEST_F(DesignerFilesBinary, OpensTheDemoDesignOfItsCommandLineAndF2SavesIt) {
    const QString design = root + "/work/Designs/Score.txt";
    ASSERT_TRUE(QFile::copy(VISTREL_DEMO_DIR "/Designs/Score.txt", design));
    QFile::setPermissions(design, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray demo = contents(design);
    const QByteArray saved = savedByF2("Designs/Score.txt");

    // The canvas's size depends on the menu bar's height: its two lines
    // are compared by their form.
    QString written = QString::fromLatin1(saved);
    const QRegularExpression size(QStringLiteral("^Client Width (\\d+)\r\nClient Height (\\d+)\r\n"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(written);
    ASSERT_TRUE(match.hasMatch()) << written.toStdString();
    EXPECT_EQ(match.captured(1), "700");
    written.replace(match.capturedStart(), match.capturedLength(), "Client Width 700\r\nClient Height H\r\n");
    QStringList expected = {"Client Clear",         "Client Width 700",       "Client Height H",
                            "Client Color 6553600", "Client TColor 16777215", "Client Transparent 0"};
    struct Label {
        int n, size, bold, color, x, y;
        const char* text;
        const char* settings;
    } labels[] = {{0, 32, 0, 16777215, 40, 40, "HOME", "0 0 0 0"},
                  {1, 32, 0, 16777215, 420, 40, "GUEST", "0 0 0 0"},
                  {2, 96, 1, 65535, 60, 120, "3", "0 58 6 0"},
                  {3, 96, 1, 65535, 450, 120, "1", "0 58 7 0"}};
    for (const Label& l : labels) {
        const QString p = QStringLiteral("Label %1 ").arg(l.n);
        expected << p + "Color -16777201" << p + "FontName Arial" << p + QStringLiteral("FontColor %1").arg(l.color)
                 << p + QStringLiteral("FontSize %1").arg(l.size) << p + QStringLiteral("FontBold %1").arg(l.bold)
                 << p + "FontItalic 0" << p + "FontUnderline 0" << p + "FontStrikeout 0" << p + "Alignment Left"
                 << p + QStringLiteral("X %1").arg(l.x) << p + QStringLiteral("Y %1").arg(l.y) << p + "Stretch 1"
                 << p + "Text " + l.text << p + "Transparent 1" << p + "Settings " + l.settings;
    }
    expected << "Shape 0 X 10"
             << "Shape 0 Y 10"
             << "Shape 0 Height 340"
             << "Shape 0 Width 620"
             << "Shape 0 BColor 16777215"
             << "Shape 0 BStyle 1"
             << "Shape 0 PColor 65535"
             << "Shape 0 PMode 4"
             << "Shape 0 PStyle 0"
             << "Shape 0 PWidth 3"
             << "Shape 0 Shape 0";
    // The visible lines of the design, in its stacking order.
    for (const char* line :
         {"Shape 0 Visible 1", "Label 0 Visible 1", "Label 1 Visible 1", "Label 2 Visible 1", "Label 3 Visible 1"})
        expected << line;
    EXPECT_EQ(written.split("\r\n"), expected + QStringList{QString()});
    EXPECT_NE(saved, demo);
    expectEndsWithoutAQuestion();
}

// A design with its own client size, a picture and labels anchored right
// and centred is written back byte for byte.
TEST_F(DesignerFilesBinary, WritesTheGoldenDesignBackByteForByte) {
    ASSERT_TRUE(QDir().mkpath(root + "/work/pics"));
    QImage flag(96, 64, QImage::Format_RGB32);
    flag.fill(Qt::red);
    ASSERT_TRUE(flag.save(root + "/work/pics/flag.png"));
    QFile design(root + "/work/g1.txt");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(vistrel::designer::test::goldenBytes(false));
    design.close();
    EXPECT_EQ(savedByF2("g1.txt"), vistrel::designer::test::goldenBytes(false));
    expectEndsWithoutAQuestion();
}
