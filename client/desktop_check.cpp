#include "client/desktop_check.h"

namespace vistrel::client {

namespace {
// One axis: start is the window's edge, origin and extent the desktop's.
int checkAxis(qint64 start, qint64 origin, qint64 extent) {
    if (start < origin || origin + extent < start + 20)
        return static_cast<int>(origin);
    return static_cast<int>(start);
}
} // namespace

QPoint desktopCheck(QPoint windowTopLeft, const QRect& desktop) {
    return {checkAxis(windowTopLeft.x(), desktop.left(), desktop.width()),
            checkAxis(windowTopLeft.y(), desktop.top(), desktop.height())};
}

} // namespace vistrel::client
