#pragma once
// The binding tables of the active design: which value every label and
// image shows, as its "Settings" line gives it.

#include <QString>
#include <QStringView>
#include <array>

namespace vistrel::console {

inline constexpr int LabelCount = 150;
inline constexpr int ImageCount = 25;

// The four binding numbers of a label or image.
struct LabelSettings {
    int ChangeEvent = 0;
    int Content = 0;
    int Position = 0;
    int Number = 0;
    bool operator==(const LabelSettings&) const = default;
};

struct DesignBindings {
    std::array<LabelSettings, LabelCount> DesignLabelTable{};
    std::array<LabelSettings, ImageCount> DesignImageTable{};
    // Highest bound label below 150; every label loop runs 0..MaxLabelIndex.
    int MaxLabelIndex = 0;
    // Lap count of the current heat (network display); cleared with the tables.
    int HeatLaps = 0;
};

inline bool isLabelIndex(long long i) {
    return i >= 0 && i < LabelCount;
}
inline bool isImageIndex(long long i) {
    return i >= 0 && i < ImageCount;
}

// Words 4 to 7 of a "Settings" line, each 0 when not a number.
LabelSettings settingsFromLine(QStringView line);

// Every entry of both tables becomes 0, and HeatLaps too. MaxLabelIndex
// stays as it is; nothing is sent.
void ClearLabelTables(DesignBindings& bindings);

} // namespace vistrel::console
