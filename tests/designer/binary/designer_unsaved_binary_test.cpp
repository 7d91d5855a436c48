// A move with the mouse is a change of the design: VXQDesigner started as a
// process on an X server of its own (Xvfb) with a saved design, a shape
// dragged with real X input (xdotool), then the window closed by SIGTERM or
// SIGHUP (its terminal closed): the editor asks whether to save, and Yes
// writes the new place into the file.
#include "tests/designer/binary/designer_process.h"
#include "tests/support/inherited_signal.h"
#include "tests/support/time_bounds.h"

#include <csignal>
#include <gtest/gtest.h>

using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

constexpr quint32 kRed = 0xFF0000;

class DesignerUnsavedBinary : public DesignerOnX {
protected:
    DesignerUnsavedBinary() : DesignerOnX("unsaved") {}

    // The top left corner of the red pixels' bounds in the window's area (at
    // the screen's top left, no window manager); none when there are none.
    // (The marks of a selected object cover its corners.)
    std::optional<QPoint> redCorner() {
        const QRect area(0, 0, 700, 500);
        const QVector<quint32> data = x->pixels(area);
        if (data.size() < area.width() * area.height())
            return std::nullopt;
        std::optional<QPoint> corner;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (data[y * area.width() + x] == kRed)
                    corner = corner ? QPoint(std::min(corner->x(), x), std::min(corner->y(), y)) : QPoint(x, y);
        return corner;
    }
    bool moveTo(QPoint p) { return xdotool({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())}); }
};

class DesignerUnsavedClose : public DesignerUnsavedBinary, public ::testing::WithParamInterface<SignalCase> {};

} // namespace

TEST_P(DesignerUnsavedClose, ClosingAfterADragAsksAndYesSavesTheNewPlace) {
    // A red shape at (40, 40) of the canvas, 100 x 80, saved.
    const QString design = root + "/work/Drag.txt";
    ASSERT_TRUE(writeFile(design, "Client Clear\r\nShape 0 X 40\r\nShape 0 Y 40\r\nShape 0 Height 80\r\n"
                                  "Shape 0 Width 100\r\nShape 0 BColor 255\r\nShape 0 BStyle 0\r\n"
                                  "Shape 0 PColor 255\r\nShape 0 Visible 1\r\n"));
    // Every box answered Yes: the close question saves.
    QProcessEnvironment env = environment();
    env.insert("VISTREL_MESSAGE_ANSWER", "6");
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(root + "/start");
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    {
        // Started as from a terminal, whatever this test was started with.
        const vistrel::test::InheritedSignal hangup(SIGHUP, SIG_DFL);
        ASSERT_TRUE(hangup.done());
        editor.start(VXQDESIGNER_PATH, {design});
        ASSERT_TRUE(editor.waitForStarted(10000));
    }
    ASSERT_NE(waitForWindow(kTitle), 0u) << "no window named " << kTitle.constData();
    std::optional<QPoint> shape;
    ASSERT_TRUE(waitUntil([&] { return (shape = redCorner()).has_value(); }, 10000)) << "the shape does not show";

    // Hovered, pressed in its middle, moved with the button held (in steps,
    // as a hand moves), released 30 right and 20 down.
    const QPoint from = *shape + QPoint(50, 40);
    ASSERT_TRUE(moveTo(from - QPoint(1, 0)));
    ASSERT_TRUE(moveTo(from));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(moveTo(from + QPoint(6 * step, 4 * step)));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    ASSERT_TRUE(waitUntil([&] { return redCorner() == *shape + QPoint(30, 20); }, vistrel::test::HangMs))
        << "the shape did not move from " << shape->x() << "," << shape->y() << " (now "
        << redCorner().value_or(QPoint(-1, -1)).x() << "," << redCorner().value_or(QPoint(-1, -1)).y() << ")";
    EXPECT_EQ(contents(messageLog()), "(missing)");

    // The window closed as by its close box: the question comes, and Yes
    // saves the shape's new place before the editor ends.
    ASSERT_EQ(::kill(pid_t(editor.processId()), GetParam().signal), 0);
    ASSERT_TRUE(editor.waitForFinished(10000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_EQ(contents(messageLog()), "Save File\tDesign not saved, save now?\n");
    const QByteArray saved = contents(design);
    EXPECT_TRUE(saved.contains("Shape 0 X 70\r\nShape 0 Y 60\r\n")) << saved.constData();
}

INSTANTIATE_TEST_SUITE_P(Signals, DesignerUnsavedClose,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Hangup", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });
