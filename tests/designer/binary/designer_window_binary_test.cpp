// The program VXQDesigner under a window manager (openbox on an Xvfb of
// its own, screen 1024 x 768): the window comes back at the bounds stored
// when it closed, maximised too, and a design named on the command line of
// a maximised editor opens at its own size. The stored Top, Left, Width and
// Height are the window's outer bounds, frame included.
#include "tests/designer/binary/window_manager_fixture.h"
#include "tests/support/qt_print.h"

#include <QFile>
#include <gtest/gtest.h>

using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;
using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

struct Stored {
    std::optional<qint32> top, left, width, height, state;
    bool operator==(const Stored&) const = default;
};

Stored stored() {
    const auto read = [](const char* name) {
        return Registry::readInteger(RegistryRoot::CurrentUser, kSettings, name);
    };
    return {read("Window Top"), read("Window Left"), read("Window Width"), read("Window Height"), read("Window State")};
}

void PrintTo(const Stored& s, std::ostream* os) {
    const auto v = [](const std::optional<qint32>& i) { return i ? std::to_string(*i) : std::string("-"); };
    *os << "top " << v(s.top) << ", left " << v(s.left) << ", " << v(s.width) << " x " << v(s.height) << ", state "
        << v(s.state);
}

std::string text(const QRect& r) {
    return QStringLiteral("%1, %2, %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

class DesignerWindow : public DesignerUnderOpenbox {
protected:
    DesignerWindow() : DesignerUnderOpenbox("window") {}

    static void seed(int top, int left, int width, int height, int state) {
        for (const auto& [name, value] : {std::pair{"Window Top", top},
                                          {"Window Left", left},
                                          {"Window Width", width},
                                          {"Window Height", height},
                                          {"Window State", state}})
            Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    }

    // SIGTERM closes the window as its close box does.
    void close() {
        editor.terminate();
        ASSERT_TRUE(editor.waitForFinished(10000));
        EXPECT_EQ(editor.exitCode(), 0);
    }

    // Waits until the window's outer bounds are these (bounded).
    ::testing::AssertionResult standsAt(xcb_window_t window, const QRect& bounds) {
        if (waitUntil([&] { return outerRect(window) == bounds; }, 10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the window stands at " << text(outerRect(window)) << ", not at " << text(bounds);
    }
};

} // namespace

// Each start shows the window at the stored bounds, and each close stores
// them unchanged: no drift by the frame, however often.
TEST_F(DesignerWindow, StoredBoundsComeBackAndStayTheSameOverStartsAndCloses) {
    seed(100, 50, 700, 500, 0);
    const Stored before = stored();
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(startEditor({}));
        const xcb_window_t window = waitForManagedWindow(kTitle);
        ASSERT_NE(window, 0u);
        EXPECT_TRUE(standsAt(window, QRect(50, 100, 700, 500)));
        close();
        EXPECT_EQ(stored(), before);
    }
}

// A first start stores the outer size the window shows with, at once, and
// closing stores the same.
TEST_F(DesignerWindow, FirstStartStoresTheOuterBoundsOfItsWindow) {
    QFile::remove(Registry::settingsFilePath());
    Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", root + "/work");
    ASSERT_TRUE(startEditor({}));
    const xcb_window_t window = waitForManagedWindow(kTitle);
    ASSERT_NE(window, 0u);
    QRect outer;
    const bool placed = waitUntil(
        [&] {
            outer = outerRect(window);
            const Stored s = stored();
            return outer.topLeft() == QPoint(0, 0) && s.width == outer.width() && s.height == outer.height();
        },
        10000);
    EXPECT_TRUE(placed) << "the window stands at " << text(outerRect(window)) << ", stored "
                        << ::testing::PrintToString(stored());
    EXPECT_GT(outer.height(), clientRect(window).height()); // the frame is part of it
    const Stored during = stored();
    close();
    EXPECT_EQ(stored(), (Stored{0, 0, outer.width(), outer.height(), 0}));
    EXPECT_EQ(stored(), during);
}

// Closing a maximised editor stores the bounds of its normal window; the
// window shows there when it is made normal.
TEST_F(DesignerWindow, MaximisedWindowKeepsAndStoresItsNormalBounds) {
    seed(100, 50, 700, 500, 2);
    const Stored before = stored();
    const auto startMaximised = [&] {
        EXPECT_TRUE(startEditor({}));
        const xcb_window_t window = waitForManagedWindow(kTitle);
        EXPECT_TRUE(window != 0 &&
                    waitUntil([&] { return maximised(window) && clientRect(window).width() == 1024; }, 10000))
            << "not maximised: " << text(clientRect(window));
        return window;
    };
    startMaximised();
    close();
    EXPECT_EQ(stored(), before);

    const xcb_window_t window = startMaximised();
    ASSERT_NE(window, 0u);
    setMaximised(window, false);
    EXPECT_TRUE(standsAt(window, QRect(50, 100, 700, 500)));
    close();
    EXPECT_EQ(stored(), (Stored{100, 50, 700, 500, 0}));
}

// A design with its own client size, named on the command line of an
// editor that starts maximised, opens at that size as File > Open opens it:
// the window shows normal at the stored place, F2 writes the file unchanged.
TEST_F(DesignerWindow, DesignOnTheCommandLineOfAMaximisedEditorOpensAtItsOwnSize) {
    seed(100, 50, 700, 500, 2);
    const QStringList lines = {"Client Clear",
                               "Client Width 640",
                               "Client Height 480",
                               "Client Color 0",
                               "Client TColor 0",
                               "Client Transparent 0",
                               "Label 0 Color 255",
                               "Label 0 FontName Arial",
                               "Label 0 FontColor 16777215",
                               "Label 0 FontSize 20",
                               "Label 0 FontBold 0",
                               "Label 0 FontItalic 0",
                               "Label 0 FontUnderline 0",
                               "Label 0 FontStrikeout 0",
                               "Label 0 Alignment Left",
                               "Label 0 X 420",
                               "Label 0 Y 100",
                               "Label 0 Stretch 0",
                               "Label 0 Height 50",
                               "Label 0 Width 100",
                               "Label 0 Text Hi",
                               "Label 0 Transparent 0",
                               "Label 0 Settings 0 0 0 0",
                               "Label 0 Visible 1"};
    const QByteArray written = (lines.join("\r\n") + "\r\n").toLatin1();
    const QString design = root + "/work/d.txt";
    ASSERT_TRUE(writeFile(design, written));
    const ino_t before = inodeOf(design);
    ASSERT_TRUE(startEditor({"d.txt"}));
    const xcb_window_t window = waitForManagedWindow(kTitle);
    ASSERT_NE(window, 0u);
    const bool shown = waitUntil(
        [&] { return clientRect(window).width() == 640 && outerRect(window).topLeft() == QPoint(50, 100); }, 10000);
    EXPECT_TRUE(shown) << "the client area is at " << text(clientRect(window));
    EXPECT_FALSE(maximised(window));

    EXPECT_EQ(pressF2AndRead(window, design, before), written);
    close();
    EXPECT_EQ(stored().state, 0);
}
