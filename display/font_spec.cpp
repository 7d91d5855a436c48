/*
 * Maps the display language's font size to a pixel size, then builds the unkerned Qt font at that
 * size with the spec's styles.
 */
#include "display/font_spec.h"

#include <algorithm>

namespace vistrel::display {

int fontPixelSize(int size) {
    // qint64 keeps size * 96 from overflowing int for sizes near the int limits.
    qint64 px;
    if (size == 0)
        size = 8;
    if (size < 0)
        px = -qint64(size);
    else
        px = (qint64(size) * 96 + 36) / 72; // rounded half up, as MulDiv
    return int(std::clamp<qint64>(px, 1, MaxFontPixelSize));
}

QFont toQFont(const TFontSpec& spec) {
    QFont f(spec.name);
    f.setPixelSize(fontPixelSize(spec.size));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeout);
    f.setKerning(false);
    return f;
}

} // namespace vistrel::display
