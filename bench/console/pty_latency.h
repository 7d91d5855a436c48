#pragma once
// The serial benchmarks' pseudo-terminal: a raw pair whose slave is entered
// as a COM port, and the time from a packet's last byte written on it to
// what the packet gives, with the program waiting in its event loop as the
// console does.
#include "console/inputs/com_ports.h"
#include "platform/registry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace vistrel::bench {

struct PtyComPort {
    // The slave becomes COM<number> in the settings store.
    explicit PtyComPort(int number) {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            master = slave = -1;
            return;
        }
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(console::PortsKey),
                                        QStringLiteral("COM") + QString::number(number), QString::fromLocal8Bit(name));
    }
    ~PtyComPort() {
        if (master >= 0) {
            ::close(slave);
            ::close(master);
        }
    }
    PtyComPort(const PtyComPort&) = delete;
    PtyComPort& operator=(const PtyComPort&) = delete;
    bool ok() const { return master >= 0; }

    int master = -1;
    int slave = -1;
};

// Each iteration takes the next packet: its bytes but the last are written
// and taken in (takenIn(packet)) before the clock starts; the clock stops
// when arrived() holds after the last byte. Counters median_us and p99_us.
inline void lastByteLatency(benchmark::State& state, int master, const std::vector<QByteArray>& packets,
                            const std::function<bool(const QByteArray&)>& takenIn,
                            const std::function<bool()>& arrived) {
    // Wakes the event loop now and then, should a datagram be lost.
    QTimer wake;
    wake.start(100);
    std::vector<double> samples;
    size_t n = 0;
    for (auto _ : state) {
        const QByteArray& packet = packets[n++ % packets.size()];
        const auto head = static_cast<size_t>(packet.size() - 1);
        if (::write(master, packet.constData(), head) != static_cast<ssize_t>(head)) {
            state.SkipWithError("write failed");
            break;
        }
        QElapsedTimer guard;
        guard.start();
        while (!takenIn(packet) && guard.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const auto start = std::chrono::steady_clock::now();
        if (::write(master, packet.constData() + head, 1) != 1) {
            state.SkipWithError("write failed");
            break;
        }
        bool got = false;
        while (!got && guard.elapsed() < 4000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            got = arrived();
        }
        const auto end = std::chrono::steady_clock::now();
        if (!got) {
            state.SkipWithError("no datagram");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
        state.counters["p99_us"] = samples[samples.size() * 99 / 100] * 1e6;
    }
}

} // namespace vistrel::bench
