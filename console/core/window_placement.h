#pragma once
// The main window's stored position kept on the desktop.

#include <QPoint>
#include <QRect>

namespace vistrel::console {

// A top edge above the desktop's top, or one from which fewer than 20 pixels
// of the window would be left above the desktop's bottom, becomes the
// desktop's top; the left edge likewise with the desktop's left and width.
QPoint KeepOnDesktop(QPoint topLeft, const QRect& desktop);

// The window states as the settings store them.
enum StoredWindowState { WsNormal = 0, WsMinimized = 1, WsMaximized = 2 };

} // namespace vistrel::console
