#include "platform/datagram_socket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace vistrel::platform {

DropCountingReader::DropCountingReader(int fd) : m_fd(fd) {
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
}

qint64 DropCountingReader::read(char* buffer, size_t size) {
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(quint32))];
    while (true) {
        iovec iov{buffer, size};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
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
                m_new += quint32(total - m_seen);
                m_seen = total;
            }
        }
        return qint64(got);
    }
}

quint64 DropCountingReader::takeDrops() {
    const quint64 n = m_new;
    m_new = 0;
    return n;
}

} // namespace vistrel::platform
