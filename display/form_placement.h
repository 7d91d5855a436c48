#pragma once
// Placing the display form on the desktop ("Client X", "Client Y"). The
// desktop is the rectangle that holds all screens. A position outside it
// falls back to the desktop's edge; on a framed form the position given is
// that of the client area (a frame smaller than the form is none).

#include <QRect>
#include <optional>

namespace vistrel::display {

struct FormFrame {
    int width = 0;       // outer width, frame included
    int height = 0;      // outer height
    int clientWidth = 0; // client area
    int clientHeight = 0;
};

// The new left edge of the form for "Client X x".
int placeFormX(qint64 x, const QRect& desktop, const FormFrame& frame);
// The new top edge of the form for "Client Y y".
int placeFormY(qint64 y, const QRect& desktop, const FormFrame& frame);

// The client width (height) the form takes for "Client Width v" ("Client
// Height v"), given the desktop's width (height). A value below 1 is refused
// (nullopt, the form keeps its size): X11 has no window without area, so a
// form of width 0 would be unmapped and stay so until a later command sized
// it again, which designs that do not set the size never do. A value beyond
// the desktop's extent gets that extent: a form larger than all screens
// shows nothing more, while its picture would cost memory and time for every
// pixel. Without a desktop (no screen) MaxControlSize bounds it.
std::optional<int> formExtent(qint64 value, int desktopExtent);

// The union of all screens' geometries (an empty rectangle without screens).
QRect desktopRect();

} // namespace vistrel::display
