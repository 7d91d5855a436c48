/*
 * Gives Qt's own XCB connection, or null off X11 or before a GUI application exists, and the
 * screen number parsed from DISPLAY.
 */
#include "platform/x11_display.h"

#if QT_CONFIG(xcb)
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

namespace vistrel::platform {

xcb_connection_t* x11Connection() {
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

int x11ScreenNumber() {
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // An unparsable DISPLAY falls back to screen 0.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

} // namespace vistrel::platform
#endif
