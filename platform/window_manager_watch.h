#pragma once
// What the window manager says of a top-level window: the frame it puts
// around the window and the state it gives it. On X11 these are the
// window's properties _NET_FRAME_EXTENTS and _NET_WM_STATE (and WM_STATE),
// read from the X server when asked, so they are never older than the
// event being handled; a change of either is announced. The frame is known
// only once the window manager has set it; without a window manager there
// is no frame. Elsewhere (offscreen, Wayland) the window system's own
// margins and the window's own state stand for them.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QPointer>
#include <optional>
#include <vector>

class QTimer;
class QWidget;

namespace vistrel::platform {

struct WindowManagerReport {
    // Left, top, right and bottom; none while a window manager runs that
    // has not said it yet.
    std::optional<QMargins> frame;
    // Maximised, minimised, full screen, as the window manager has it.
    Qt::WindowStates state = Qt::WindowNoState;
    // X11: where the window's client area stands on the screen now, as the
    // X server has it (events about it may still wait to be handled).
    std::optional<QRect> client;
};

class WindowManagerWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // window: a top-level widget. A frame that a running window manager
    // has not set frameWaitMs after startFrameWait is taken from the window
    // system's own margins, so that a window manager that never sets it
    // does not keep the window waiting for ever.
    explicit WindowManagerWatch(QWidget* window, int frameWaitMs = 30000);
    ~WindowManagerWatch() override;

    WindowManagerReport report() const;
    // The window is on the screen: the bound on waiting for its frame runs
    // from now (once).
    void startFrameWait();

signals:
    // The frame or the state of the window changed, or waiting for the
    // frame ended.
    void changed();

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // The window system's own margins of the window, and the state the
    // window asked for.
    QMargins systemMargins() const;
    Qt::WindowStates ownState() const;

    QPointer<QWidget> m_window;
    QTimer* m_frameWait;
    bool m_frameWaitOver = false;
    // X11: the atoms of the properties read (none elsewhere).
    std::vector<quint32> m_atoms;
};

} // namespace vistrel::platform
