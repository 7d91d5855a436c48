#pragma once
// What the tests of the VXQClient process share: a free UDP port, the client
// started on an X display, and an X server of their own (Xvfb) with a
// connection of the test to it.

#include "platform/registry.h"
#include "tests/support/loopback_processes.h"
#include "tests/support/own_processes.h"
#include "tests/support/test_env.h"
#include "tests/support/test_ports.h"
#include "tests/support/xcb_reply.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QStandardPaths>
#include <QThread>
#include <QUdpSocket>
#include <QVector>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace vistrel::test {

// Seeds the client's settings: the port, and a display window of 400 x 200
// at 0, 0.
inline void seedClientWindow(quint16 port) {
    using vistrel::platform::Registry;
    using vistrel::platform::RegistryRoot;
    const QString settings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
    for (const auto& [name, value] : {std::pair{"UDP Port", int(port)}, std::pair{"Client Window Left", 0},
                                      std::pair{"Client Window Top", 0}, std::pair{"Client Window Width", 400},
                                      std::pair{"Client Window Height", 200}})
        Registry::writeInteger(RegistryRoot::CurrentUser, settings, name, value);
    Registry::writeString(RegistryRoot::CurrentUser, "Software\\ZELK-TIMING\\Vistrel\\Client\\Files",
                          "Work Directory", testRoot() + "/work");
}

#ifdef VXQCLIENT_PATH
// Starts VXQClient on the X display with answered message boxes; true when
// it runs and listens on the port.
inline bool startClientOn(QProcess& client, OwnProcesses& own, const QString& display, quint16 port) {
    QDir().mkpath(testRoot() + "/start");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.insert("VISTREL_MESSAGE_ANSWER", "1");
    env.insert("VISTREL_MESSAGE_LOG", testRoot() + "/messages.log");
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test-bus");
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(testRoot() + "/start");
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    own.start(client, VXQCLIENT_PATH);
    return client.waitForStarted(10000) &&
           waitUntil([&] { return udpPortBound(port) || client.state() == QProcess::NotRunning; }, 30000) &&
           client.state() == QProcess::Running;
}

#endif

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

    // The pixels inside a rectangle, row by row, 0xRRGGBB; empty when the
    // server gave none.
    QVector<quint32> pixels(const QRect& r) {
        auto img =
            reply(xcb_get_image_reply(c,
                                      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(r.x()),
                                                    int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), ~0u),
                                      nullptr));
        QVector<quint32> out;
        if (!img)
            return out;
        const auto* data = reinterpret_cast<const quint32*>(xcb_get_image_data(img.get()));
        const int n = xcb_get_image_data_length(img.get()) / 4;
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out << (data[i] & 0xFFFFFF);
        return out;
    }

    // Counts of the colours inside a rectangle.
    int count(const QRect& r, quint32 rgb) {
        const QVector<quint32> shown = pixels(r);
        if (shown.isEmpty())
            return -1;
        return int(std::count(shown.begin(), shown.end(), rgb));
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

    xcb_atom_t atom(const QByteArray& name) const {
        auto r =
            reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The 32-bit values of a window's property: of the root window's
    // _NET_CLIENT_LIST the windows the window manager manages, of a window's
    // _NET_WM_STATE its states...
    std::vector<quint32> property(xcb_window_t w, const QByteArray& name, xcb_atom_t type) const {
        auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(name), type, 0, 1024), nullptr));
        if (!r || r->format != 32)
            return {};
        const auto* first = static_cast<const quint32*>(xcb_get_property_value(r.get()));
        return std::vector<quint32>(first, first + xcb_get_property_value_length(r.get()) / 4);
    }

    // A window's title (WM_NAME).
    QByteArray nameOf(xcb_window_t w) const {
        auto r = reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr));
        return r ? QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())),
                              xcb_get_property_value_length(r.get()))
                 : QByteArray();
    }

    // The window of that title that the window manager manages, or 0.
    xcb_window_t managedWindow(const QByteArray& name) const {
        for (const quint32 w : property(screen->root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
            if (nameOf(w) == name)
                return w;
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

} // namespace vistrel::test
