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

StoredPortResult storedPortRule(qint32 stored, int def) {
    // Above the range the port edit shows its highest port, as it does for
    // a typed value; only a value below 1 would leave the choice to the system.
    if (stored >= 1)
        return {stored, std::nullopt};
    // As the file holds it: a dword, shown unsigned.
    return {def, QStringLiteral("UDP Port %1 in the settings is no port number (1..65535); port %2 is used")
                     .arg(static_cast<quint32>(stored))
                     .arg(def)};
}

} // namespace vistrel::client
