#pragma once
// The X connection and screen the application opened, for the few things
// read or set on X11 directly (window shapes, the window manager's frame).

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

namespace vistrel::platform {

// Qt's own connection to the X server; null when the application does not
// run on X11.
xcb_connection_t* x11Connection();

// The screen number of the display the application opened (DISPLAY).
int x11ScreenNumber();

} // namespace vistrel::platform
#endif
