#pragma once
// Label contents that several packet types fill: the number a design's
// "Settings" line gives a label for what it shows.

namespace vistrel::console {

inline constexpr int ContentTime = 55;
inline constexpr int ContentScore = 58;
inline constexpr int ContentPeriod = 59;

} // namespace vistrel::console
