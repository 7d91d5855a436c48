#pragma once
// Reads a bound UDP socket on a thread of its own into a bounded queue, so
// that datagrams keep arriving while the GUI thread is busy (a long paint, a
// design file, a modal box). The GUI thread takes them from the queue in
// arrival order. What cannot be kept is counted: datagrams that arrive while
// the queue is full, and those the system dropped because its receive
// buffer was full.

#include "platform/datagram_socket.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vistrel::client {

// Datagrams lost since the last count was taken.
struct DropCount {
    quint64 queueFull = 0;  // read, but the queue was full
    quint64 bufferFull = 0; // dropped by the system before they could be read
    bool any() const { return queueFull != 0 || bufferFull != 0; }
};

class DatagramReader {
public:
    struct Limits {
        size_t datagrams = 200000;
        qint64 bytes = qint64(64) << 20;
    };

    // Takes over fd, a bound datagram socket, and starts reading it. notify
    // runs on the reading thread when datagrams (or drops) are there and the
    // previous notification has been acknowledged; it must not block.
    DatagramReader(int fd, Limits limits, std::function<void()> notify);
    // Stops the thread (waits for it) and closes the socket.
    ~DatagramReader();
    DatagramReader(const DatagramReader&) = delete;
    DatagramReader& operator=(const DatagramReader&) = delete;

    int socketDescriptor() const { return m_fd; }

    // The oldest queued datagram, or nothing. The pop that empties a queue
    // which held more than ReleaseAfterBytes gives the memory of the flood
    // back to the system (the datagrams were allocated on the reading
    // thread, whose heap keeps freed memory otherwise).
    std::optional<QByteArray> pop();
    static constexpr qint64 ReleaseAfterBytes = qint64(4) << 20;
    size_t size() const;
    // The notification was seen: the next datagram notifies again. Call it
    // before taking datagrams, so that none is left without a notification.
    void acknowledge() { m_notifyPending.store(false); }
    // The drops since the last call.
    DropCount takeDrops();

private:
    void run();
    // Reads what the socket holds now into the queue.
    void readAvailable();

    const int m_fd;
    platform::DropCountingReader m_socket; // used by the reading thread only
    int m_wakeFd = -1; // eventfd that ends the thread
    const Limits m_limits;
    const std::function<void()> m_notify;

    mutable std::mutex m_mutex;
    std::deque<QByteArray> m_queue; // guarded by m_mutex
    qint64 m_queuedBytes = 0;       // guarded by m_mutex
    qint64 m_peakBytes = 0;         // guarded by m_mutex; since the last release

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_notifyPending{false};
    std::atomic<quint64> m_droppedQueueFull{0};
    std::atomic<quint64> m_droppedBufferFull{0};
    // Used by the reading thread only.
    std::vector<char> m_buffer;
    std::thread m_thread;
};

} // namespace vistrel::client
