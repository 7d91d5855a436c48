/*
 * Converts between a window's outer rectangle and the client-area values the dialog shows. Half
 * the extra width is taken as one side border and the rest of the extra height as the part above
 * the client area. The same split maps confirmed values back to an outer corner.
 */
#include "designer/core/design_values.h"

namespace vistrel::designer {

namespace {

struct Borders {
    int side;     // one side border
    int aboveTop; // extra height above the client area
};

Borders bordersOf(const QRect& outer, const QSize& client) {
    const int side = (outer.width() - client.width()) / 2;
    // Example: outer 400×330 with client 384×300 gives side 8 and aboveTop 330−300−8 = 22.
    return {side, outer.height() - client.height() - side};
}

} // namespace

DesignValues designValuesOf(const QRect& outer, const QSize& client) {
    const Borders b = bordersOf(outer, client);
    return {outer.x() + b.side, outer.y() + b.aboveTop, client.width(), client.height()};
}

DesignValues confirmedDesignValues(const DesignValues& offered, const DesignValues& dialog, ChangedSizes changed) {
    DesignValues v = dialog;
    // An untouched up-down may show a value clipped to its range, so the offered size is kept
    // instead.
    if (!changed.width)
        v.width = offered.width;
    if (!changed.height)
        v.height = offered.height;
    return v;
}

QPoint outerCornerFor(const DesignValues& values, const QRect& outer, const QSize& client) {
    const Borders b = bordersOf(outer, client);
    return {values.x - b.side, values.y - b.aboveTop};
}

} // namespace vistrel::designer
