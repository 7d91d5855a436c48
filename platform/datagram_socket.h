#pragma once
// Reading a bound datagram socket without waiting, with the system's count
// of the datagrams it dropped because the socket's receive buffer was full.

#include <QtGlobal>
#include <cstddef>

namespace vistrel::platform {

// Reads one datagram at a time from a socket and counts the system's drops.
class DropCountingReader {
public:
    // Asks the system to report its running drop count with each datagram.
    explicit DropCountingReader(int fd);

    // The size of the datagram read into buffer (cut to size), or -1 when
    // none is waiting (or the socket reports an error). Interrupted reads
    // are repeated.
    qint64 read(char* buffer, size_t size);
    // The drops the system reported since the last call.
    quint64 takeDrops();

private:
    int m_fd;
    quint32 m_seen = 0; // the socket's running count
    quint64 m_new = 0;
};

} // namespace vistrel::platform
