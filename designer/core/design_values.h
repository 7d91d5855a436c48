#pragma once
// The window geometry that the design-values dialog shows and applies. The
// dialog's X and Y are the screen position of the client area's corner;
// the window itself is placed by its outer corner.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vistrel::designer {

struct DesignValues {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DesignValues&) const = default;
};

// The values offered for a window with the given outer rectangle and
// client size: one side border b is half the extra width; the client
// corner lies b in from the left and the whole extra height less b down.
DesignValues designValuesOf(const QRect& outer, const QSize& client);

// The sizes that the operator changed in the dialog.
struct ChangedSizes {
    bool width = false, height = false;
};

// The values that Ok applies to the present design, from those offered and
// those the dialog gives back. The dialog's up-downs hold 0 to 10000, so a
// larger canvas is shown at the limit: a width or height left as it was
// shown keeps the offered one, so that Ok without a change rescales
// nothing. A changed size, and X and Y, are the dialog's.
DesignValues confirmedDesignValues(const DesignValues& offered, const DesignValues& dialog, ChangedSizes changed);

// Where the window's outer corner goes for the client corner (x, y) of the
// confirmed values, with the borders measured before anything changes.
QPoint outerCornerFor(const DesignValues& values, const QRect& outer, const QSize& client);

} // namespace vistrel::designer
