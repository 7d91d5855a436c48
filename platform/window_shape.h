#pragma once
// See-through parts of a top-level window. On X11 a window's shape (the
// X shape extension) decides which of its pixels show, without a
// compositing manager; a window's alpha channel shows only where a
// compositing manager runs.

#include <QImage>
#include <QPoint>

class QWidget;

namespace vistrel::platform {

// True when the window system shows the alpha channel of a window: on X11
// while a compositing manager runs (it owns the selection _NET_WM_CM_S<n>
// of the screen; asked at most once a second), always on window systems
// that compose every window (Wayland, offscreen).
bool compositorRunning();

// True when a window's shape can be set (X11 with the shape extension).
bool windowShapeSupported();

// Within the rectangle of shown's size at origin (window coordinates), the
// window shows exactly the pixels whose bit is set in shown
// (QImage::Format_MonoLSB); its shape elsewhere stays as it was. A window
// without a shape shows all of itself. The pixels that stay shown are not
// hidden in between, so nothing flickers. Does nothing where unsupported or
// while the window has no native window.
void setWindowShapeRect(QWidget* window, QPoint origin, const QImage& shown);

// The whole window shows again (its shape is removed).
void clearWindowShape(QWidget* window);

} // namespace vistrel::platform
