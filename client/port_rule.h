#pragma once
// What the port edit's change handler does with the text typed into it: the
// up-down beside it holds the valid port (0 .. 32767).

#include <QString>
#include <optional>

namespace vistrel::client {

inline constexpr int PortMaximum = 32767;

struct PortRuleResult {
    // The edit's text is replaced by this (which runs the handler again);
    // nothing else happens in this run.
    std::optional<QString> replaceText;
    // Otherwise the up-down's new position, and the server moves to it.
    int position = 0;
};

// text: the edit's text; position: the up-down's current position.
PortRuleResult portNumberRule(const QString& text, int position, int maximum = PortMaximum);

// The port a stored "UDP Port" value gives at start-up. A value below 1 is no
// port (0 would let the system choose a random one): it gives def, and report
// holds the text that says so. A value above the edit's range is passed on:
// the port edit shows its highest port for it.
struct StoredPortResult {
    int port = 0;
    std::optional<QString> report;
};
StoredPortResult storedPortRule(qint32 stored, int def);

} // namespace vistrel::client
