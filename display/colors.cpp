#include "display/colors.h"

#include <array>

namespace vistrel::display {

namespace {

// The Windows default user-interface colours, by system colour index.
constexpr std::array<QRgb, 31> SystemColors = {
    qRgb(200, 200, 200), // 0 scroll bar
    qRgb(0, 0, 0),       // 1 desktop background
    qRgb(153, 180, 209), // 2 active caption
    qRgb(191, 205, 219), // 3 inactive caption
    qRgb(240, 240, 240), // 4 menu
    qRgb(255, 255, 255), // 5 window
    qRgb(100, 100, 100), // 6 window frame
    qRgb(0, 0, 0),       // 7 menu text
    qRgb(0, 0, 0),       // 8 window text
    qRgb(0, 0, 0),       // 9 caption text
    qRgb(180, 180, 180), // 10 active border
    qRgb(244, 247, 252), // 11 inactive border
    qRgb(171, 171, 171), // 12 application workspace
    qRgb(0, 120, 215),   // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(240, 240, 240), // 15 button face
    qRgb(160, 160, 160), // 16 button shadow
    qRgb(109, 109, 109), // 17 grey text
    qRgb(0, 0, 0),       // 18 button text
    qRgb(0, 0, 0),       // 19 inactive caption text
    qRgb(255, 255, 255), // 20 button highlight
    qRgb(105, 105, 105), // 21 3D dark shadow
    qRgb(227, 227, 227), // 22 3D light
    qRgb(0, 0, 0),       // 23 tooltip text
    qRgb(255, 255, 225), // 24 tooltip background
    qRgb(0, 0, 0),       // 25 (unused)
    qRgb(0, 102, 204),   // 26 hot-tracked item
    qRgb(185, 209, 234), // 27 active caption gradient
    qRgb(215, 228, 242), // 28 inactive caption gradient
    qRgb(0, 120, 215),   // 29 menu highlight
    qRgb(240, 240, 240), // 30 menu bar
};

} // namespace

QColor systemColor(int index) {
    if (index < 0 || index >= int(SystemColors.size()))
        return QColor(0, 0, 0);
    return QColor(SystemColors[size_t(index)]);
}

// A negative number (top bit set, so the 0xFF system colour numbers among
// them) is a system colour by its low byte, as the class library converts
// colours; otherwise the low three bytes are red, green and blue.
QColor colorFromNumber(qint32 number) {
    const quint32 n = quint32(number);
    if (number < 0)
        return systemColor(int(n & 0xFFu));
    return QColor(int(n & 0xFFu), int((n >> 8) & 0xFFu), int((n >> 16) & 0xFFu));
}

} // namespace vistrel::display
