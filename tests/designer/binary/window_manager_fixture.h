#pragma once
// VXQDesigner under a window manager (openbox on an Xvfb of its own), and
// what the tests see of its window through the window manager's own
// properties: where the frame stands, whether the window is maximised. Or
// under a window manager that the test plays itself: it says that it runs
// and, when the test wants, the frame of a window, and does nothing else.

#include "tests/designer/binary/designer_process.h"

#include <QMargins>
#include <QRect>
#include <algorithm>
#include <vector>

namespace vistrel::test::designer {

// How long a test waits for what the editor does at once: it starts slowly
// under the sanitizers on a busy machine, and only a hang takes longer.
constexpr int kWindowWaitMs = 60000;

class DesignerUnderOpenbox : public DesignerOnX {
protected:
    // withOpenbox false: no window manager runs unless the test plays one.
    explicit DesignerUnderOpenbox(const char* folder, bool withOpenbox = true)
        : DesignerOnX(folder), m_withOpenbox(withOpenbox) {}

    void SetUp() override {
        if (m_withOpenbox && QStandardPaths::findExecutable("openbox").isEmpty())
            GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
        DesignerOnX::SetUp();
        if (IsSkipped() || HasFatalFailure() || !m_withOpenbox)
            return;
        ASSERT_TRUE(startOpenbox(windowManager, display, root)) << "openbox did not start";
    }
    void TearDown() override {
        for (QProcess* p : {&editor, &windowManager})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        DesignerOnX::TearDown();
    }

    // SIGTERM closes the window as its close box does.
    void close() {
        editor.terminate();
        ASSERT_TRUE(editor.waitForFinished(kWindowWaitMs));
        EXPECT_EQ(editor.exitCode(), 0);
    }

    // The window of that title that the window manager manages, once there
    // (bounded), or 0.
    xcb_window_t waitForManagedWindow(const QByteArray& title) {
        xcb_window_t found = 0;
        waitUntil(
            [&] {
                found = x->managedWindow(title);
                return found != 0 || editor.state() == QProcess::NotRunning;
            },
            kWindowWaitMs);
        return found;
    }

    // The client area on the screen.
    QRect clientRect(xcb_window_t w) const {
        auto geometry = reply(xcb_get_geometry_reply(x->c, xcb_get_geometry(x->c, w), nullptr));
        auto corner = reply(
            xcb_translate_coordinates_reply(x->c, xcb_translate_coordinates(x->c, w, x->screen->root, 0, 0), nullptr));
        if (!geometry || !corner)
            return {};
        return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    }

    // The window with the frame the window manager puts around it.
    QRect outerRect(xcb_window_t w) const {
        const std::vector<quint32> e = x->property(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (e.size() != 4)
            return {};
        return clientRect(w).marginsAdded(QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])));
    }

    bool maximised(xcb_window_t w) const {
        const std::vector<quint32> states = x->property(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
        const auto has = [&](const char* name) {
            return std::find(states.begin(), states.end(), x->atom(name)) != states.end();
        };
        return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    // What the maximise button of the window's frame does.
    void setMaximised(xcb_window_t w, bool on) const {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = x->atom("_NET_WM_STATE");
        event.data.data32[0] = on ? 1 : 0;
        event.data.data32[1] = x->atom("_NET_WM_STATE_MAXIMIZED_VERT");
        event.data.data32[2] = x->atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        event.data.data32[3] = 1; // from an application
        xcb_send_event(x->c, 0, x->screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(x->c);
    }

    // The test plays a window manager that says it runs (as the EWMH asks:
    // a window of its own named on the root and on itself) and that it
    // reports frames.
    void playWindowManager() {
        const xcb_window_t check = xcb_generate_id(x->c);
        xcb_create_window(x->c, XCB_COPY_FROM_PARENT, check, x->screen->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t w : {x->screen->root, check})
            setProperty(w, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
        setProperty(x->screen->root, "_NET_SUPPORTED", XCB_ATOM_ATOM,
                    {x->atom("_NET_SUPPORTING_WM_CHECK"), x->atom("_NET_FRAME_EXTENTS"), x->atom("_NET_WM_STATE")});
    }

    // The frame the played window manager says of the window (left, top,
    // right, bottom).
    void sayFrame(xcb_window_t w, const QMargins& frame) {
        setProperty(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL,
                    {quint32(frame.left()), quint32(frame.right()), quint32(frame.top()), quint32(frame.bottom())});
    }

    void setProperty(xcb_window_t w, const char* name, xcb_atom_t type, const std::vector<quint32>& values) {
        xcb_change_property(x->c, XCB_PROP_MODE_REPLACE, w, x->atom(name), type, 32, uint32_t(values.size()),
                            values.data());
        xcb_flush(x->c);
    }

    QProcess windowManager;

private:
    bool m_withOpenbox;
};

} // namespace vistrel::test::designer
