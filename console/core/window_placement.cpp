/*
 * Checks the two coordinates of a stored top-left corner separately, and moves an edge that fails
 * all the way back to the desktop's start rather than only partly back in.
 */
#include "console/core/window_placement.h"

namespace vistrel::console {

namespace {
constexpr int Reachable = 20;

int keep(int edge, int desktopStart, int desktopSize) {
    // Example with desktop left 0 and width 1920: x 1910 fails because 0 + 1920 < 1910 + 20, so it
    // becomes 0, while x 1900 stays.
    if (edge < desktopStart || desktopStart + desktopSize < edge + Reachable)
        return desktopStart;
    return edge;
}
} // namespace

QPoint KeepOnDesktop(QPoint topLeft, const QRect& desktop) {
    return {keep(topLeft.x(), desktop.left(), desktop.width()), keep(topLeft.y(), desktop.top(), desktop.height())};
}

} // namespace vistrel::console
