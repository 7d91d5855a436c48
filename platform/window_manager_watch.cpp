/*
 * Reports the frame and state a window manager gives a top-level widget, reading X11 properties
 * straight from the server when asked and falling back to the window system's own margins and the
 * widget's own state elsewhere. The constructor interns the atoms once and installs a native event
 * filter only when an X connection exists; a non-empty m_atoms marks that case for report() and
 * the destructor. The filter queues changed() when one of the window's watched properties changes.
 * A single-shot timer, armed by startFrameWait(), bounds how long report() leaves the frame
 * unknown.
 */
#include "platform/window_manager_watch.h"
#include "platform/x11_display.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace vistrel::platform {

namespace {

// The atoms read, in this order.
enum Atom {
    // The order must match AtomNames, since m_atoms is indexed by these values.
    FrameExtents,
    WmState,
    NetWmState,
    Maximised1,
    Maximised2,
    FullScreen,
    Hidden,
    SupportingWmCheck,
    Supported,
    AtomCount
};
constexpr std::array<const char*, AtomCount> AtomNames = {
    "_NET_FRAME_EXTENTS",         "WM_STATE",
    "_NET_WM_STATE",              "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_HIDDEN",       "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED"};

#if QT_CONFIG(xcb)

// xcb reply structures are allocated with malloc, so they are released with std::free.
template <typename T> using XReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> XReply<T> xreply(T* r) {
    return XReply<T>(r, &std::free);
}

// The root window of the screen the application opened (DISPLAY).
xcb_window_t xRoot(xcb_connection_t* c) {
    // The screen number is counted down as the iterator advances; the root of the screen reached
    // at zero is returned, and XCB_NONE if there are fewer screens.
    int screen = x11ScreenNumber();
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), --screen)
        if (screen == 0)
            return it.data->root;
    return XCB_NONE;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t w, quint32 atom, quint32 type, quint32 length) {
    return xcb_get_property(c, 0, w, atom, type, 0, length);
}

// The 32-bit values of a property of that type (empty when it is not set).
std::vector<quint32> values(xcb_connection_t* c, xcb_get_property_cookie_t cookie, quint32 type) {
    // No error pointer is passed, so a failed request gives a null reply and an empty list.
    auto r = xreply(xcb_get_property_reply(c, cookie, nullptr));
    if (!r || r->type != type || r->format != 32)
        return {};
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(r.get()));
    // The value length is in bytes; with format 32, a 16-byte value gives four values.
    return std::vector<quint32>(data, data + xcb_get_property_value_length(r.get()) / 4);
}

bool holds(const std::vector<quint32>& list, quint32 value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

#endif

} // namespace

WindowManagerWatch::WindowManagerWatch(QWidget* window, int frameWaitMs)
    : QObject(window), m_window(window), m_frameWait(new QTimer(this)) {
    m_frameWait->setSingleShot(true);
    m_frameWait->setInterval(frameWaitMs);
    connect(m_frameWait, &QTimer::timeout, this, [this] {
        m_frameWaitOver = true;
        emit changed();
    });
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = x11Connection()) {
        // All nine requests go out before any reply is awaited, costing one round trip in all.
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies;
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(qstrlen(AtomNames[i])), AtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            auto r = xreply(xcb_intern_atom_reply(c, cookies[i], nullptr));
            // An atom that cannot be interned stays as XCB_ATOM_NONE so that every index still
            // lines up.
            m_atoms.push_back(r ? r->atom : xcb_atom_t(XCB_ATOM_NONE));
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

WindowManagerWatch::~WindowManagerWatch() {
    // The application object may already be gone when this object is destroyed.
    if (!m_atoms.empty() && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowManagerWatch::startFrameWait() {
    // After the wait has ended it never starts again, and a running wait is not restarted, so the
    // bound runs from the first call.
    if (!m_frameWaitOver && !m_frameWait->isActive())
        m_frameWait->start();
}

QMargins WindowManagerWatch::systemMargins() const {
    const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

WindowManagerReport WindowManagerWatch::report() const {
    if (!m_window)
        return {QMargins(), Qt::WindowNoState, std::nullopt};
#if QT_CONFIG(xcb)
    xcb_connection_t* c = m_atoms.empty() ? nullptr : x11Connection();
    const xcb_window_t w = c ? xcb_window_t(m_window->internalWinId()) : XCB_NONE;
    const xcb_window_t root = c ? xRoot(c) : XCB_NONE;
    if (w != XCB_NONE && root != XCB_NONE) {
        // One round trip for what the window and the root say, one more to
        // see that the window manager named there is running.
        const auto check = askProperty(c, root, m_atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1);
        // The length is counted in 32-bit units, so up to 4096 supported atoms are read.
        const auto supported = askProperty(c, root, m_atoms[Supported], XCB_ATOM_ATOM, 4096);
        const auto extents = askProperty(c, w, m_atoms[FrameExtents], XCB_ATOM_CARDINAL, 4);
        const auto netState = askProperty(c, w, m_atoms[NetWmState], XCB_ATOM_ATOM, 64);
        const auto wmState = askProperty(c, w, m_atoms[WmState], m_atoms[WmState], 2);
        const auto size = xcb_get_geometry(c, w);
        const auto corner = xcb_translate_coordinates(c, w, root, 0, 0);
        // Replies are taken only after every request of this round has been sent.
        const std::vector<quint32> checkWindow = values(c, check, XCB_ATOM_WINDOW);
        const std::vector<quint32> supportedAtoms = values(c, supported, XCB_ATOM_ATOM);
        const std::vector<quint32> frame = values(c, extents, XCB_ATOM_CARDINAL);
        const std::vector<quint32> states = values(c, netState, XCB_ATOM_ATOM);
        const std::vector<quint32> iconic = values(c, wmState, m_atoms[WmState]);
        auto sizeReply = xreply(xcb_get_geometry_reply(c, size, nullptr));
        auto cornerReply = xreply(xcb_translate_coordinates_reply(c, corner, nullptr));
        std::optional<QRect> client;
        if (sizeReply && cornerReply)
            client = QRect(cornerReply->dst_x, cornerReply->dst_y, sizeReply->width, sizeReply->height);
        bool managerRuns = false;
        if (checkWindow.size() == 1) {
            const std::vector<quint32> own =
                values(c, askProperty(c, checkWindow[0], m_atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1),
                       XCB_ATOM_WINDOW);
            // The check window must name itself; otherwise the root's property may be left over
            // from a window manager that no longer runs.
            managerRuns = own.size() == 1 && own[0] == checkWindow[0];
        }
        if (!managerRuns) // no frame, and the window has the state it asked for
            return {QMargins(), ownState(), client};
        WindowManagerReport report;
        report.client = client;
        if (frame.size() == 4) // left, right, top, bottom
            report.frame = QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        else if (m_frameWaitOver || !holds(supportedAtoms, m_atoms[FrameExtents]))
            report.frame = systemMargins();
        // Only both maximised states together count as maximised.
        if (holds(states, m_atoms[Maximised1]) && holds(states, m_atoms[Maximised2]))
            report.state |= Qt::WindowMaximized;
        if (holds(states, m_atoms[FullScreen]))
            report.state |= Qt::WindowFullScreen;
        if (holds(states, m_atoms[Hidden]) || (!iconic.empty() && iconic[0] == 3)) // IconicState
            report.state |= Qt::WindowMinimized;
        return report;
    }
#endif
    // Without an X connection, window or root, the window system's margins and the window's own
    // state are reported, with no client area.
    return {systemMargins(), ownState(), std::nullopt};
}

Qt::WindowStates WindowManagerWatch::ownState() const {
    // The native window's: a widget's resize takes the maximised state off
    // the widget, not off its window.
    if (const QWindow* handle = m_window ? m_window->windowHandle() : nullptr)
        return handle->windowStates() & ~Qt::WindowActive;
    return m_window ? m_window->windowState() : Qt::WindowNoState;
}

bool WindowManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if QT_CONFIG(xcb)
    // Every path returns false, so Qt still handles each event itself.
    if (eventType != "xcb_generic_event_t" || !m_window)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window != xcb_window_t(m_window->internalWinId()))
        return false;
    if (property->atom == m_atoms[FrameExtents] || property->atom == m_atoms[NetWmState] ||
        property->atom == m_atoms[WmState])
        // Handled once Qt has taken the event in as well.
        QMetaObject::invokeMethod(this, &WindowManagerWatch::changed, Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace vistrel::platform
