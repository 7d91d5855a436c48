/*
 * Clamps a window's top-left corner into the desktop rectangle one axis at a time, and builds a
 * window rectangle from four stored numbers so that every value fits an int.
 */
#include "client/desktop_check.h"

#include "display/vcl_types.h"

#include <algorithm>

namespace vistrel::client {

namespace {
// One axis: start is the window's edge, origin and extent the desktop's.
int checkAxis(qint64 start, qint64 origin, qint64 extent) {
    // Example: desktop left 0, width 1920; a left edge of 1910 gives 1920 < 1930, so the window
    // moves to 0, while 1900 stays.
    if (start < origin || origin + extent < start + 20)
        return static_cast<int>(origin);
    return static_cast<int>(start);
}
} // namespace

QPoint desktopCheck(QPoint windowTopLeft, const QRect& desktop) {
    return {checkAxis(windowTopLeft.x(), desktop.left(), desktop.width()),
            checkAxis(windowTopLeft.y(), desktop.top(), desktop.height())};
}

QRect storedWindowRect(qint64 left, qint64 top, qint64 width, qint64 height) {
    const auto position = [](qint64 v) { return int(std::clamp(v, -MaxStoredPosition, MaxStoredPosition)); };
    const auto extent = [](qint64 v) { return int(std::clamp<qint64>(v, 1, display::MaxControlSize)); };
    return QRect(position(left), position(top), extent(width), extent(height));
}

} // namespace vistrel::client
