#pragma once
// What the serial input benchmarks share: a pseudo-terminal in raw mode
// entered as a COM port in the settings store (the program opens the slave
// side by its number, the benchmark writes the master side), and the
// latency counters of a run's samples.
#include "console/inputs/com_ports.h"
#include "platform/registry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace vistrel::bench {

class PtyLine {
public:
    explicit PtyLine(int com) {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            return;
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(console::PortsKey),
                                        QStringLiteral("COM") + QString::number(com), QString::fromLocal8Bit(name));
    }
    ~PtyLine() {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool isOpen() const { return m_master >= 0; }
    // Writes all the bytes to the master side.
    bool write(const char* data, qsizetype size) { return ::write(m_master, data, static_cast<size_t>(size)) == size; }

private:
    int m_master = -1;
    int m_slave = -1;
};

// One sample, waiting in the event loop as the console does: every byte
// but the last is written and taken in (taken()) before the clock starts,
// then the last one is written and the clock runs until arrived(). The
// seconds, or a negative value when a write failed or nothing arrived
// within four seconds.
inline double lastByteLatency(PtyLine& line, const QByteArray& bytes, const std::function<bool()>& taken,
                              const std::function<bool()>& arrived) {
    const qsizetype body = bytes.size() - 1;
    if (!line.write(bytes.constData(), body))
        return -1;
    QElapsedTimer guard;
    guard.start();
    while (!taken() && guard.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto start = std::chrono::steady_clock::now();
    if (!line.write(bytes.constData() + body, 1))
        return -1;
    bool got = false;
    while (!got && guard.elapsed() < 4000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        got = arrived();
    }
    const auto end = std::chrono::steady_clock::now();
    return got ? std::chrono::duration<double>(end - start).count() : -1;
}

// The median and the 99th percentile of the samples (seconds) as counters
// in microseconds.
inline void latencyCounters(benchmark::State& state, std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return;
    state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
    state.counters["p99_us"] = samples[samples.size() * 99 / 100] * 1e6;
}

} // namespace vistrel::bench
