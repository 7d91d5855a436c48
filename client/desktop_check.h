#pragma once
// Keeps a window reachable: a window whose top (left) edge lies above (left
// of) the desktop, or closer than 20 pixels to its bottom (right) edge or
// beyond, is moved to the desktop's top (left) edge.

#include <QPoint>
#include <QRect>

namespace vistrel::client {

// Returns the position (left, top) the window gets. desktop spans all monitors.
QPoint desktopCheck(QPoint windowTopLeft, const QRect& desktop);

} // namespace vistrel::client
