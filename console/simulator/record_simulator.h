#pragma once
// The record simulator's work: a UDP link to a port on this machine and the
// commands of a scripted swimming heat, each sending its records as an
// outside timing program does.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUdpSocket>
#include <functional>
#include <optional>

namespace vistrel::console::simulator {

// Datagrams to a port on 127.0.0.1. Records never leave the machine: any
// other address is refused.
class RecordLink {
public:
    RecordLink(const QString& host, int port);

    // False for a refused address or port; a failed datagram leaves the
    // link open for the next one.
    bool isOpen() const { return m_port != 0; }
    // Why the link was refused or the last datagram failed.
    QString error() const { return m_error; }
    bool send(const QByteArray& datagram);

    // The address the link accepts for host, or nothing.
    static std::optional<QHostAddress> loopbackAddress(const QString& host);

private:
    QUdpSocket m_socket;
    QHostAddress m_address;
    quint16 m_port = 0;
    QString m_error;
};

// Runs one command line; out receives the simulator's answers, send hands
// over each datagram. Returns false after "quit".
class RecordCommands {
public:
    using Sender = std::function<bool(const QByteArray&)>;
    RecordCommands(Sender send, std::function<void(const QString&)> out)
        : m_send(std::move(send)), m_out(std::move(out)) {}

    // Waits and the running time go this many times faster than real time.
    void setSpeed(int speed) { m_speed = speed; }
    bool run(const QString& commandLine);
    // The largest datagram a UDP socket sends to an IPv4 address.
    static constexpr qsizetype MaxDatagram = 65507;
    // Sends a batch that a script left open.
    void finish();
    static QString help();

private:
    void add(const QStringList& records);
    void flush();
    void wait(qint64 ms);
    void runningTime(int from, int to);
    void error(const QString& text);

    Sender m_send;
    std::function<void(const QString&)> m_out;
    int m_speed = 1;
    bool m_inBatch = false;
    QStringList m_batch;
};

} // namespace vistrel::console::simulator
