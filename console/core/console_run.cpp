#include "console/core/console_run.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vistrel::console {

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
    // Room for a burst: the longer the socket can hold what comes while the
    // console works, the less the system drops, whoever sent it.
    platform::enlargeReceiveBuffer(fd, ServerReceiveBufferBytes);
    m_serverReader = std::make_unique<platform::DropCountingReader>(fd);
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
    m_recordsLeft = false;
    m_serverNotifier.reset();
    m_serverReader.reset();
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    m_serverFd = -1;
    m_serverPort = 0;
}

// One turn: what waits in the socket is read into the senders' queues, then
// records are evaluated within one budget. While records are left the turns
// go on by the resume timer (each reading the socket first), else the
// socket's notifier starts the next.
void ConsoleRun::readServer() {
    if (!m_serverNotifier)
        return;
    // Not again from within a handler (a nested event loop).
    m_serverNotifier->setEnabled(false);
    const quint64 dropsBefore = m_serverDrops + m_queueDrops;
    const TurnBudget::Clock::time_point readEnd = TurnBudget::Clock::now() + std::chrono::milliseconds(ServerReadMs);
    for (int n = 0; n < ServerSliceDatagrams && m_serverReader && TurnBudget::Clock::now() < readEnd;) {
        const int got = m_serverReader->readBatch();
        if (got == 0)
            break; // nothing more for now
        m_serverDrops += m_serverReader->takeDrops();
        n += got;
        for (int i = 0; i < got && m_serverReader; ++i) {
            const platform::DropCountingReader::Received d = m_serverReader->received(i);
            // A copy: the handler may remove itself.
            if (const DatagramHandler handler = onUDPRead)
                m_queueDrops += quint64(handler(QByteArray(d.data, qsizetype(d.size)), {d.address, d.port}));
        }
    }
    TurnBudget budget(ServerSliceRecords, ServerSliceBytes, std::chrono::milliseconds(ServerSliceMs));
    const RecordServer serve = onUDPServe;
    m_recordsLeft = serve && serve(budget);
    if (m_tornDown || !m_serverNotifier)
        return;
    if (m_recordsLeft) {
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
    if (m_serverDrops + m_queueDrops != dropsBefore) {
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
    const quint64 queued = m_queueDrops - m_queueDropsReported;
    m_dropsReported = m_serverDrops;
    m_queueDropsReported = m_queueDrops;
    if (!m_log || !m_log->debugShown() || (dropped == 0 && queued == 0))
        return;
    // One line a report: the system's drops, the queues' drops or both.
    const QString read = QStringLiteral("(received faster than read)");
    const QString evaluated = QStringLiteral("(received faster than evaluated)");
    QString line = QStringLiteral("UDP port %1: %2 datagrams dropped ")
                       .arg(m_serverPort)
                       .arg(dropped ? dropped : queued);
    line += dropped ? read : evaluated;
    if (dropped && queued)
        line += QStringLiteral(", %1 ").arg(queued) + evaluated;
    m_log->addDebugLine(line);
}

void ConsoleRun::tearDown() {
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Nothing may fire while the rest goes.
    timers.destroy();
    onUDPRead = nullptr;
    onUDPServe = nullptr;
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
