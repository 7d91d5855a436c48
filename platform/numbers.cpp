#include "platform/numbers.h"

#include <cstdint>
#include <limits>

namespace vistrel::platform {

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Unsigned magnitude of a digit string, nullopt when it is empty, holds a
// character other than '0'..'9' or exceeds limit.
std::optional<std::uint64_t> parseMagnitude(QStringView digits, std::uint64_t limit) {
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c.unicode() - u'0');
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<qint64> parseInt64(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    const auto magnitude = parseMagnitude(text, negative ? maxPositive + 1 : maxPositive);
    if (!magnitude)
        return std::nullopt;
    if (!negative)
        return static_cast<qint64>(*magnitude);
    // Negate in unsigned arithmetic so that the lowest value needs no
    // positive counterpart.
    return static_cast<qint64>(0 - *magnitude);
}

std::optional<qint32> parseInt(QStringView text) {
    const auto value = parseInt64(text);
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(*value);
}

qint32 strToIntDef(QStringView text, qint32 def) {
    return parseInt(text).value_or(def);
}

std::optional<std::array<int, 4>> parseDottedAddress(QStringView text) {
    std::array<int, 4> fields{};
    qsizetype start = 0;
    for (int i = 0; i < 4; ++i) {
        qsizetype end = text.indexOf(u'.', start);
        if (i == 3) {
            if (end >= 0)
                return std::nullopt; // more than four fields
            end = text.size();
        } else if (end < 0) {
            return std::nullopt; // fewer than four fields
        }
        // Digits only: no sign, no blanks; leading zeros are plain decimal.
        const auto value = parseMagnitude(text.mid(start, end - start), 255);
        if (!value)
            return std::nullopt;
        fields[i] = static_cast<int>(*value);
        start = end + 1;
    }
    return fields;
}

} // namespace vistrel::platform
