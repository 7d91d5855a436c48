/*
 * Reads datagrams from a socket without blocking, either one per call into the caller's buffer or
 * up to BatchSize per call into slots the reader owns, and turns the kernel's running drop counter
 * into a count of new drops. The constructor turns on SO_RXQ_OVFL so the kernel can attach that
 * counter to datagrams. Both read paths scan each datagram's control messages and hand any counter
 * found to noteDrops, which adds up the differences until takeDrops returns the sum and resets it.
 * Batch results stay in m_slots and m_received until the next readBatch overwrites them.
 */
#include "platform/datagram_socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vistrel::platform {

int enlargeReceiveBuffer(int fd, int bytes) {
    // SO_RCVBUFFORCE passes net.core.rmem_max with CAP_NET_ADMIN (root);
    // otherwise the kernel caps SO_RCVBUF at rmem_max.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    // The kernel reports twice the usable size.
    int actual = 0;
    socklen_t len = sizeof actual;
    ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &actual, &len);
    // Example: a request of 1048576 bytes that the kernel grants in full reads back as 2097152,
    // and 1048576 is returned.
    return actual / 2;
}

DropCountingReader::DropCountingReader(int fd) : m_fd(fd) {
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
}

qint64 DropCountingReader::read(char* buffer, size_t size) {
    // Room for exactly one control message carrying a 32-bit counter; the alignment lets
    // CMSG_FIRSTHDR read the header in place.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(quint32))];
    while (true) {
        iovec iov{buffer, size};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        // With MSG_DONTWAIT an empty queue fails at once with EAGAIN or EWOULDBLOCK, which ends in
        // the -1 return below.
        const ssize_t got = ::recvmsg(m_fd, &msg, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
                quint32 total = 0;
                std::memcpy(&total, CMSG_DATA(c), sizeof total);
                noteDrops(total);
            }
        }
        return qint64(got);
    }
}

void DropCountingReader::noteDrops(quint32 total) {
    // Unsigned subtraction keeps the step right across the counter's wrap: a seen count of
    // 4294967290 and a total of 5 give 11. Because m_seen starts at 0, the first report adds its
    // whole total.
    m_new += quint32(total - m_seen);
    m_seen = total;
}

int DropCountingReader::readBatch() {
    if (m_slots.empty()) {
        // Allocated once, on the first batch: 32 slots of 65536 bytes each. Every later batch
        // reuses them, so data from received() lasts only until the next call.
        m_slots.resize(size_t(BatchSize) * SlotBytes);
        m_received.resize(size_t(BatchSize));
    }
    using Control = char[CMSG_SPACE(sizeof(quint32))];
    alignas(cmsghdr) Control controls[BatchSize];
    sockaddr_storage from[BatchSize];
    iovec iov[BatchSize];
    mmsghdr msgs[BatchSize];
    std::memset(msgs, 0, sizeof msgs);
    for (int i = 0; i < BatchSize; ++i) {
        iov[i] = {m_slots.data() + size_t(i) * SlotBytes, SlotBytes};
        msgs[i].msg_hdr.msg_name = &from[i];
        msgs[i].msg_hdr.msg_namelen = sizeof from[i];
        msgs[i].msg_hdr.msg_iov = &iov[i];
        msgs[i].msg_hdr.msg_iovlen = 1;
        msgs[i].msg_hdr.msg_control = controls[i];
        msgs[i].msg_hdr.msg_controllen = sizeof controls[i];
    }
    int got = 0;
    do {
        got = ::recvmmsg(m_fd, msgs, unsigned(BatchSize), MSG_DONTWAIT, nullptr);
    } while (got < 0 && errno == EINTR);
    // Zero, and any error other than EINTR (an empty queue included), both count as no datagrams.
    if (got <= 0)
        return 0;
    for (int i = 0; i < got; ++i) {
        msghdr& msg = msgs[i].msg_hdr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
                quint32 total = 0;
                std::memcpy(&total, CMSG_DATA(c), sizeof total);
                noteDrops(total);
            }
        }
        // The kernel rewrites msg_namelen with the sender's address length. A short or non-IPv4
        // address therefore gives 0 for address and port instead of reading unset bytes.
        const bool ipv4 = from[i].ss_family == AF_INET && msg.msg_namelen >= socklen_t(sizeof(sockaddr_in));
        const auto* in = reinterpret_cast<const sockaddr_in*>(&from[i]);
        // Only entries 0 to got-1 are filled; higher entries keep values from earlier batches.
        m_received[size_t(i)] = {m_slots.data() + size_t(i) * SlotBytes,
                                 qint64(std::min<size_t>(msgs[i].msg_len, SlotBytes)),
                                 ipv4 ? ntohl(in->sin_addr.s_addr) : 0u, quint16(ipv4 ? ntohs(in->sin_port) : 0)};
    }
    return got;
}

DropCountingReader::Received DropCountingReader::received(int i) const {
    return m_received[size_t(i)];
}

quint64 DropCountingReader::takeDrops() {
    const quint64 n = m_new;
    m_new = 0;
    return n;
}

} // namespace vistrel::platform
