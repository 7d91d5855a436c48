#include "client/port_rule.h"

#include "platform/numbers.h"

namespace vistrel::client {

PortRuleResult portNumberRule(const QString& text, int position, int maximum) {
    const std::optional<qint32> value = platform::parseInt(text);
    if (value.value_or(0) > maximum)
        return {QString::number(maximum), position};
    if (!value || *value < 0)
        return {QString::number(position), position};
    return {std::nullopt, *value};
}

} // namespace vistrel::client
