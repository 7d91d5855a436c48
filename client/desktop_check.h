#pragma once
// Keeps a window reachable: a window whose top (left) edge lies above (left
// of) the desktop, or closer than 20 pixels to its bottom (right) edge or
// beyond, is moved to the desktop's top (left) edge.

#include <QPoint>
#include <QRect>

namespace vistrel::client {

// Returns the position (left, top) the window gets. desktop spans all monitors.
QPoint desktopCheck(QPoint windowTopLeft, const QRect& desktop);

// Positions a stored window rectangle may have: beyond any desktop, small
// enough that right and bottom edges stay within an int.
inline constexpr qint64 MaxStoredPosition = 65536;

// A window rectangle from the four stored numbers, whatever they hold:
// width and height clamped to 1 .. MaxControlSize, left and top to
// +-MaxStoredPosition.
QRect storedWindowRect(qint64 left, qint64 top, qint64 width, qint64 height);

} // namespace vistrel::client
