// The keyboard on a PC that runs the console and the display client side by
// side: VXQClient with "Always on Top" on an Xvfb of its own under a window
// manager (openbox), and a stand-in console window beside it. The operator
// clicks the console with real X input (xdotool); the console keeps the
// keyboard while the display window stays in front. Only 127.0.0.1 is used.
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/support/own_processes.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::reply;
using vistrel::test::waitUntil;

namespace {

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
constexpr quint32 kGreen = 0x00FF00, kWhite = 0xFFFFFF;

xcb_window_t activeWindow(const vistrel::test::XScreen& x) {
    const std::vector<quint32> active = x.property(x.screen->root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.empty() ? 0 : active.front();
}

xcb_window_t inputFocus(const vistrel::test::XScreen& x) {
    auto r = reply(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
    return r ? r->focus : 0;
}

// Stacking order of the managed windows, bottom first.
qsizetype stackingPlace(const vistrel::test::XScreen& x, xcb_window_t w) {
    const std::vector<quint32> order = x.property(x.screen->root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == w)
            return qsizetype(i);
    return -1;
}

class KeyboardFocus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(namesakes.running());
        for (const char* tool : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        display = vistrel::test::startXvfb(server, "800x600x24");
        ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
        x = std::make_unique<vistrel::test::XScreen>(display);
        ASSERT_TRUE(x->ok()) << "cannot connect to " << display.toStdString();

        ASSERT_TRUE(vistrel::test::startOpenbox(windowManager, display, vistrel::test::testRoot()))
            << "openbox did not start";

        port = vistrel::test::reserveTestPort();
        ASSERT_NE(port, 0);
        vistrel::test::seedClientWindow(port);
        seed("Always on Top", 1);
    }

    void TearDown() override {
        for (QProcess* p : {&client, &windowManager, &server})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    static void seed(const char* name, int value) {
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    }

    // The stand-in console: a green window over the whole screen, managed
    // by the window manager, that records the keys it gets.
    xcb_window_t showConsole() {
        const xcb_window_t w = xcb_generate_id(x->c);
        const uint32_t values[] = {kGreen, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE};
        xcb_create_window(x->c, XCB_COPY_FROM_PARENT, w, x->screen->root, 0, 0, 800, 600, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, x->screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const QByteArray name = "Console";
        xcb_change_property(x->c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(name.size()), name.data());
        xcb_map_window(x->c, w);
        xcb_flush(x->c);
        return w;
    }

    // True when a key press reached the window (events read so far).
    bool keyPressed(xcb_window_t w) {
        while (auto event = reply(xcb_poll_for_event(x->c)))
            if ((event->response_type & 0x7F) == XCB_KEY_PRESS &&
                reinterpret_cast<xcb_key_press_event_t*>(event.get())->event == w)
                pressed = true;
        return pressed;
    }

    void startClient() {
        ASSERT_TRUE(vistrel::test::startClientOn(client, own, display, port));
        send("Application Visible 0\r\nClient Color 16777215");
        ASSERT_TRUE(waitUntil([&] { return (window = x->managedWindow("Client")) != 0; }, vistrel::test::HangMs))
            << "the display window is not managed";
    }

    void send(const QByteArray& datagram) {
        QUdpSocket s;
        ASSERT_EQ(s.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
    }

    // Real X input through the XTest extension.
    bool xdotool(const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        tool.setProcessEnvironment(env);
        tool.start(QStandardPaths::findExecutable("xdotool"), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    QProcess server, windowManager, client;
    vistrel::test::RunningNamesakes namesakes{{"VXQClient", "VXQMultisport"}};
    vistrel::test::OwnProcesses own;
    QString display;
    std::unique_ptr<vistrel::test::XScreen> x;
    quint16 port = 0;
    xcb_window_t window = 0;
    bool pressed = false;
};

} // namespace

TEST_F(KeyboardFocus, AClickedConsoleKeepsTheKeyboardAndTheDisplayStaysInFront) {
    const xcb_window_t console = showConsole();
    ASSERT_TRUE(waitUntil([&] { return x->managedWindow("Console") == console; }, vistrel::test::HangMs));
    startClient();
    // The display window has the keyboard, as after its start.
    ASSERT_TRUE(xdotool({"windowactivate", "--sync", QString::number(window)}));
    ASSERT_TRUE(waitUntil([&] { return activeWindow(*x) == window; }, vistrel::test::HangMs));
    ASSERT_TRUE(waitUntil([&] { return x->pixel(100, 100) == kWhite; }, vistrel::test::HangMs))
        << "the display window is not shown";

    // The operator clicks the console beside the display window.
    ASSERT_TRUE(xdotool({"mousemove", "--sync", "600", "400", "click", "1"}));
    ASSERT_TRUE(waitUntil([&] { return activeWindow(*x) == console; }, vistrel::test::HangMs))
        << "the click did not reach openbox";
    // The client's answer to losing the keyboard comes within this time; the
    // console keeps the keyboard all through it.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        ASSERT_EQ(activeWindow(*x), console) << "after " << clock.elapsed() << " ms";
        QThread::msleep(20);
    }
    EXPECT_EQ(inputFocus(*x), console);
    ASSERT_TRUE(xdotool({"key", "F5"}));
    EXPECT_TRUE(waitUntil([&] { return keyPressed(console); }, vistrel::test::HangMs))
        << "F5 did not reach the console";

    // The display window stays in front; the console shows beside it.
    EXPECT_GT(stackingPlace(*x, window), stackingPlace(*x, console));
    EXPECT_EQ(x->pixel(100, 100), kWhite);
    EXPECT_EQ(x->pixel(600, 400), kGreen);
    send("Application Exit");
    EXPECT_TRUE(client.waitForFinished(30000));
}
