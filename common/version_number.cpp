/*
 * Turns a four-field program version into one extended-precision number for comparison, and splits
 * dotted version text into its four 16-bit fields. Each field is read with the platform's parseInt
 * and rejected outside 0..65535.
 */
#include "common/version_number.h"

#include "platform/numbers.h"

#include <QStringList>

namespace vistrel::common {

long double versionNumber(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build) {
    return major + minor * 0.0001L + release * 0.00000001L + build * 0.000000000001L;
}

std::optional<std::array<std::uint16_t, 4>> parseVersionFields(const QString& text) {
    const QStringList fields = text.split(QLatin1Char('.'));
    if (fields.size() > 4)
        return std::nullopt;
    // Starts at zero, so fields the text leaves out stay 0: "2.2" gives {2, 2, 0, 0}.
    std::array<std::uint16_t, 4> result{};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const std::optional<qint32> value = vistrel::platform::parseInt(fields[i]);
        if (!value || *value < 0 || *value > 0xFFFF)
            return std::nullopt;
        result[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(*value);
    }
    return result;
}

} // namespace vistrel::common
