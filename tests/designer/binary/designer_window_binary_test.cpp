// The program VXQDesigner under a window manager (openbox on an Xvfb of
// its own, screen 1024 x 768): the window comes back at the bounds stored
// when it closed, maximised too, and a design named on the command line of
// a maximised editor opens at its own size. The stored Top, Left, Width and
// Height are the window's outer bounds, frame included, as the window
// manager says the frame, however late it says it.
#include "tests/designer/binary/window_manager_fixture.h"
#include "tests/support/qt_print.h"

#include <QFile>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using vistrel::test::reply;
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

// A design of 640 x 480 as the editor writes it, with a red label at
// 420, 100 (100 x 50).
QByteArray sizedDesign() {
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
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

std::string text(const QRect& r) {
    return QStringLiteral("%1, %2, %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

void seed(int top, int left, int width, int height, int state) {
    for (const auto& [name, value] : {std::pair{"Window Top", top},
                                      {"Window Left", left},
                                      {"Window Width", width},
                                      {"Window Height", height},
                                      {"Window State", state}})
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
}

class DesignerWindow : public DesignerUnderOpenbox {
protected:
    DesignerWindow() : DesignerUnderOpenbox("window") {}

    // Waits until the window's outer bounds are these (bounded).
    ::testing::AssertionResult standsAt(xcb_window_t window, const QRect& bounds) {
        if (waitUntil([&] { return outerRect(window) == bounds; }, kWindowWaitMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the window stands at " << text(outerRect(window)) << ", not at " << text(bounds);
    }

    // Starts the editor with these arguments and waits until the window
    // manager shows its window maximised; 0 when it does not.
    xcb_window_t startMaximised(const QStringList& arguments = {}) {
        if (!startEditor(arguments))
            return 0;
        const xcb_window_t window = waitForManagedWindow(kTitle);
        const bool shown = window != 0 && waitUntil([&] { return maximised(window) && clientRect(window).width() == 1024; },
                                                    kWindowWaitMs);
        EXPECT_TRUE(shown) << "not maximised: " << text(clientRect(window));
        return shown ? window : 0;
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
        kWindowWaitMs);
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

// The operator maximises a normal editor and closes it: the bounds stored
// are the normal window's, and the next start is maximised, normal again
// at those bounds. The editor is held while the window manager maximises
// it, so that it closes with the window manager's news not yet handled.
TEST_F(DesignerWindow, WindowTheOperatorMaximisedStoresItsNormalBoundsAndComesBackMaximised) {
    seed(100, 50, 700, 500, 0);
    ASSERT_TRUE(startEditor({}));
    xcb_window_t window = waitForManagedWindow(kTitle);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(standsAt(window, QRect(50, 100, 700, 500)));
    ASSERT_EQ(::kill(pid_t(editor.processId()), SIGSTOP), 0);
    setMaximised(window, true);
    EXPECT_TRUE(waitUntil([&] { return maximised(window) && clientRect(window).width() == 1024; }, kWindowWaitMs));
    editor.terminate();
    ASSERT_EQ(::kill(pid_t(editor.processId()), SIGCONT), 0);
    ASSERT_TRUE(editor.waitForFinished(kWindowWaitMs));
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_EQ(stored(), (Stored{100, 50, 700, 500, 2}));

    window = startMaximised();
    ASSERT_NE(window, 0u);
    setMaximised(window, false);
    EXPECT_TRUE(standsAt(window, QRect(50, 100, 700, 500)));
    close();
    EXPECT_EQ(stored(), (Stored{100, 50, 700, 500, 0}));
}

// A design with its own client size, named on the command line of an
// editor that starts maximised, opens at that size: the window shows normal
// at the stored place, F2 writes the file unchanged.
// The state the operator left stays stored: the next start is maximised.
TEST_F(DesignerWindow, DesignOnTheCommandLineOfAMaximisedEditorOpensAtItsOwnSize) {
    seed(100, 50, 700, 500, 2);
    const QByteArray written = sizedDesign();
    const QString design = root + "/work/d.txt";
    ASSERT_TRUE(writeFile(design, written));
    const ino_t before = inodeOf(design);
    ASSERT_TRUE(startEditor({"d.txt"}));
    const xcb_window_t window = waitForManagedWindow(kTitle);
    ASSERT_NE(window, 0u);
    const bool shown = waitUntil(
        [&] { return clientRect(window).width() == 640 && outerRect(window).topLeft() == QPoint(50, 100); },
        kWindowWaitMs);
    EXPECT_TRUE(shown) << "the client area is at " << text(clientRect(window));
    EXPECT_FALSE(maximised(window));

    EXPECT_EQ(pressF2AndRead(window, design, before), written);
    close();
    const Stored after = stored();
    EXPECT_EQ(after.state, 2);
    EXPECT_EQ(after.top, 100);
    EXPECT_EQ(after.left, 50);
    EXPECT_NE(startMaximised(), 0u);
    close();
}

// A design larger than the screen: the window, frame included, fits the
// work area (here the whole screen) and shows the design's top left part.
TEST_F(DesignerWindow, DesignLargerThanTheScreenFitsTheWorkArea) {
    seed(100, 50, 700, 500, 0);
    ASSERT_TRUE(writeFile(root + "/work/large.txt", "Client Width 16384\r\nClient Height 16384\r\n"));
    ASSERT_TRUE(startEditor({"large.txt"}));
    const xcb_window_t window = waitForManagedWindow(kTitle);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(standsAt(window, QRect(0, 0, 1024, 768)));
    close();
    EXPECT_EQ(stored(), (Stored{0, 0, 1024, 768, 0}));
}

namespace {

// The editor under a window manager that the test plays: it says the frame
// late, or first the frame of the window's state before and then its own.
class DesignerWindowFrameSaidLate : public DesignerUnderOpenbox {
protected:
    DesignerWindowFrameSaidLate() : DesignerUnderOpenbox("window-late", false) {}

    // The editor's window once it is on the screen (bounded), or 0.
    xcb_window_t waitForShownWindow() {
        xcb_window_t window = 0;
        waitUntil(
            [&] {
                window = x->windowNamed(kTitle);
                if (window == 0)
                    return editor.state() == QProcess::NotRunning;
                auto attributes = reply(
                    xcb_get_window_attributes_reply(x->c, xcb_get_window_attributes(x->c, window), nullptr));
                return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            },
            kWindowWaitMs);
        return window;
    }
};

} // namespace

// Stored 100/50 700 x 500: the client area stands where that puts it with
// the frame the window manager said last, none without a window manager,
// and closing stores the same bounds. The frames come seconds after the
// window shows, later than any fixed watch of a start would look.
TEST_F(DesignerWindowFrameSaidLate, WindowIsPlacedForTheFrameTheWindowManagerSays) {
    struct Case {
        const char* what;
        bool windowManager;
        std::vector<QMargins> frames;
        QRect client;
    } cases[] = {
        {"no window manager: no frame", false, {}, QRect(50, 100, 700, 500)},
        {"the frame said late", true, {QMargins(1, 20, 1, 5)}, QRect(51, 120, 698, 475)},
        {"the frame of the maximised window first", true, {QMargins(0, 19, 0, 0), QMargins(1, 20, 1, 5)},
         QRect(51, 120, 698, 475)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.windowManager)
            playWindowManager();
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Window Top", 100);
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Window Left", 50);
        ASSERT_TRUE(startEditor({}));
        const xcb_window_t window = waitForShownWindow();
        ASSERT_NE(window, 0u);
        for (const QMargins& frame : c.frames) {
            QThread::msleep(3000);
            sayFrame(window, frame);
        }
        EXPECT_TRUE(waitUntil([&] { return clientRect(window) == c.client; }, kWindowWaitMs))
            << "the client area is at " << text(clientRect(window));
        editor.terminate();
        ASSERT_TRUE(editor.waitForFinished(kWindowWaitMs));
        EXPECT_EQ(editor.exitCode(), 0);
        EXPECT_EQ(stored(), (Stored{100, 50, 700, 500, 0}));
    }
}

namespace {

// How a design of 640 x 480 comes into an editor whose stored window is
// 50, 100, 700 x 500, and what its window does afterwards.
struct OpenCase {
    const char* name;
    // Named on the command line; else opened by File > Open (Ctrl+O).
    bool commandLine;
    // openbox; else the played window manager, which says the frame only
    // after the design was opened.
    bool openbox;
    // The stored state: 2 maximised, 0 normal.
    int storedState;
    // The operator maximises the normal window before the open.
    bool maximisedBefore;
    // The operator makes the maximised window normal after the open.
    bool madeNormal;
    // The window then: maximised, or normal with the design's client width
    // (its outer corner at the stored one).
    bool maximised;
    // The state stored at the close.
    int closedState;
};

const OpenCase kOpenCases[] = {
    {"OnTheCommandLine", true, true, 2, false, false, false, 2},
    {"ByFileOpenWhileMaximised", false, true, 2, false, false, true, 2},
    {"ByFileOpenWhileMaximisedThenMadeNormal", false, true, 2, false, true, false, 0},
    {"ByFileOpenWhileTheOperatorHasItMaximisedThenMadeNormal", false, true, 0, true, true, false, 0},
    {"ByFileOpenBeforeTheWindowManagerSaysTheFrame", false, false, 0, false, false, false, 0},
};

class DesignerWindowOpensADesign : public DesignerUnderOpenbox, public ::testing::WithParamInterface<OpenCase> {
protected:
    DesignerWindowOpensADesign() : DesignerUnderOpenbox("window-open", GetParam().openbox) {}

    // The dialog of that title: framed by openbox, or a window of its own.
    xcb_window_t dialogNamed(const QByteArray& title) const {
        const xcb_window_t managed = x->managedWindow(title);
        return managed != 0 ? managed : x->windowNamed(title);
    }

    // File > Open by its key, the design's path typed into the dialog and
    // taken with Return. The first key may reach the window before it
    // takes keys, and a completion list may take the first Return: each is
    // pressed again while nothing came of it (bounded).
    ::testing::AssertionResult openByMenu(xcb_window_t window, const QString& path) {
        xcb_window_t dialog = 0;
        for (int attempt = 0; attempt < 5 && dialog == 0; ++attempt) {
            if (!focus(window) || !xdotool({"key", "ctrl+o"}))
                return ::testing::AssertionFailure() << "no X input";
            waitUntil([&] { return (dialog = dialogNamed("Open")) != 0; }, 3000);
        }
        if (dialog == 0)
            return ::testing::AssertionFailure() << "no file dialog";
        if (!focus(dialog) || !xdotool({"key", "ctrl+a"}) || !xdotool({"type", "--delay", "2", path}))
            return ::testing::AssertionFailure() << "no X input to the dialog";
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!xdotool({"key", "Return"}))
                return ::testing::AssertionFailure() << "no X input to the dialog";
            if (waitUntil([&] { return dialogNamed("Open") == 0; }, 2000))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the file dialog stayed";
    }

    // The design's red label (100 x 50) shows in the client area.
    bool labelShows(xcb_window_t window) {
        const QRect client = clientRect(window);
        return client.isValid() && x->count(client, 0xFF0000) >= 100 * 50 * 3 / 4;
    }

    // The window is maximised, or normal with the design's client width at
    // the stored outer corner, once it is (bounded).
    ::testing::AssertionResult standsAs(xcb_window_t window, bool maximisedWindow) {
        const auto there = [&] {
            if (maximisedWindow)
                return maximised(window) && clientRect(window).width() == 1024;
            return !maximised(window) && clientRect(window).width() == 640 &&
                   outerRect(window).topLeft() == QPoint(50, 100);
        };
        if (waitUntil(there, kWindowWaitMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (maximised(window) ? "maximised" : "normal") << ", the client area at " << text(clientRect(window));
    }
};

} // namespace

// Opening a design never changes it: the canvas takes the design's size
// and its objects keep their places, whether the design is named on the
// command line or opened by File > Open into a maximised window (which
// stays maximised), made normal afterwards (the normal window, placed
// before or not, then takes the design's size where it stood) or placed by
// a window manager that says the frame late.
// F2 writes the file back byte for byte.
TEST_P(DesignerWindowOpensADesign, AndF2WritesItBackByteForByte) {
    const OpenCase& c = GetParam();
    if (!c.openbox)
        playWindowManager();
    seed(100, 50, 700, 500, c.storedState);
    const QByteArray written = sizedDesign();
    const QString design = root + "/work/d.txt";
    ASSERT_TRUE(writeFile(design, written));
    const ino_t before = inodeOf(design);
    ASSERT_TRUE(startEditor(c.commandLine ? QStringList{"d.txt"} : QStringList{}));
    const xcb_window_t window = c.openbox ? waitForManagedWindow(kTitle) : waitForWindow(kTitle);
    ASSERT_NE(window, 0u);
    if (c.maximisedBefore) {
        ASSERT_TRUE(waitUntil([&] { return outerRect(window) == QRect(50, 100, 700, 500); }, kWindowWaitMs))
            << "the window stands at " << text(outerRect(window));
        setMaximised(window, true);
    }
    if (!c.commandLine) {
        if (c.storedState == 2 || c.maximisedBefore) {
            ASSERT_TRUE(standsAs(window, true));
        }
        ASSERT_TRUE(openByMenu(window, design));
    }
    ASSERT_TRUE(waitUntil([&] { return labelShows(window); }, kWindowWaitMs, 50)) << "the design does not show";
    if (!c.openbox)
        sayFrame(window, QMargins(1, 20, 1, 5));
    if (c.madeNormal) {
        EXPECT_TRUE(standsAs(window, true));
        setMaximised(window, false);
    }
    EXPECT_TRUE(standsAs(window, c.maximised));

    EXPECT_EQ(pressF2AndRead(window, design, before), written);
    EXPECT_TRUE(standsAs(window, c.maximised));
    close();
    EXPECT_EQ(stored().state, c.closedState);
    EXPECT_EQ(contents(design), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignerWindowOpensADesign, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });
