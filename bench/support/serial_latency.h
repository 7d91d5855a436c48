#pragma once
// What the serial end-to-end benchmarks share: a frame or line written to
// the device side of a pseudo-terminal, every byte but the last taken in by
// the program before the clock starts, then the last byte, and the time
// until the datagram it gives is on 127.0.0.1. The program waits in its
// event loop as the console does.
#include "console/core/display_command_sender.h"
#include "console/inputs/twcomthread.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <optional>

namespace vistrel::bench {

// The console's side: the port opened as COMn at a baud rate with the
// input as its receiver, the sender to a port on 127.0.0.1, and a timer that
// wakes the event loop now and then, should a datagram be lost.
struct SerialConsole {
    console::LabelValueCache cache;
    console::DisplayCommandSender sender{cache};
    console::TWComThread port;
    QTimer wake;

    bool open(int com, int baud, console::ByteReceiver& input, quint16 udpPort) {
        sender.destination = [] { return console::SendDestination{true, QString()}; };
        sender.open(udpPort);
        port.setPort(com);
        port.setBaud(baud);
        port.setReceiver(&input);
        if (!port.Open())
            return false;
        wake.start(100);
        return true;
    }
};

// write(bytes) writes to the device side; taken() tells that the bytes
// before the last were read; arrived() that the datagram is there. Returns
// the seconds from the last byte's write to the datagram, or nothing with
// the reason in error.
template <typename Write, typename Taken, typename Arrived>
std::optional<double> lastByteToDatagram(const QByteArray& bytes, Write write, Taken taken, Arrived arrived,
                                         const char*& error) {
    if (!write(bytes.chopped(1))) {
        error = "write failed";
        return {};
    }
    QElapsedTimer guard;
    guard.start();
    while (!taken() && guard.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto start = std::chrono::steady_clock::now();
    if (!write(bytes.last(1))) {
        error = "write failed";
        return {};
    }
    bool got = false;
    while (!got && guard.elapsed() < 4000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        got = arrived();
    }
    if (!got) {
        error = "no datagram";
        return {};
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace vistrel::bench
