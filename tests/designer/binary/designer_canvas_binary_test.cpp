// The editor's canvas driven as a user drives it: VXQDesigner on an X server
// of its own (Xvfb), keys and mouse through the X server's test input
// (xdotool), and what the screen shows read back from the X server.
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/designer/binary/designer_process.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::waitUntil;
using vistrel::test::designer::kTitle;

namespace {

constexpr quint32 kWhite = 0xFFFFFF;

class DesignerCanvasBinary : public ::testing::Test {
protected:
    void TearDown() override {
        for (QProcess* p : {&editor, &xserver})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    // Runs xdotool against the test's display; true when it succeeded.
    bool xdo(const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        tool.setProcessEnvironment(env);
        tool.start("xdotool", arguments);
        return tool.waitForFinished(vistrel::test::HangMs) && tool.exitStatus() == QProcess::NormalExit &&
               tool.exitCode() == 0;
    }
    bool moveTo(QPoint canvasPoint) {
        const QPoint p = canvasOrigin + canvasPoint;
        return xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    }

    // The screen's pixels inside a rectangle of the canvas, 0xRRGGBB.
    QVector<quint32> grab(const QRect& canvasRect) { return x->pixels(canvasRect.translated(canvasOrigin)); }

    QString display;
    std::unique_ptr<vistrel::test::XScreen> x;
    QPoint canvasOrigin;
    QProcess editor, xserver;
};

} // namespace

// Add a label and a shape (which covers it), drag the shape partly off the
// label, select the label and bring it to the front: the label shows whole
// again, as it did alone.
TEST_F(DesignerCanvasBinary, AddDragAndBringToFrontWithRealInput) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/install-deps.sh installs them)";
    const QString root = vistrel::test::testRoot();
    QFile::remove(Registry::settingsFilePath());
    QDir().mkpath(root + "/canvas-work");
    const QString settings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings");
    Registry::writeString(RegistryRoot::CurrentUser, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files"),
                          "Work Directory", root + "/canvas-work");
    for (const auto& [name, value] : {std::pair{"Window Top", 10},
                                      {"Window Left", 10},
                                      {"Window Width", 800},
                                      {"Window Height", 560},
                                      {"Window State", 0}})
        Registry::writeInteger(RegistryRoot::CurrentUser, settings, name, value);

    display = vistrel::test::startXvfb(xserver, "1024x768x24");
    ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
    x = std::make_unique<vistrel::test::XScreen>(display);
    ASSERT_TRUE(x->ok());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.insert("VISTREL_MESSAGE_ANSWER", "7"); // the close question: No
    env.insert("VISTREL_MESSAGE_LOG", root + "/canvas-messages.log");
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(root + "/canvas-work");
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The design's file, so that Save (F2) writes to it without a dialog.
    const QString design = root + "/canvas-work/Canvas.txt";
    QFile seed(design);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    seed.write("Client Clear\r\n");
    seed.close();
    editor.start(VXQDESIGNER_PATH, {design});
    ASSERT_TRUE(editor.waitForStarted(10000));

    xcb_window_t window = 0;
    ASSERT_TRUE(waitUntil([&] { return (window = x->windowNamed(kTitle)) != 0; }, 10000));
    // The canvas is the black area below the menu bar; the window has no
    // frame (no window manager).
    QPoint windowOrigin;
    ASSERT_TRUE(waitUntil(
        [&] {
            auto at = vistrel::test::reply(xcb_translate_coordinates_reply(
                x->c, xcb_translate_coordinates(x->c, window, x->screen->root, 0, 0), nullptr));
            if (!at)
                return false;
            windowOrigin = QPoint(at->dst_x, at->dst_y);
            // The first black row below the painted menu bar.
            for (int y = 1; y < 80; ++y)
                if (x->pixel(windowOrigin.x() + 400, windowOrigin.y() + y - 1) != 0u &&
                    x->pixel(windowOrigin.x() + 400, windowOrigin.y() + y) == 0u &&
                    x->pixel(windowOrigin.x() + 400, windowOrigin.y() + y + 20) == 0u) {
                    canvasOrigin = windowOrigin + QPoint(0, y);
                    return true;
                }
            return false;
        },
        10000));
    xdo({"windowfocus", QString::number(window)});
    // A click on the bare canvas makes the window the active one, as the
    // keys' shortcuts need.
    ASSERT_TRUE(moveTo({400, 300}));
    ASSERT_TRUE(xdo({"click", "1"}));

    // Inside the label (33 x 12 at the canvas's top left), clear of its marks.
    const QRect labelInside(2, 2, 28, 7);
    const QVector<quint32> black(labelInside.width() * labelInside.height(), 0u);
    // The first key may come before the window knows it is active: sent
    // again until the label shows (bounded).
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
        ASSERT_TRUE(xdo({"key", "ctrl+l"}));
        shown = waitUntil([&] { return grab(labelInside) != black; }, 1000);
    }
    ASSERT_TRUE(shown) << "no label shown";
    const QVector<quint32> labelAlone = grab(labelInside);

    // The shape (65 x 65, white, at the top left) covers the label.
    ASSERT_TRUE(xdo({"key", "ctrl+s"}));
    ASSERT_TRUE(waitUntil([&] { return x->pixel(canvasOrigin.x() + 40, canvasOrigin.y() + 40) == kWhite; },
                          vistrel::test::HangMs));
    const QVector<quint32> white(labelInside.width() * labelInside.height(), kWhite);
    EXPECT_TRUE(waitUntil([&] { return grab(labelInside) == white; }, vistrel::test::HangMs))
        << "the shape is not in front";

    // Drag the shape by its middle to (10, 4): it still covers the label's
    // right part.
    ASSERT_TRUE(moveTo({32, 32}));
    ASSERT_TRUE(moveTo({33, 32}));
    ASSERT_TRUE(xdo({"mousedown", "1"}));
    ASSERT_TRUE(moveTo({38, 34}));
    ASSERT_TRUE(moveTo({43, 36}));
    ASSERT_TRUE(xdo({"mouseup", "1"}));
    ASSERT_TRUE(waitUntil([&] { return x->pixel(canvasOrigin.x() + 72, canvasOrigin.y() + 66) == kWhite; },
                          vistrel::test::HangMs))
        << "the shape did not move";
    const QVector<quint32> covered = grab(labelInside);
    EXPECT_NE(covered, labelAlone);
    // The label's top left stays free (the shape's mark lies right of it).
    EXPECT_EQ(covered.mid(0, 6), labelAlone.mid(0, 6));

    // Select the label by its free part and bring it to the front.
    ASSERT_TRUE(moveTo({4, 6}));
    ASSERT_TRUE(moveTo({5, 6}));
    ASSERT_TRUE(xdo({"click", "1"}));
    ASSERT_TRUE(xdo({"key", "ctrl+f"}));
    EXPECT_TRUE(waitUntil([&] { return grab(labelInside) == labelAlone; }, vistrel::test::HangMs))
        << "the label is not in front of the shape";
    EXPECT_EQ(x->pixel(canvasOrigin.x() + 60, canvasOrigin.y() + 40), kWhite); // the shape stays

    // Saved: the shape where it was dragged, and the stacking order as the
    // lines that show the objects, the label last (in front).
    const auto saved = [&] {
        QFile file(design);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts)
                                              : QStringList();
    };
    ASSERT_TRUE(xdo({"key", "F2"}));
    ASSERT_TRUE(waitUntil([&] { return saved().contains("Label 0 Visible 1"); }, vistrel::test::HangMs))
        << "F2 did not save";
    const QStringList lines = saved();
    for (const char* line : {"Shape 0 X 10", "Shape 0 Y 4", "Shape 0 Width 65", "Shape 0 Height 65", "Label 0 Y 0"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << "\n" << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"Shape 0 Visible 1", "Label 0 Visible 1"}))
        << lines.join('\n').toStdString();

    editor.kill();
    editor.waitForFinished(5000);
}
