#include "console/core/console_run.h"

#include <QUdpSocket>

namespace vistrel::console {

ConsoleRun::ConsoleRun(SenderLog* log, FoulColours& colours, ActivationHost& host)
    : sender(cache, log), sequencer(project, bindings, cache, colours, host),
      WComThread(std::make_unique<SerialPortObject>()) {}

ConsoleRun::~ConsoleRun() {
    tearDown();
}

bool ConsoleRun::bindServer(quint16 port, QString* error) {
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(QHostAddress::AnyIPv4, port)) {
        if (error)
            *error = socket->errorString();
        m_server.reset();
        return false;
    }
    QObject::connect(socket.get(), &QUdpSocket::readyRead, socket.get(), [this] { readServer(); });
    m_server = std::move(socket);
    return true;
}

bool ConsoleRun::serverBound() const {
    return m_server != nullptr;
}

quint16 ConsoleRun::serverPort() const {
    return m_server ? m_server->localPort() : 0;
}

void ConsoleRun::readServer() {
    while (m_server && m_server->hasPendingDatagrams()) {
        QByteArray datagram(int(std::max<qint64>(m_server->pendingDatagramSize(), 0)), '\0');
        m_server->readDatagram(datagram.data(), datagram.size());
        if (onUDPRead)
            onUDPRead(datagram);
    }
}

void ConsoleRun::tearDown() {
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Nothing may fire while the rest goes.
    timers.destroy();
    onUDPRead = nullptr;
    sender.close();
    m_server.reset();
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
