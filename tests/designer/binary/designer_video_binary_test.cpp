// Add Video as a user does it, on VXQDesigner started as a process on an X
// server of its own (Xvfb): the key of the Add menu's Video item, a clip's
// path typed into the file dialog, then Delete, again and again. Every add
// shows the clip on the canvas, and no error box comes.
#include "tests/designer/binary/designer_process.h"
#include "tests/display/mjpeg_avi.h"
#include "tests/support/time_bounds.h"

#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

class DesignerVideoBinary : public DesignerOnX {
protected:
    DesignerVideoBinary() : DesignerOnX("video") {}

    // The pixels of the window's area (at the screen's top left, no window
    // manager) near the colour, each channel within 60.
    int near(quint32 rgb) {
        const QVector<quint32> data = x->pixels(QRect(0, 0, 700, 500));
        if (data.isEmpty())
            return -1;
        const auto channel = [](quint32 v, int shift) { return int((v >> shift) & 0xFF); };
        int hits = 0;
        for (quint32 v : data) {
            bool close = true;
            for (int shift : {0, 8, 16})
                close = close && std::abs(channel(v, shift) - channel(rgb, shift)) < 60;
            hits += close;
        }
        return hits;
    }

    // Alt+V (the Video item's key) until the file dialog shows (bounded; the
    // first key may come before the window is active); the dialog gets the
    // keyboard (there is no window manager to give it).
    bool openVideoDialog(xcb_window_t window) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!focus(window) || !xdotool({"key", "alt+v"}))
                return false;
            xcb_window_t dialog = 0;
            if (waitUntil([&] { return (dialog = x->windowNamed("Open")) != 0; }, 3000))
                return focus(dialog);
        }
        return false;
    }

    // The path typed into the dialog's name field and taken with Return; a
    // completion list may take the first Return (pressed again, bounded).
    bool chooseFile(const QString& path) {
        if (!xdotool({"key", "ctrl+a"}) || !xdotool({"type", "--delay", "2", path}))
            return false;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!xdotool({"key", "Return"}))
                return false;
            if (waitUntil([&] { return x->windowNamed("Open") == 0; }, 2000))
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(DesignerVideoBinary, AddsAPlayableClipThroughTheMenuEveryTime) {
    QElapsedTimer clock;
    clock.start();
    // Each add opens a file of its own; the pictures alternate between red
    // and blue, so that each add shows its own clip.
    constexpr int Adds = 10;
    const quint32 rgb[] = {0xFF0000, 0x0000FF};
    const QColor colours[] = {Qt::red, Qt::blue};
    for (int n = 0; n < Adds; ++n)
        ASSERT_NO_FATAL_FAILURE({
            QFile clip(root + QStringLiteral("/work/clip%1.avi").arg(n));
            ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
            clip.write(vistrel::test::mjpegAvi(64, 48, 8, 25, {colours[n % 2]}));
        });
    ASSERT_TRUE(startEditor({}));
    const xcb_window_t window = waitForWindow(kTitle);
    ASSERT_NE(window, 0u) << "no window named " << kTitle.constData();

    // The clip is 64 x 48 pixels: most of them in its colour once it shows.
    constexpr int Shown = 64 * 48 / 2;
    for (int n = 0; n < Adds; ++n) {
        SCOPED_TRACE("add " + std::to_string(n));
        ASSERT_TRUE(openVideoDialog(window)) << "no file dialog";
        ASSERT_TRUE(chooseFile(root + QStringLiteral("/work/clip%1.avi").arg(n))) << "the file dialog stayed";
        ASSERT_TRUE(waitUntil([&] { return near(rgb[n % 2]) > Shown || QFile::exists(messageLog()); },
                              vistrel::test::HangMs))
            << "the clip does not show";
        ASSERT_EQ(contents(messageLog()), "(missing)") << "a box came: " << contents(messageLog()).constData();
        // The add selected the video: Delete takes it out again.
        ASSERT_TRUE(focus(window));
        ASSERT_TRUE(xdotool({"key", "Delete"}));
        ASSERT_TRUE(waitUntil([&] { return near(rgb[n % 2]) < Shown; }, vistrel::test::HangMs)) << "the video stayed";
    }
    EXPECT_EQ(contents(messageLog()), "(missing)");
    std::printf("[ figure ] %d video adds through real input: %lld ms\n", Adds, clock.elapsed());
}
