// The display window's see-through colour and its size on a real X server:
// VXQClient runs on an Xvfb of its own above a green window, and the screen's
// pixels show where the green shines through. Only 127.0.0.1 is used.
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/support/own_processes.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

using vistrel::test::reply;
using vistrel::test::waitUntil;
using vistrel::test::XScreen;

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");

constexpr quint32 kGreen = 0x00FF00, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

class SeeThrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(namesakes.running());
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): no X server to show the window on";
        display = vistrel::test::startXvfb(server, "800x600x24");
        ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
        x = std::make_unique<XScreen>(display);
        ASSERT_TRUE(x->ok()) << "cannot connect to " << display.toStdString();
        x->showBackground(kGreen);
        ASSERT_TRUE(waitUntil([&] { return x->pixel(700, 500) == kGreen; }, vistrel::test::HangMs));

        port = vistrel::test::reserveTestPort();
        ASSERT_NE(port, 0);
        vistrel::test::seedClientWindow(port);
    }

    void TearDown() override {
        for (QProcess* p : {&client, &compositor, &server})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    static void seed(const char* name, int value) {
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    }

    void startClient() {
        ASSERT_TRUE(vistrel::test::startClientOn(client, own, display, port));
        // The control panel out of the way; the display window white.
        send("Application Visible 0\r\nClient Color 16777215\r\nClient TColor 16777215");
        ASSERT_TRUE(waitUntil([&] { return x->pixel(5, 5) == kWhite; }, vistrel::test::HangMs))
            << "the display window is not shown";
        window = x->windowNamed("Client");
        ASSERT_NE(window, 0u);
    }

    void send(const QByteArray& datagram) {
        QUdpSocket s;
        ASSERT_EQ(s.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
    }

    // Waits for the screen pixel to take the colour.
    bool shows(int px, int py, quint32 rgb) {
        return waitUntil([&] { return x->pixel(px, py) == rgb; }, vistrel::test::HangMs);
    }

    // A scoreboard: a red box with a box of the see-through colour on it,
    // and a blue label with white text.
    void showScoreboard() {
        send("Shape 0 X 20\r\nShape 0 Y 20\r\nShape 0 Width 100\r\nShape 0 Height 100\r\n"
             "Shape 0 BColor 255\r\nShape 0 PColor 255\r\nShape 0 Visible 1\r\n"
             "Shape 1 X 50\r\nShape 1 Y 50\r\nShape 1 Width 20\r\nShape 1 Height 20\r\n"
             "Shape 1 BColor 16777215\r\nShape 1 PColor 16777215\r\nShape 1 Visible 1\r\n"
             "Label 1 Color 16711680\r\nLabel 1 Transparent 0\r\nLabel 1 FontSize 40\r\n"
             "Label 1 FontColor 16777215\r\nLabel 1 X 200\r\nLabel 1 Y 20\r\nLabel 1 Text 88\r\n"
             "Label 1 Visible 1");
    }

    void expectScoreboardOverGreen() {
        EXPECT_TRUE(shows(5, 5, kGreen)) << "background of the see-through colour";
        EXPECT_TRUE(shows(30, 30, kRed));
        EXPECT_TRUE(shows(60, 60, kGreen)) << "an object of the see-through colour";
        EXPECT_TRUE(shows(300, 150, kGreen));
        // The label: blue background, its white strokes see-through.
        const QRect label(200, 20, 50, 40);
        EXPECT_GT(x->count(label, kBlue), 200);
        EXPECT_GT(x->count(label, kGreen), 20);
        EXPECT_EQ(x->count(label, kWhite), 0);
    }

    // Programs of the client's name beside it; the test's own processes
    // apart from them.
    vistrel::test::RunningNamesakes namesakes{{"VXQClient", "VXQMultisport"}};
    vistrel::test::OwnProcesses own;
    QProcess server, compositor, client;
    QString display;
    std::unique_ptr<XScreen> x;
    quint16 port = 0;
    xcb_window_t window = 0;
};

} // namespace

// Without a compositing manager the window's shape lets the window below
// show, and follows what the display shows.
TEST_F(SeeThrough, WindowShapeWithoutCompositor) {
    startClient();
    showScoreboard();
    EXPECT_TRUE(shows(30, 30, kRed));
    EXPECT_TRUE(shows(5, 5, kWhite)); // still opaque
    EXPECT_FALSE(x->shaped(window));

    send("Client Transparent 1");
    expectScoreboardOverGreen();
    EXPECT_TRUE(x->shaped(window));

    send("Shape 0 Visible 0");
    EXPECT_TRUE(shows(30, 30, kGreen)) << "the shape follows a hidden object";
    send("Shape 0 Visible 1"); // on top of shape 1 now
    EXPECT_TRUE(shows(30, 30, kRed));
    EXPECT_TRUE(shows(60, 60, kRed));
    send("Shape 1 Visible 1");
    EXPECT_TRUE(shows(60, 60, kGreen));

    send("Client Transparent 0");
    EXPECT_TRUE(shows(5, 5, kWhite));
    EXPECT_TRUE(shows(60, 60, kWhite));
    EXPECT_FALSE(x->shaped(window));
    send("Application Exit");
    EXPECT_TRUE(client.waitForFinished(30000));
}

// Under a compositing manager the window has an alpha channel, and the
// see-through pixels are transparent in it; the window needs no shape.
TEST_F(SeeThrough, AlphaChannelUnderCompositor) {
    const QString xcompmgr = QStandardPaths::findExecutable("xcompmgr");
    if (xcompmgr.isEmpty())
        GTEST_SKIP() << "xcompmgr is not installed (package xcompmgr): no compositing manager";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    compositor.setProcessEnvironment(env);
    compositor.start(xcompmgr, {});
    ASSERT_TRUE(compositor.waitForStarted(10000));
    XScreen& s = *x;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QByteArray name = "_NET_WM_CM_S0";
            auto atom =
                reply(xcb_intern_atom_reply(s.c, xcb_intern_atom(s.c, 0, uint16_t(name.size()), name.data()), nullptr));
            auto owner = reply(xcb_get_selection_owner_reply(s.c, xcb_get_selection_owner(s.c, atom->atom), nullptr));
            return owner && owner->owner != XCB_NONE;
        },
        10000))
        << "xcompmgr did not start";

    startClient();
    EXPECT_EQ(x->depth(window), 32);
    showScoreboard();
    send("Client Transparent 1");
    expectScoreboardOverGreen();
    EXPECT_FALSE(x->shaped(window));
    send("Application Exit");
    EXPECT_TRUE(client.waitForFinished(30000));
}

// The same screen, for the size of the display window.
using DisplayWindowSize = SeeThrough;

// A width or height below 1 leaves the window as it was, so the next design
// shows although it does not set the size; a size beyond the screen makes
// the window as large as the screen.
TEST_F(DisplayWindowSize, NextDesignShowsAfterASizeBelowOne) {
    startClient();
    send("Client Width -2147483648");
    send("Client Height 0");
    send("Client Clear\r\nClient Color 255"); // a design without size lines
    EXPECT_TRUE(shows(5, 5, kRed));
    EXPECT_TRUE(shows(395, 195, kRed));
    EXPECT_TRUE(shows(405, 100, kGreen));
    EXPECT_TRUE(shows(100, 205, kGreen));

    send("Client Width 2147483647\r\nClient Height 2147483647");
    EXPECT_TRUE(shows(799, 599, kRed));
    send("Application Exit");
    EXPECT_TRUE(client.waitForFinished(30000));
}
