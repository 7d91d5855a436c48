#pragma once
// Who sent a datagram: the IPv4 address and port it came from. The receiver
// keeps the datagrams of each sender apart, so that one sender's flood does
// not hold up another's.

#include <QtGlobal>

namespace vistrel::console {

struct DatagramSender {
    quint32 address = 0; // host order
    quint16 port = 0;

    friend bool operator==(const DatagramSender&, const DatagramSender&) = default;
};

} // namespace vistrel::console
