#include "client/udp_receiver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vistrel::client {

namespace {
// Longest stretch spent running datagrams before the event loop gets its turn
// (paints, the operator's input); the rest runs at the next turn.
constexpr qint64 RunBudgetMs = 50;
} // namespace

QString dropMessage(const DropCount& drops) {
    QStringList parts;
    if (drops.queueFull)
        parts << QStringLiteral("%1 received UDP datagrams dropped: the command queue is full").arg(drops.queueFull);
    if (drops.bufferFull)
        parts << QStringLiteral("%1 UDP datagrams dropped by the system: the receive buffer is full")
                     .arg(drops.bufferFull);
    return parts.join(QLatin1Char('\n'));
}

UdpReceiver::UdpReceiver(QObject* parent) : QObject(parent) {}

UdpReceiver::~UdpReceiver() {
    close();
}

bool UdpReceiver::bind(quint16 port) {
    close();
    m_error.clear();
    // Qt binds (and words the errors); the reading thread gets its own
    // descriptor of the bound socket, and Qt's socket goes.
    QUdpSocket socket;
    // No address sharing: a port that another program holds is an error
    // here, not a socket that silently gets nothing.
    if (!socket.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) {
        m_error = socket.errorString();
        return false;
    }
    const int fd = ::fcntl(static_cast<int>(socket.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    m_port = socket.localPort();
    socket.close();
    enlargeReceiveBuffer(fd);
    // Runs on the reading thread: only a queued call reaches the GUI thread
    // (and none after the receiver is gone: close() ends the thread first).
    m_reader = std::make_unique<DatagramReader>(
        fd, m_limits, [this] { QMetaObject::invokeMethod(this, &UdpReceiver::handleQueue, Qt::QueuedConnection); });
    return true;
}

void UdpReceiver::close() {
    if (!m_reader)
        return;
    m_reader.reset(); // ends the thread
}

int UdpReceiver::receiveBufferSize() const {
    if (!m_reader)
        return 0;
    int size = 0;
    socklen_t len = sizeof size;
    if (::getsockopt(m_reader->socketDescriptor(), SOL_SOCKET, SO_RCVBUF, &size, &len) != 0)
        return 0;
    return size;
}

void UdpReceiver::enlargeReceiveBuffer(int fd) {
    const int actual = platform::enlargeReceiveBuffer(fd, ReceiveBufferBytes);
    static bool warned = false;
    if (!warned && actual < ReceiveBufferBytes / 2) {
        warned = true;
        qWarning("UDP receive buffer is %d bytes; raise net.core.rmem_max to at least %d for bursts", actual,
                 ReceiveBufferBytes);
    }
}

void UdpReceiver::reportDrops() {
    if (!m_reader)
        return;
    const DropCount drops = m_reader->takeDrops();
    if (drops.any() && onDropped)
        onDropped(drops);
}

void UdpReceiver::handleQueue() {
    m_continueScheduled = false;
    // Seen: what arrives from now on notifies again.
    if (m_reader)
        m_reader->acknowledge();
    if (m_handling)
        return; // a handler runs a nested event loop; the outer run goes on
    m_handling = true;
    QPointer<UdpReceiver> self(this);
    reportDrops();
    if (!self)
        return;
    QElapsedTimer clock;
    clock.start();
    // A handler may close or rebind the receiver: the reader is looked up
    // for every datagram.
    while (m_reader) {
        std::optional<QByteArray> datagram = m_reader->pop();
        if (!datagram)
            break;
        if (onDatagram)
            onDatagram(*datagram);
        if (!self)
            return;
        if (clock.elapsed() >= RunBudgetMs)
            break;
    }
    m_handling = false;
    // The rest after the event loop's turn (paint, input).
    if (m_reader && m_reader->size() > 0 && !m_continueScheduled) {
        m_continueScheduled = true;
        QTimer::singleShot(0, this, &UdpReceiver::handleQueue);
    }
}

} // namespace vistrel::client
