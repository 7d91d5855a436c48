/*
 * Applies the form layout fix-up to a plain LayoutForm. When the form is scaled with font size 9,
 * it scales the form and every component whose class is one of the 43 listed names by
 * kLayoutScaleFactor. Bottom-anchored listed components are then moved by the difference between
 * the designed 27-pixel frame and the form's actual frame. The arithmetic runs in 64-bit or
 * extended precision and is clamped back to the int range.
 */
#include "common/form_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vistrel::common {

namespace {

const std::array<const char*, 43> kClassNames = {
    "TLabel",       "TButton",          "TMemo",        "TComboBox",    "TEdit",        "TBitBtn",
    "TSpeedButton", "TMaskEdit",        "TCheckBox",    "TRadioButton", "TListBox",     "TGroupBox",
    "TRadioGroup",  "TScrollBar",       "TPanel",       "TTabControl",  "TPageControl", "TRichEdit",
    "TProgressBar", "TTrackBar",        "TUpDown",      "TBevel",       "TScrollBox",   "TCheckListBox",
    "TStaticText",  "TValueListEditor", "TLabeledEdit", "TDBGrid",      "TDBNavigator", "TDBText",
    "TDBEdit",      "TDBMemo",          "TDBImage",     "TImage",       "TShape",       "TDrawGrid",
    "TStringGrid",  "TSplitter",        "TControlBar",  "TColorBox",    "TComboBoxEx",  "TMediaPlayer",
    "TPaintBox",
};

int clampToInt(long double value) {
    constexpr long double lo = std::numeric_limits<int>::min();
    constexpr long double hi = std::numeric_limits<int>::max();
    // The negated comparison is also true for NaN, which therefore maps to the minimum.
    if (!(value >= lo)) // also catches NaN
        return std::numeric_limits<int>::min();
    if (value > hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int clampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

const std::array<const char*, 43>& layoutClassNames() {
    return kClassNames;
}

bool isLayoutClass(const QString& className) {
    return std::any_of(kClassNames.begin(), kClassNames.end(),
                       [&](const char* name) { return className == QLatin1String(name); });
}

int scaleLayoutValue(int value) {
    // 100 x 1.08342 = 108.34 gives 108; -100 gives -108, since trunc rounds toward zero.
    return clampToInt(std::trunc(static_cast<long double>(value) * kLayoutScaleFactor));
}

void adjustFormLayout(LayoutForm& form) {
    if (form.scaled && form.fontSize == 9) {
        for (LayoutComponent& c : form.components) {
            if (!isLayoutClass(c.className))
                continue;
            c.top = scaleLayoutValue(c.top);
            c.height = scaleLayoutValue(c.height);
            c.width = scaleLayoutValue(c.width);
            c.left = scaleLayoutValue(c.left);
        }
        form.top = scaleLayoutValue(form.top);
        // The frame is taken before height is scaled, so clientHeight keeps the old frame size.
        // Height 300 and clientHeight 273 give frame 27, height 325 and clientHeight 298.
        const std::int64_t frame = std::int64_t{form.height} - form.clientHeight;
        form.height = scaleLayoutValue(form.height);
        form.clientHeight = clampToInt(std::int64_t{form.height} - frame);
        form.width = scaleLayoutValue(form.width);
        form.left = scaleLayoutValue(form.left);
    }

    // Controls anchored to the bottom keep their distance to the bottom edge
    // of the client area the form was designed with (frame of 27 pixels).
    const std::int64_t shift = kLayoutFrameHeight - (std::int64_t{form.height} - form.clientHeight);
    for (LayoutComponent& c : form.components) {
        if (c.anchoredBottom && isLayoutClass(c.className))
            c.top = clampToInt(std::int64_t{c.top} + shift);
    }
}

} // namespace vistrel::common
