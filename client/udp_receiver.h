#pragma once
// The receiver of display commands: one UDP socket on all local IPv4
// addresses (0.0.0.0). Datagrams are handed over one at a time, in arrival
// order, in the GUI thread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class QUdpSocket;

namespace vistrel::client {

// Receive buffer asked for: a burst of small datagrams must not be lost
// while the GUI thread paints.
inline constexpr int ReceiveBufferBytes = 1 << 20;

class UdpReceiver : public QObject {
    Q_OBJECT
public:
    explicit UdpReceiver(QObject* parent = nullptr);
    ~UdpReceiver() override;

    // (Re)binds to port on 0.0.0.0 (0: a port the system chooses). False
    // when the port cannot be bound (in use, or below 1024 without the
    // privilege); errorString() then says why and the receiver is inactive.
    bool bind(quint16 port);
    // Stops receiving.
    void close();

    bool isActive() const;
    // The port bound (the system's choice for port 0); 0 while inactive.
    quint16 localPort() const;
    // The kernel's receive buffer size in bytes (as the kernel reports it).
    int receiveBufferSize() const;
    QString errorString() const { return m_error; }

    // Called for each datagram.
    std::function<void(const QByteArray&)> onDatagram;

    // Datagrams read from the socket and not yet handed over.
    size_t queued() const { return m_queue.size(); }

private:
    // Moves what the socket holds into the queue (bounded), so that the
    // kernel's buffer is free for a burst while the commands run.
    void drainSocket();
    void handleQueue();
    void enlargeReceiveBuffer();

    QUdpSocket* m_socket = nullptr;
    QString m_error;
    std::deque<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;
    bool m_handling = false;
    bool m_continueScheduled = false;
};

} // namespace vistrel::client
