#pragma once
// The brightness of the display (0 black .. 255 full) and the opacity of the
// overlay that darkens it.

namespace vistrel::client {

// Overlay alpha for a brightness: 255 - value. A value below 0 counts as 0;
// one above 255 counts as 255 (the track bar never gives one).
constexpr int brightnessAlpha(int value) {
    if (value < 0)
        value = 0;
    if (value > 255)
        value = 255;
    return 255 - value;
}

} // namespace vistrel::client
