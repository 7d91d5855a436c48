#pragma once
// The broadcast destination typed into the console's network edit.

#include <QHostAddress>
#include <QString>
#include <optional>

namespace vistrel::console {

// The text as the edit shows it, made into an address text: every blank
// becomes '0', then, as long as it holds "..", a "0" goes between the first
// two adjacent dots ("192...255" -> "192.0.0.255", "127.  0.  0. 10" ->
// "127.000.000.010").
QString normaliseNetworkText(const QString& text);

// A dotted address of four decimal fields 0..255; a leading zero is not
// octal ("010.255.255.255" is 10.255.255.255). nullopt for anything else.
std::optional<QHostAddress> dottedAddress(const QString& text);

// A text that can only be a host name: letters, digits, '-' and '.', with at
// least one letter (digits and dots alone are an address, right or wrong,
// and are never looked up).
bool isHostName(const QString& text);

// The address of a host name by the system's resolver: its first IPv4
// address (the sender's socket is IPv4), else its first address. nullopt
// when the name is none or names no host. Blocks while the resolver works.
std::optional<QHostAddress> lookUpHostName(const QString& name);

} // namespace vistrel::console
