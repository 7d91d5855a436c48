#include "client/udp_receiver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>
#include <sys/socket.h>
#include <unistd.h>

namespace vistrel::client {

namespace {
// Longest stretch spent running datagrams before the event loop gets its turn
// (paints, the operator's input); the rest runs at the next turn.
constexpr qint64 ReadBudgetMs = 50;
// The queue holds at most this much; beyond it datagrams wait in (and may
// be dropped by) the kernel's buffer.
constexpr size_t MaxQueuedDatagrams = 200000;
constexpr qint64 MaxQueuedBytes = 64 << 20;
// Handled datagrams between two reads of the socket.
constexpr int DrainEvery = 16;
// Larger than the largest UDP payload (65,507 bytes).
constexpr qsizetype MaxDatagramBytes = 65536;
} // namespace

UdpReceiver::UdpReceiver(QObject* parent) : QObject(parent) {}

UdpReceiver::~UdpReceiver() {
    close();
}

bool UdpReceiver::bind(quint16 port) {
    close();
    m_error.clear();
    m_socket = new QUdpSocket(this);
    // No address sharing: a port that another program holds is an error
    // here, not a socket that silently gets nothing.
    if (!m_socket->bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) {
        m_error = m_socket->errorString();
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    enlargeReceiveBuffer();
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpReceiver::handleQueue);
    return true;
}

void UdpReceiver::close() {
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    m_queue.clear();
    m_queuedBytes = 0;
    // A handler that closes the receiver may run inside handleQueue.
    m_socket->deleteLater();
    m_socket = nullptr;
}

bool UdpReceiver::isActive() const {
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

quint16 UdpReceiver::localPort() const {
    return isActive() ? m_socket->localPort() : 0;
}

int UdpReceiver::receiveBufferSize() const {
    if (!m_socket)
        return 0;
    int size = 0;
    socklen_t len = sizeof size;
    if (::getsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, &len) != 0)
        return 0;
    return size;
}

void UdpReceiver::enlargeReceiveBuffer() {
    const int fd = static_cast<int>(m_socket->socketDescriptor());
    int size = ReceiveBufferBytes;
    // SO_RCVBUFFORCE passes net.core.rmem_max with CAP_NET_ADMIN (root);
    // otherwise the kernel caps SO_RCVBUF at rmem_max.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    // The kernel reports twice the usable size.
    static bool warned = false;
    if (!warned && receiveBufferSize() < ReceiveBufferBytes) {
        warned = true;
        qWarning("UDP receive buffer is %d bytes; raise net.core.rmem_max to at least %d for bursts",
                 receiveBufferSize() / 2, ReceiveBufferBytes);
    }
}

void UdpReceiver::drainSocket() {
    // One read per datagram into a buffer that holds the largest one; the
    // read that finds nothing ends the loop (Qt reports it as a temporary
    // error, which is none here).
    static thread_local QByteArray buffer(MaxDatagramBytes, Qt::Uninitialized);
    while (m_socket && m_queue.size() < MaxQueuedDatagrams && m_queuedBytes < MaxQueuedBytes) {
        const qint64 read = m_socket->readDatagram(buffer.data(), buffer.size());
        if (read < 0)
            break;
        m_queuedBytes += read;
        m_queue.emplace_back(buffer.constData(), read);
    }
}

void UdpReceiver::handleQueue() {
    m_continueScheduled = false;
    if (m_handling)
        return; // a handler runs a nested event loop; the outer run goes on
    m_handling = true;
    QPointer<UdpReceiver> self(this);
    QElapsedTimer clock;
    clock.start();
    int sinceDrain = 0;
    drainSocket();
    while (!m_queue.empty()) {
        QByteArray datagram = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= datagram.size();
        if (onDatagram)
            onDatagram(datagram);
        if (!self)
            return;
        if (clock.elapsed() >= ReadBudgetMs)
            break;
        if (++sinceDrain == DrainEvery) {
            sinceDrain = 0;
            drainSocket();
        }
    }
    m_handling = false;
    // The rest after the event loop's turn (paint, input).
    if (!m_queue.empty() && !m_continueScheduled) {
        m_continueScheduled = true;
        QTimer::singleShot(0, this, &UdpReceiver::handleQueue);
    }
}

} // namespace vistrel::client
