#include "console/core/console_run.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vistrel::console {

namespace {
// Larger than the largest UDP payload (65,507 bytes).
constexpr size_t MaxDatagramBytes = 65536;
} // namespace

ConsoleRun::ConsoleRun(SenderLog* log, FoulColours& colours, ActivationHost& host)
    : sender(cache, log), sequencer(project, bindings, cache, colours, host),
      delays(timers, bindings),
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
    m_serverFd = fd;
    m_serverReader = std::make_unique<platform::DropCountingReader>(fd);
    m_serverBuffer.resize(MaxDatagramBytes);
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
    m_resume.reset();
    m_datagramOpen = false;
    m_serverNotifier.reset();
    m_serverReader.reset();
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    m_serverFd = -1;
    m_serverPort = 0;
}

// One turn: the records left of the last datagram first, then new
// datagrams, within one budget. What is left stays in the socket, whose
// notifier fires again on the next turn of the event loop, after the other
// events of this one; records left of a datagram go on by the resume timer,
// with the socket unread until they are done.
void ConsoleRun::readServer() {
    if (!m_serverNotifier)
        return;
    // Not again from within a handler (a nested event loop).
    m_serverNotifier->setEnabled(false);
    TurnBudget budget(ServerSliceRecords, ServerSliceBytes, std::chrono::milliseconds(ServerSliceMs));
    const quint64 dropsBefore = m_serverDrops;
    if (m_datagramOpen) {
        // A copy: the handler may remove itself.
        const DatagramHandler handler = onUDPRead;
        m_datagramOpen = handler && handler(nullptr, budget);
    }
    for (int n = 0; n < ServerSliceDatagrams && !m_datagramOpen && m_serverReader && !budget.spent(); ++n) {
        const qint64 read = m_serverReader->read(m_serverBuffer.data(), m_serverBuffer.size());
        if (read < 0)
            break; // nothing more for now
        m_serverDrops += m_serverReader->takeDrops();
        const QByteArray datagram(m_serverBuffer.data(), qsizetype(read));
        if (const DatagramHandler handler = onUDPRead)
            m_datagramOpen = handler(&datagram, budget);
    }
    if (m_tornDown || !m_serverNotifier)
        return;
    if (m_datagramOpen) {
        if (!m_resume) {
            m_resume = std::make_unique<QTimer>();
            m_resume->setSingleShot(true);
            m_resume->setInterval(0);
            QObject::connect(m_resume.get(), &QTimer::timeout, m_resume.get(), [this] { readServer(); });
        }
        m_resume->start();
    } else {
        m_serverNotifier->setEnabled(true);
    }
    if (m_serverDrops != dropsBefore) {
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
