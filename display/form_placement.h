#pragma once
// Placing the display form on the desktop ("Client X", "Client Y"). The
// desktop is the rectangle that holds all screens. A position outside it
// falls back to the desktop's edge; on a framed form the position given is
// that of the client area.

#include <QRect>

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

// The union of all screens' geometries (an empty rectangle without screens).
QRect desktopRect();

} // namespace vistrel::display
