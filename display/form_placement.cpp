#include "display/form_placement.h"

#include "display/vcl_types.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vistrel::display {

namespace {

int toInt(qint64 v) {
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A frame smaller than the client area it holds is none: while a window
// manager takes a new window into its frame, the frame can still have its
// first size (1 x 1), and a form moved by it would stand far off its place.
bool framed(const FormFrame& frame) {
    return frame.width >= frame.clientWidth && frame.height >= frame.clientHeight &&
           (frame.width != frame.clientWidth || frame.height != frame.clientHeight);
}

} // namespace

// Halvings divide integers and drop the remainder toward 0 (C++ division).
int placeFormX(qint64 x, const QRect& desktop, const FormFrame& frame) {
    const qint64 left = desktop.left();
    if (x < left || x > qint64(desktop.width()) - std::llabs(left))
        x = left;
    if (framed(frame) && frame.clientWidth != frame.width)
        x -= (qint64(frame.width) - frame.clientWidth) / 2;
    return toInt(x);
}

int placeFormY(qint64 y, const QRect& desktop, const FormFrame& frame) {
    const qint64 top = desktop.top();
    if (y < top || y > qint64(desktop.height()) - std::llabs(top))
        y = top;
    if (framed(frame) && frame.clientHeight != frame.height)
        y -= (qint64(frame.height) - frame.clientHeight) - (qint64(frame.width) - frame.clientWidth) / 2;
    return toInt(y);
}

std::optional<int> formExtent(qint64 value, int desktopExtent) {
    if (value < 1)
        return std::nullopt;
    const int bound = desktopExtent > 0 ? std::min(desktopExtent, MaxControlSize) : MaxControlSize;
    return int(std::min<qint64>(value, bound));
}

QRect desktopRect() {
    QRect r;
    for (const QScreen* s : QGuiApplication::screens())
        r = r.united(s->geometry());
    return r;
}

} // namespace vistrel::display
