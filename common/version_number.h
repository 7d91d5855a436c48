#pragma once
// A four-part program version (major.minor.release.build) as one number that
// callers compare with a threshold.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vistrel::common {

// major + minor × 0.0001 + release × 0.00000001 + build × 0.000000000001,
// in extended precision: 4.8.4084.0 gives 4.00084084.
long double versionNumber(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build);

// "2.2.9.2" as its four 16-bit fields; missing trailing fields are 0.
// Anything but 1 to 4 decimal fields of 0..65535 gives nullopt.
std::optional<std::array<std::uint16_t, 4>> parseVersionFields(const QString& text);

} // namespace vistrel::common
