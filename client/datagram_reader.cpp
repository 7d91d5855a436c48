#include "client/datagram_reader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vistrel::client {

namespace {
// Larger than the largest UDP payload (65,507 bytes).
constexpr size_t MaxDatagramBytes = 65536;
// Datagrams read before they are handed to the queue in one go.
constexpr size_t Batch = 64;
} // namespace

DatagramReader::DatagramReader(int fd, Limits limits, std::function<void()> notify)
    : m_fd(fd), m_socket(fd), m_limits(limits), m_notify(std::move(notify)) {
    m_buffer.resize(MaxDatagramBytes);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { run(); });
}

DatagramReader::~DatagramReader() {
    m_stop.store(true);
    const quint64 one = 1;
    if (m_wakeFd >= 0)
        (void)!::write(m_wakeFd, &one, sizeof one);
    if (m_thread.joinable())
        m_thread.join();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    ::close(m_fd);
}

void DatagramReader::run() {
    // Without an eventfd the thread looks for the end every 50 ms.
    const int timeoutMs = m_wakeFd >= 0 ? -1 : 50;
    pthread_setname_np(pthread_self(), "vistrel-udp");
    while (!m_stop.load()) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, m_wakeFd >= 0 ? 2 : 1, timeoutMs);
        if (ready < 0 && errno != EINTR) {
            // Out of memory for a moment: try again shortly.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (m_stop.load() || (fds[0].revents & POLLNVAL))
            return;
        if (fds[0].revents & (POLLIN | POLLERR))
            readAvailable();
    }
}

void DatagramReader::readAvailable() {
    std::vector<char>& buffer = m_buffer;
    std::vector<QByteArray> batch;
    batch.reserve(Batch);

    const auto handOver = [&] {
        quint64 dropped = 0;
        {
            std::lock_guard lock(m_mutex);
            for (QByteArray& d : batch) {
                if (m_queue.size() >= m_limits.datagrams || m_queuedBytes + d.size() > m_limits.bytes) {
                    ++dropped;
                    continue;
                }
                m_queuedBytes += d.size();
                m_queue.push_back(std::move(d));
            }
            // Each queued datagram costs its bytes and about 64 of its own.
            m_peakBytes = std::max(m_peakBytes, m_queuedBytes + qint64(m_queue.size()) * 64);
        }
        batch.clear();
        if (dropped)
            m_droppedQueueFull += dropped;
        if (!m_notifyPending.exchange(true) && m_notify)
            m_notify();
    };

    while (!m_stop.load()) {
        const qint64 read = m_socket.read(buffer.data(), buffer.size());
        if (read < 0)
            break; // nothing more for now (or an error the next poll reports)
        m_droppedBufferFull += m_socket.takeDrops();
        batch.emplace_back(buffer.data(), qsizetype(read));
        if (batch.size() == Batch)
            handOver();
    }
    if (!batch.empty())
        handOver();
}

std::optional<QByteArray> DatagramReader::pop() {
    bool release = false;
    std::optional<QByteArray> d;
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty())
            return std::nullopt;
        d = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= d->size();
        if (m_queue.empty() && m_peakBytes > ReleaseAfterBytes) {
            // A fresh queue: the old one's block map goes too.
            std::deque<QByteArray>().swap(m_queue);
            m_peakBytes = 0;
            release = true;
        }
    }
    if (release)
        ::malloc_trim(0);
    return d;
}

size_t DatagramReader::size() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

DropCount DatagramReader::takeDrops() {
    return {m_droppedQueueFull.exchange(0), m_droppedBufferFull.exchange(0)};
}

} // namespace vistrel::client
