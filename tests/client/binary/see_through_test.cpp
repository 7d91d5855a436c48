// The display window's see-through colour on a real X server: VXQClient runs
// on an Xvfb of its own above a green window, and the screen's pixels show
// where the green shines through. Only 127.0.0.1 is used.
#include "platform/registry.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QStandardPaths>
#include <QThread>
#include <QUdpSocket>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <xcb/shape.h>
#include <xcb/xcb.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");

constexpr quint32 kGreen = 0x00FF00, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool portTaken(quint16 port) {
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

// A connection of the test's own to the X server: the green window below,
// and the screen's pixels.
class XScreen {
public:
    explicit XScreen(const QString& display) {
        c = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(c))
            return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    ~XScreen() {
        if (c)
            xcb_disconnect(c);
    }
    bool ok() const { return screen != nullptr; }

    // A window of one colour over the whole screen, below every later one.
    void showBackground(quint32 rgb) {
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t values[] = {rgb, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, w);
        xcb_flush(c);
    }

    // What the screen shows, 0xRRGGBB.
    std::optional<quint32> pixel(int x, int y) {
        auto img = reply(xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(x), int16_t(y), 1, 1, ~0u), nullptr));
        if (!img || xcb_get_image_data_length(img.get()) < 4)
            return std::nullopt;
        quint32 v = 0;
        std::memcpy(&v, xcb_get_image_data(img.get()), 4);
        return v & 0xFFFFFF;
    }

    // Counts of the colours inside a rectangle.
    int count(const QRect& r, quint32 rgb) {
        auto img =
            reply(xcb_get_image_reply(c,
                                      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(r.x()),
                                                    int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), ~0u),
                                      nullptr));
        if (!img)
            return -1;
        const auto* data = reinterpret_cast<const quint32*>(xcb_get_image_data(img.get()));
        const int n = xcb_get_image_data_length(img.get()) / 4;
        int hits = 0;
        for (int i = 0; i < n; ++i)
            hits += (data[i] & 0xFFFFFF) == rgb;
        return hits;
    }

    // The top-level window named so (WM_NAME), or 0.
    xcb_window_t windowNamed(const QByteArray& name) {
        auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr));
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            auto prop = reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr));
            if (prop && QByteArray(static_cast<const char*>(xcb_get_property_value(prop.get())),
                                   xcb_get_property_value_length(prop.get())) == name)
                return children[i];
        }
        return 0;
    }

    bool shaped(xcb_window_t w) {
        auto extents = reply(xcb_shape_query_extents_reply(c, xcb_shape_query_extents(c, w), nullptr));
        return extents && extents->bounding_shaped;
    }

    int depth(xcb_window_t w) {
        auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        return geometry ? geometry->depth : 0;
    }

    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
};

class SeeThrough : public ::testing::Test {
protected:
    void SetUp() override {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): no X server to show the window on";
        // Xvfb picks a free display number itself and names it on stdout.
        server.start(xvfb, {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"});
        ASSERT_TRUE(server.waitForStarted(10000));
        ASSERT_TRUE(waitUntil(
            [&] {
                server.waitForReadyRead(50);
                return server.canReadLine() || server.state() == QProcess::NotRunning;
            },
            20000));
        const QByteArray number = server.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty()) << "Xvfb named no display";
        display = ":" + QString::fromLatin1(number);
        x = std::make_unique<XScreen>(display);
        ASSERT_TRUE(x->ok()) << "cannot connect to " << display.toStdString();
        x->showBackground(kGreen);
        ASSERT_TRUE(waitUntil([&] { return x->pixel(700, 500) == kGreen; }, 5000));

        const QString root = vistrel::test::testRoot();
        QDir().mkpath(root + "/start");
        for (int attempt = 0; attempt < 200 && port == 0; ++attempt) {
            const auto candidate = quint16(20000 + QRandomGenerator::global()->bounded(12000));
            if (!portTaken(candidate))
                port = candidate;
        }
        ASSERT_NE(port, 0);
        seed("UDP Port", port);
        seed("Client Window Left", 0);
        seed("Client Window Top", 0);
        seed("Client Window Width", 400);
        seed("Client Window Height", 200);
        Registry::writeString(RegistryRoot::CurrentUser, "Software\\ZELK-TIMING\\Vistrel\\Client\\Files",
                              "Work Directory", root + "/work");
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.insert("VISTREL_MESSAGE_ANSWER", "1");
        env.insert("VISTREL_MESSAGE_LOG", vistrel::test::testRoot() + "/messages.log");
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test-bus");
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(vistrel::test::testRoot() + "/start");
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(VXQCLIENT_PATH, {});
        ASSERT_TRUE(client.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([&] { return portTaken(port) || client.state() == QProcess::NotRunning; }, 30000));
        ASSERT_EQ(client.state(), QProcess::Running);
        // The control panel out of the way; the display window white.
        send("Application Visible 0\r\nClient Color 16777215\r\nClient TColor 16777215");
        ASSERT_TRUE(waitUntil([&] { return x->pixel(5, 5) == kWhite; }, 20000)) << "the display window is not shown";
        window = x->windowNamed("Client");
        ASSERT_NE(window, 0u);
    }

    void send(const QByteArray& datagram) {
        QUdpSocket s;
        ASSERT_EQ(s.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
    }

    // Waits for the screen pixel to take the colour.
    bool shows(int px, int py, quint32 rgb) {
        return waitUntil([&] { return x->pixel(px, py) == rgb; }, 5000);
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
