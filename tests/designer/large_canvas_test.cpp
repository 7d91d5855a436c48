// A design larger than the desktop: the canvas keeps the design's size (up
// to the largest canvas, 16384 x 16384) in a window no larger than the
// desktop, so the window's picture, which holds every pixel of the window,
// stays as small as the desktop; the design is saved as it was read.
#include "designer/core/canvas_extent.h"
#include "designer/form1.h"
#include "display/color_key.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "display/vcl_types.h"
#include "platform/registry.h"
#include "tests/designer/design_fixture.h"
#include "tests/designer/editor_forms.h"
#include "tests/support/event_loop.h"
#include "tests/support/full_disk.h"
#include "tests/support/message_recorder.h"
#include "tests/support/qt_print.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

using platform::Registry;
using platform::RegistryRoot;

TEST(CanvasExtent, TheCanvasFillsItsAreaUnlessItIsLarger) {
    struct Case {
        QSize canvas, oldArea, newArea, expected;
    } cases[] = {
        {{792, 498}, {792, 498}, {640, 480}, {640, 480}},          // a resize of the window
        {{100, 30}, {-1, -1}, {792, 498}, {792, 498}},             // the first layout
        {{16384, 16384}, {1024, 749}, {700, 481}, {16384, 16384}}, // larger than the window can be
        {{16384, 480}, {1024, 480}, {700, 300}, {16384, 300}},     // each direction on its own
        {{50, 480}, {100, 480}, {120, 480}, {120, 480}},           // smaller than its area
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvasSizeInArea(c.canvas, c.oldArea, c.newArea), c.expected)
            << c.canvas.width() << " x " << c.canvas.height() << " in " << c.newArea.width();
}

class LargeCanvas : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        QFile::remove(Registry::settingsFilePath());
        work = vistrel::test::testRoot() + "/large/";
        ASSERT_TRUE(QDir().mkpath(work));
        Registry::writeString(RegistryRoot::CurrentUser, "Software\\ZELK-TIMING\\Vistrel\\Designer\\Files",
                              "Work Directory", work);
    }
    void TearDown() override { forms.reset(); }

    QString writeDesign(const QString& name, const QByteArray& bytes) const {
        QFile f(work + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return work + name;
    }

    vistrel::test::MessageRecorder messages;
    QString work;
};

TEST_F(LargeCanvas, KeepsTheDesignsSizeInAWindowNoLargerThanTheDesktop) {
    const QByteArray bytes = test::largeCanvasDesign(display::MaxControlSize, display::MaxControlSize);
    const QString path = writeDesign("huge.txt", bytes);
    startEditor({"huge.txt"});
    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    ASSERT_LT(desktop.width(), display::MaxControlSize);

    EXPECT_EQ(form()->canvas()->size(), QSize(display::MaxControlSize, display::MaxControlSize));
    EXPECT_EQ(form()->Evaluation->Shapes[0]->bounds(), QRect(15000, 16000, 1000, 300));
    EXPECT_EQ(form()->LoadClientWidth, display::MaxControlSize);
    // The window, and with it the picture the window is painted into.
    ASSERT_LE(form()->width(), desktop.width());
    ASSERT_LE(form()->height(), desktop.height());
    form()->repaint();
    ASSERT_NE(form()->backingStore(), nullptr);
    EXPECT_LE(form()->backingStore()->size().width(), desktop.width());
    EXPECT_LE(form()->backingStore()->size().height(), desktop.height());
    // What shows is the canvas's top left part.
    EXPECT_EQ(form()->canvas()->pos(), QPoint(0, 0));
    EXPECT_EQ(form()->grab(form()->centralWidget()->geometry()).toImage().pixel(10, 10) & 0xFFFFFF, 0xFF0000u);

    // A resize of the window neither rescales nor shrinks it.
    form()->resize(form()->size() - QSize(100, 100));
    EXPECT_EQ(form()->canvas()->size(), QSize(display::MaxControlSize, display::MaxControlSize));
    EXPECT_EQ(form()->Evaluation->Shapes[0]->bounds(), QRect(15000, 16000, 1000, 300));

    // F2 writes it back as it was read.
    form()->Save1->trigger();
    EXPECT_EQ(vistrel::test::fileContents(path), bytes);
    EXPECT_TRUE(messages.messages.empty());

    // A design that fits makes the canvas fill the window again.
    const QString small = writeDesign("small.txt", test::largeCanvasDesign(640, 400));
    form()->OpenDesignFile(small);
    EXPECT_EQ(form()->canvas()->size(), QSize(640, 400));
    EXPECT_EQ(form()->centralWidget()->size(), QSize(640, 400));
    form()->resize(form()->size() + QSize(20, 10));
    EXPECT_EQ(form()->canvas()->size(), QSize(660, 410));
}

// With the see-through colour on, the canvas marks its see-through pixels in
// a frame of the part it paints, never in one of the whole canvas (a GiB for
// the largest).
TEST_F(LargeCanvas, MarksTheSeeThroughPixelsOfThePartThatShowsOnly) {
    QByteArray bytes = test::largeCanvasDesign(display::MaxControlSize, display::MaxControlSize);
    bytes.replace("Client TColor 16777215", "Client TColor 255").replace("Client Transparent 0", "Client Transparent 1");
    writeDesign("huge-see-through.txt", bytes);
    startEditor({"huge-see-through.txt"});
    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    ASSERT_EQ(form()->canvas()->size(), QSize(display::MaxControlSize, display::MaxControlSize));
    ASSERT_TRUE(form()->canvas()->transparentColorOn());

    const QImage shown = form()->grab(form()->centralWidget()->geometry()).toImage();
    const QSize frame = form()->canvas()->markFrameSize();
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_LE(frame.width(), desktop.width());
    EXPECT_LE(frame.height(), desktop.height());
    EXPECT_EQ(shown.pixel(3, 3), display::SeeThroughLight);
    EXPECT_EQ(shown.pixel(11, 3), display::SeeThroughDark);
}

} // namespace
} // namespace vistrel::designer
