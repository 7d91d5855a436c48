#pragma once
// Loopback load for the programs' sockets: a flood of small datagrams to a
// port of 127.0.0.1 from a thread of its own, and a clock that notes when
// each datagram reaches a port of its own, read on a thread of its own (so
// that a busy GUI thread does not delay the notes). Both stop by themselves:
// the flood after its time, the clock when it goes.

#include <QtGlobal>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vistrel::test {

using FloodClock = std::chrono::steady_clock;

inline sockaddr_in loopbackAddress(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Sends 8-byte datagrams (or the payload given) to 127.0.0.1:port for the
// given time, at perSecond datagrams a second in all (0: as fast as the
// system takes them), from as many threads as given (on loopback the sender
// pays for the delivery, so one thread alone may not outrun a fast reader).
// Each thread sends from a socket of its own; with sources, the flood comes
// from that many addresses instead, 127.0.0.2 and on (loopback answers all
// of 127/8), a socket bound to each, shared out among the threads, which
// send one datagram from each of their sockets in turn. Spraying, every
// datagram is sent from a new socket (a new source port) and the socket
// closed again.
class UdpFlood {
public:
    UdpFlood(quint16 port, std::chrono::milliseconds duration, int perSecond = 0, int threads = 1,
             std::string payload = std::string("flood\0\0\0", 8), int sources = 0, bool spray = false)
        : m_payload(std::move(payload)), m_spray(spray) {
        // The rate shared out: 5 a second from 2 threads are 3 and 2 (a
        // thread whose share is none is not started).
        for (int i = 0; i < threads; ++i) {
            const int rate = perSecond / threads + (i < perSecond % threads ? 1 : 0);
            if (perSecond > 0 && rate == 0)
                continue;
            std::vector<quint32> from;
            for (int j = i; j < sources; j += threads)
                from.push_back(INADDR_LOOPBACK + 1 + quint32(j));
            if (sources > 0 && from.empty())
                continue;
            m_threads.emplace_back([this, port, duration, rate, from] { run(port, duration, rate, from); });
        }
    }
    ~UdpFlood() { join(); }
    UdpFlood(const UdpFlood&) = delete;
    UdpFlood& operator=(const UdpFlood&) = delete;

    void join() {
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }
    // Ends the flood before its time.
    void stop() {
        m_stop.store(true);
        join();
    }
    quint64 sent() const { return m_sent.load(); }
    // A source address could not be bound (its datagrams are not sent).
    bool unbound() const { return m_unbound.load(); }

private:
    // A socket bound to the address (host order) and a port the system
    // picks; -1 when it cannot be bound.
    int boundSocket(quint32 address) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = loopbackAddress(0);
        a.sin_addr.s_addr = htonl(address);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
            return fd;
        m_unbound.store(true);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    // A socket for each source address (host order), or one unbound socket.
    std::vector<int> sockets(const std::vector<quint32>& from) {
        std::vector<int> fds;
        if (from.empty()) {
            const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (fd >= 0)
                fds.push_back(fd);
            return fds;
        }
        for (const quint32 address : from)
            if (const int fd = boundSocket(address); fd >= 0)
                fds.push_back(fd);
        return fds;
    }

    // One datagram from a new socket of the address, closed again; the
    // datagrams sent (0 or 1).
    int sendFromNewSocket(quint32 address, const sockaddr_in& to) {
        const int fd = boundSocket(address);
        if (fd < 0)
            return 0;
        const ssize_t n = ::sendto(fd, m_payload.data(), m_payload.size(), MSG_DONTWAIT,
                                   reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ::close(fd);
        return n >= 0 ? 1 : 0;
    }

    void run(quint16 port, std::chrono::milliseconds duration, int perSecond, const std::vector<quint32>& from) {
        // A spray opens a socket of its own for each datagram.
        const std::vector<int> fds = m_spray ? std::vector<int>{} : sockets(from);
        if (fds.empty() && !m_spray)
            return;
        sockaddr_in to = loopbackAddress(port);
        // Large datagrams one by one, so that a paced flood keeps its rate;
        // a flood from several addresses one datagram from each in turn, as
        // senders of their own interleave.
        const int batch = m_payload.size() > 1024 || fds.size() > 1 ? 1 : 64;
        std::string payload = m_payload;
        iovec iov{payload.data(), payload.size()};
        mmsghdr msgs[64]{};
        for (mmsghdr& m : msgs) {
            m.msg_hdr.msg_name = &to;
            m.msg_hdr.msg_namelen = sizeof to;
            m.msg_hdr.msg_iov = &iov;
            m.msg_hdr.msg_iovlen = 1;
        }
        const FloodClock::time_point start = FloodClock::now();
        const FloodClock::time_point end = start + duration;
        quint64 sent = 0;
        size_t next = 0;
        for (FloodClock::time_point now = start; now < end && !m_stop.load(); now = FloodClock::now()) {
            if (perSecond > 0) {
                const auto due = start + std::chrono::microseconds(qint64(sent) * 1000000 / perSecond);
                if (due > now) {
                    std::this_thread::sleep_until(std::min({due, end, now + std::chrono::milliseconds(50)}));
                    continue;
                }
            }
            const size_t at = next++;
            const int n = m_spray ? sendFromNewSocket(from.empty() ? INADDR_LOOPBACK : from[at % from.size()], to)
                                  : ::sendmmsg(fds[at % fds.size()], msgs, unsigned(batch), MSG_DONTWAIT);
            if (n > 0) {
                sent += quint64(n);
                m_sent += quint64(n);
            } else {
                std::this_thread::yield();
            }
        }
        for (const int fd : fds)
            ::close(fd);
    }

    const std::string m_payload;
    const bool m_spray;
    std::atomic<bool> m_stop{false};
    std::atomic<quint64> m_sent{0};
    std::atomic<bool> m_unbound{false};
    std::vector<std::thread> m_threads;
};

// Notes the arrival time of every datagram at 127.0.0.1:port().
class ArrivalClock {
public:
    ArrivalClock() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = loopbackAddress(0);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~ArrivalClock() {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ArrivalClock(const ArrivalClock&) = delete;
    ArrivalClock& operator=(const ArrivalClock&) = delete;

    quint16 port() const { return m_port; }
    // The port that the last datagram came from (0 before the first).
    quint16 senderPort() const { return m_senderPort.load(); }
    std::vector<FloodClock::time_point> arrivals() const {
        std::lock_guard lock(m_mutex);
        return m_arrivals;
    }
    // The longest time without an arrival between from and to (the edges
    // count as arrivals).
    std::chrono::milliseconds longestGap(FloodClock::time_point from, FloodClock::time_point to) const {
        FloodClock::time_point last = from;
        FloodClock::duration longest{};
        for (FloodClock::time_point t : arrivals()) {
            if (t < from || t > to)
                continue;
            longest = std::max(longest, t - last);
            last = t;
        }
        longest = std::max(longest, to - last);
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    }

private:
    void run() {
        char buffer[2048];
        while (!m_stop.load()) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            while (::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from),
                              &fromLength) >= 0) {
                m_senderPort.store(ntohs(from.sin_port));
                fromLength = sizeof from;
                std::lock_guard lock(m_mutex);
                m_arrivals.push_back(FloodClock::now());
            }
        }
    }

    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<quint16> m_senderPort{0};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<FloodClock::time_point> m_arrivals;
    std::thread m_thread;
};

} // namespace vistrel::test
