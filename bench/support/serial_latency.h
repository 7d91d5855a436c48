#pragma once
// What the serial benchmarks share: a raw pseudo-terminal whose slave is
// entered as a COM port (the program opens it by number, the benchmark
// writes the master side), the console's port and sender on it, one sample
// from a line's last byte written to what it gives with the program waiting
// in its event loop as the console does, and the samples' counters.
#include "console/core/display_command_sender.h"
#include "console/inputs/com_ports.h"
#include "console/inputs/twcomthread.h"
#include "platform/registry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace vistrel::bench {

class PtyComPort {
public:
    // The slave becomes COM<number> in the settings store.
    explicit PtyComPort(int number) {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            m_master = m_slave = -1;
            return;
        }
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(console::PortsKey),
                                        QStringLiteral("COM") + QString::number(number), QString::fromLocal8Bit(name));
    }
    ~PtyComPort() {
        if (m_master >= 0) {
            ::close(m_slave);
            ::close(m_master);
        }
    }
    PtyComPort(const PtyComPort&) = delete;
    PtyComPort& operator=(const PtyComPort&) = delete;

    bool ok() const { return m_master >= 0; }
    // All the bytes to the master side.
    bool write(QByteArrayView bytes) {
        return ::write(m_master, bytes.data(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

private:
    int m_master = -1;
    int m_slave = -1;
};

// The console's side: the port opened as COMn at a baud rate with the
// input as its receiver, the sender to the display's socket on 127.0.0.1,
// and a timer that wakes the event loop now and then, should a datagram be
// lost.
struct SerialConsole {
    QUdpSocket display;
    console::LabelValueCache cache;
    console::DisplayCommandSender sender{cache};
    console::TWComThread port;
    QTimer wake;

    bool open(int com, int baud, console::ByteReceiver& input) {
        display.bind(QHostAddress::LocalHost, 0);
        sender.destination = [] { return console::SendDestination{true, QString()}; };
        sender.open(display.localPort());
        port.setPort(com);
        port.setBaud(baud);
        port.setReceiver(&input);
        if (!port.Open())
            return false;
        wake.start(100);
        return true;
    }
    // Drops what the display's socket holds.
    void dropDatagrams() {
        while (display.hasPendingDatagrams())
            display.readDatagram(nullptr, 0);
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

// Each sample's time as the iteration's own (manual) time; the median and
// the 99th percentile as counters in microseconds.
class LatencySamples {
public:
    void add(benchmark::State& state, double seconds) {
        state.SetIterationTime(seconds);
        m_samples.push_back(seconds);
    }
    void report(benchmark::State& state) {
        std::sort(m_samples.begin(), m_samples.end());
        if (m_samples.empty())
            return;
        state.counters["median_us"] = m_samples[m_samples.size() / 2] * 1e6;
        state.counters["p99_us"] = m_samples[m_samples.size() * 99 / 100] * 1e6;
    }

private:
    std::vector<double> m_samples;
};

// The benchmark's iterations, each on the next of the packets written by
// write: the sample of lastByteToDatagram until a datagram is on the
// console's display socket, with taken(packet) telling that the packet's
// bytes before the last were read (the datagrams of the packet before are
// dropped before the clock starts); the samples' counters at the end.
template <typename Write, typename Taken>
void lastByteLatencies(benchmark::State& state, SerialConsole& console, const std::vector<QByteArray>& packets,
                       Write write, Taken taken) {
    LatencySamples samples;
    std::size_t n = 0;
    for (auto _ : state) {
        const QByteArray& packet = packets[n++ % packets.size()];
        const char* error = nullptr;
        const std::optional<double> seconds = lastByteToDatagram(
            packet, write,
            [&] {
                console.dropDatagrams();
                return taken(packet);
            },
            [&] { return console.display.hasPendingDatagrams(); }, error);
        if (!seconds) {
            state.SkipWithError(error);
            break;
        }
        samples.add(state, *seconds);
    }
    samples.report(state);
}

// The same on COM6 at 9,600 baud on a pseudo-terminal: input reads the
// port, host sends through the console's sender, and packets are written to
// the terminal's other side.
template <typename Host, typename Taken>
void ptyLineLatencies(benchmark::State& state, Host& host, console::ByteReceiver& input,
                      const std::vector<QByteArray>& packets, Taken taken) {
    PtyComPort pty(6);
    if (!pty.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    SerialConsole console;
    host.sender = &console.sender;
    if (!console.open(6, 9600, input)) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    lastByteLatencies(state, console, packets, [&](const QByteArray& bytes) { return pty.write(bytes); }, taken);
    console.port.Close();
}

} // namespace vistrel::bench
