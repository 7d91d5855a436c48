#include "display/label_geometry.h"

#include <algorithm>

namespace vistrel::display {

qint64 clampLabelAnchor(qint64 x) {
    constexpr qint64 limit = qint64(MaxControlSize) * 3;
    return std::clamp<qint64>(x, -limit, limit);
}

qint64 labelLeftForX(qint64 x, int width, TAlignment alignment) {
    switch (alignment) {
    case TAlignment::Center:
        return x - width / 2;
    case TAlignment::Right:
        return x - width;
    case TAlignment::Left:
        break;
    }
    return x;
}

qint64 labelLeftForWidth(int left, int oldWidth, int newWidth, TAlignment alignment, bool autoSize) {
    if (autoSize)
        return left;
    switch (alignment) {
    case TAlignment::Center:
        // The centre as the old geometry gives it (left + old width / 2)
        // stays: the anchor "X" set is found again whatever width the label
        // had before, so a label read and written back never creeps.
        return labelLeftForText(left, oldWidth, newWidth);
    case TAlignment::Right:
        return left - (qint64(newWidth) - oldWidth);
    case TAlignment::Left:
        break;
    }
    return left;
}

qint64 labelLeftForText(int oldLeft, int oldWidth, int newWidth) {
    return qint64(oldLeft) + oldWidth / 2 - newWidth / 2;
}

} // namespace vistrel::display
