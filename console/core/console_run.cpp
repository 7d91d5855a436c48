#include "console/core/console_run.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vistrel::console {

namespace {
// Larger than the largest UDP payload (65,507 bytes).
constexpr size_t MaxDatagramBytes = 65536;
} // namespace

ConsoleRun::ConsoleRun(SenderLog* log, FoulColours& colours, ActivationHost& host)
    : sender(cache, log), sequencer(project, bindings, cache, colours, host),
      WComThread(std::make_unique<SerialPortObject>()), m_log(log) {}

ConsoleRun::~ConsoleRun() {
    tearDown();
}

bool ConsoleRun::bindServer(quint16 port, QString* error) {
    closeServer();
    // Qt binds (and words the errors); the console reads its own descriptor
    // of the bound socket, so that it can bound each read and learn the
    // system's drop count, and Qt's socket goes.
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, port)) {
        if (error)
            *error = socket.errorString();
        return false;
    }
    const int fd = ::fcntl(int(socket.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_serverPort = socket.localPort();
    socket.close();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // The system counts the datagrams it drops for a full receive buffer and
    // reports the count with each datagram read.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
    m_serverFd = fd;
    m_serverBuffer.resize(MaxDatagramBytes);
    m_systemDropsSeen = 0;
    m_serverNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_serverNotifier.get(), &QSocketNotifier::activated, m_serverNotifier.get(),
                     [this] { readServer(); });
    return true;
}

bool ConsoleRun::serverBound() const {
    return m_serverFd >= 0;
}

quint16 ConsoleRun::serverPort() const {
    return m_serverFd >= 0 ? m_serverPort : 0;
}

void ConsoleRun::closeServer() {
    m_serverNotifier.reset();
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    m_serverFd = -1;
    m_serverPort = 0;
}

// One slice: what is left stays in the socket, whose notifier fires again
// on the next turn of the event loop, after the other events of this one.
void ConsoleRun::readServer() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ServerSliceMs);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(quint32))];
    const quint64 dropsBefore = m_serverDrops;
    for (int n = 0; n < ServerSliceDatagrams && m_serverFd >= 0; ++n) {
        iovec iov{m_serverBuffer.data(), m_serverBuffer.size()};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t read = ::recvmsg(m_serverFd, &msg, MSG_DONTWAIT);
        if (read < 0) {
            if (errno == EINTR)
                continue;
            break; // nothing more for now
        }
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
                quint32 total = 0;
                std::memcpy(&total, CMSG_DATA(c), sizeof total);
                m_serverDrops += quint32(total - m_systemDropsSeen);
                m_systemDropsSeen = total;
            }
        }
        // A copy: the handler may remove itself.
        if (const std::function<void(const QByteArray&)> handler = onUDPRead)
            handler(QByteArray(m_serverBuffer.data(), qsizetype(read)));
        if (Clock::now() >= end)
            break;
    }
    if (m_serverDrops != dropsBefore && !m_tornDown) {
        if (!m_dropReport) {
            m_dropReport = std::make_unique<QTimer>();
            m_dropReport->setSingleShot(true);
            m_dropReport->setInterval(DropReportMs);
            QObject::connect(m_dropReport.get(), &QTimer::timeout, m_dropReport.get(), [this] { reportDrops(); });
        }
        if (!m_dropReport->isActive())
            m_dropReport->start();
    }
}

// The drops since the last report, one line for a whole flood second.
void ConsoleRun::reportDrops() {
    const quint64 dropped = m_serverDrops - m_dropsReported;
    m_dropsReported = m_serverDrops;
    if (dropped && m_log && m_log->debugShown())
        m_log->addDebugLine(QStringLiteral("UDP port %1: %2 datagrams dropped (received faster than read)")
                                .arg(m_serverPort)
                                .arg(dropped));
}

void ConsoleRun::tearDown() {
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Nothing may fire while the rest goes.
    timers.destroy();
    onUDPRead = nullptr;
    m_dropReport.reset();
    sender.close();
    closeServer();
    if (WComThread) {
        WComThread->close();
        WComThread.reset();
    }
    Competitors.clear();
    Competitors.shrink_to_fit();
    ExportList.clear();
    project.ProjectLines.clear();
}

} // namespace vistrel::console
