#pragma once
// The receiver of display commands: one UDP socket on all local IPv4
// addresses (0.0.0.0). A thread of its own reads the socket into a bounded
// queue, so that nothing is lost while the GUI thread is busy; datagrams are
// handed over one at a time, in arrival order, in the GUI thread.

#include "client/datagram_reader.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace vistrel::client {

// Receive buffer asked for: a burst of small datagrams must not be lost
// while the reading thread waits for the processor.
inline constexpr int ReceiveBufferBytes = 1 << 20;

// The message log's line for datagrams that were lost.
QString dropMessage(const DropCount& drops);

class UdpReceiver : public QObject {
    Q_OBJECT
public:
    explicit UdpReceiver(QObject* parent = nullptr);
    ~UdpReceiver() override;

    // (Re)binds to port on 0.0.0.0 (0: a port the system chooses). False
    // when the port cannot be bound (in use, or below 1024 without the
    // privilege); errorString() then says why and the receiver is inactive.
    // Returns once the socket is bound and read.
    bool bind(quint16 port);
    // Stops receiving; returns once the reading thread has ended. Datagrams
    // not yet handed over are discarded.
    void close();

    bool isActive() const { return m_reader != nullptr; }
    // The port bound (the system's choice for port 0); 0 while inactive.
    quint16 localPort() const { return m_reader ? m_port : 0; }
    // The kernel's receive buffer size in bytes (as the kernel reports it).
    int receiveBufferSize() const;
    QString errorString() const { return m_error; }

    // Called for each datagram.
    std::function<void(const QByteArray&)> onDatagram;
    // Called when datagrams were lost (queue full, or the system's buffer).
    std::function<void(const DropCount&)> onDropped;

    // Datagrams read from the socket and not yet handed over.
    size_t queued() const { return m_reader ? m_reader->size() : 0; }
    // The queue's bounds for the next bind (tests make it small).
    void setQueueLimits(DatagramReader::Limits limits) { m_limits = limits; }

private:
    void handleQueue();
    void reportDrops();
    void enlargeReceiveBuffer(int fd);

    std::unique_ptr<DatagramReader> m_reader;
    DatagramReader::Limits m_limits;
    quint16 m_port = 0;
    QString m_error;
    bool m_handling = false;
    bool m_continueScheduled = false;
};

} // namespace vistrel::client
