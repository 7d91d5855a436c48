#pragma once
// The form layout fix-up on a plain description of a form, so that it runs
// and is tested without any widget. The Qt adapter is
// QeString::AdjustFormLayout (qestring_layout.cpp).

#include <QString>
#include <array>
#include <vector>

namespace vistrel::common {

// One component the form owns, with its class library class name.
struct LayoutComponent {
    QString className;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool anchoredBottom = false;
};

// The form itself. clientHeight follows height: when the fix-up changes
// height, clientHeight changes by the same amount (the frame keeps its size).
struct LayoutForm {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int clientHeight = 0;
    bool scaled = false;
    int fontSize = 0;
    std::vector<LayoutComponent> components;
};

// 1/0.923, kept as this exact decimal constant in extended precision.
inline constexpr long double kLayoutScaleFactor = 1.0834236186348862L;
// Frame height the forms were designed with.
inline constexpr int kLayoutFrameHeight = 27;

// The 43 class names whose components the fix-up changes (exact, case counts).
const std::array<const char*, 43>& layoutClassNames();
bool isLayoutClass(const QString& className);

// trunc(value x factor) in extended precision, clamped to the int range.
int scaleLayoutValue(int value);

// Scaling pass (only when scaled and font size 9), then the bottom-anchor
// pass. Every call applies both passes again to the current values.
void adjustFormLayout(LayoutForm& form);

} // namespace vistrel::common
