#include "client/udp_receiver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QUdpSocket>
#include <sys/socket.h>
#include <unistd.h>

namespace vistrel::client {

namespace {
// Longest stretch spent reading before the event loop gets its turn (paints,
// the operator's input). What is still pending is read at the next turn: the
// socket notifies again while data is waiting.
constexpr qint64 ReadBudgetMs = 50;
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
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpReceiver::readPending);
    return true;
}

void UdpReceiver::close() {
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    // A handler that closes the receiver may run inside readPending.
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

void UdpReceiver::readPending() {
    if (m_reading)
        return; // a handler ran a nested event loop
    m_reading = true;
    QPointer<UdpReceiver> self(this);
    QElapsedTimer clock;
    clock.start();
    QUdpSocket* socket = m_socket;
    while (self && socket == m_socket && socket && socket->hasPendingDatagrams()) {
        const qint64 size = socket->pendingDatagramSize();
        QByteArray datagram(size > 0 ? size : 0, Qt::Uninitialized);
        const qint64 read = socket->readDatagram(datagram.data(), datagram.size());
        if (read < 0)
            break;
        datagram.truncate(read);
        if (onDatagram)
            onDatagram(datagram);
        if (clock.elapsed() >= ReadBudgetMs)
            break;
    }
    if (self)
        m_reading = false;
}

} // namespace vistrel::client
