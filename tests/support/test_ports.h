#pragma once
#include <QtGlobal>

namespace vistrel::test {

// A UDP port in 20000 .. 31999 that nothing is bound to now and that no other
// test process of this user picks until this process ends: the port is
// reserved by a lock on a file of its number. Below the system's ephemeral
// range (32768 and up), so sockets bound to port 0 cannot take it either, and
// within the display client's range (up to 32767). 0 when none was found.
//
// Tests run in parallel and hand the port to a program started later, which
// binds it only then; without the reservation two tests could pick the same
// free port and the second program would fail to bind.
quint16 reserveTestPort();

// The first of `count` consecutive ports reserved as above, for a test that
// moves a program from one port to the next.
quint16 reserveTestPorts(int count);

// True when a UDP socket cannot bind the port on all IPv4 addresses. The
// look binds the port for a moment: never use it to wait for a program that
// is about to bind the port itself, as the program's bind may then fail.
bool udpPortTaken(quint16 port);

// True when a socket of this network namespace is bound to the UDP port on
// IPv4 or IPv6, read from the kernel's tables, so that looking takes nothing.
bool udpPortBound(quint16 port);

// The bytes the system holds for the sockets bound to the UDP port that they
// have not read yet (as the kernel counts them, each datagram with its
// bookkeeping), from the same tables; 0 when none is bound to it.
qint64 udpPortUnreadBytes(quint16 port);

} // namespace vistrel::test
