#pragma once
// Reading a bound datagram socket without waiting, with the system's count
// of the datagrams it dropped because the socket's receive buffer was full.

#include <QtGlobal>
#include <cstddef>
#include <vector>

namespace vistrel::platform {

// Asks for a receive buffer of the given bytes (as root past the system's
// cap net.core.rmem_max, otherwise up to it); the usable bytes granted.
int enlargeReceiveBuffer(int fd, int bytes);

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

    // Reads up to BatchSize waiting datagrams in one call to the system
    // (cheaper per datagram than one call each when many wait); how many,
    // 0 when none is waiting (or the socket reports an error). Each stays
    // readable through received(i) until the next call. A datagram longer
    // than SlotBytes is cut.
    static constexpr int BatchSize = 32;
    static constexpr size_t SlotBytes = 65536;
    int readBatch();
    struct Received {
        const char* data;
        qint64 size;
        // The sender's IPv4 address and port, host order; 0 for a sender
        // of another family.
        quint32 address;
        quint16 port;
    };
    Received received(int i) const;

private:
    void noteDrops(quint32 total);

    int m_fd;
    quint32 m_seen = 0; // the socket's running count
    quint64 m_new = 0;
    // The batch's slots, taken on the first batch read.
    std::vector<char> m_slots;
    std::vector<Received> m_received;
};

} // namespace vistrel::platform
