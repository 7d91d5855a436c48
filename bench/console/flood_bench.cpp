// The multisport console under a flood: main game packets (a new second
// every 10 ms) on a pseudo-terminal read as COM7, while 300,000 small
// datagrams a second arrive on each of the console's ports (the
// network-display receiver and the sender's own port) for 10 s. Reported:
// the longest gap between the scoreboard's datagrams on 127.0.0.1, and the
// longest and median time from a packet's last byte to its datagram.
#include "bench/console/multisport_console.h"
#include "platform/pseudo_terminal.h"
#include "tests/support/udp_flood.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

using namespace vistrel;
using namespace std::chrono_literals;
using test::FloodClock;

namespace {

void BM_ScoreboardUnderAFloodOnEveryPort(benchmark::State& state) {
    platform::PseudoTerminal line;
    if (!line.isOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    test::ArrivalClock scoreboard;
    auto form = bench::multisportConsole(scoreboard.port(), line.slavePath());
    const quint16 ports[] = {form->run()->serverPort(), form->run()->sender.socket()->localPort()};

    const auto floodTime = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        std::vector<FloodClock::time_point> written;
        std::atomic<bool> writing{true};
        const auto from = FloodClock::now();
        test::UdpFlood toReceiver(ports[0], floodTime, 300000, 2);
        test::UdpFlood toSender(ports[1], floodTime, 300000, 2);
        std::thread packets([&] {
            for (int n = 0; writing.load() && n < 100000; ++n) {
                const QByteArray frame = bench::mainGamePacket(n);
                if (!line.writeAll(frame.constData(), frame.size()))
                    break;
                written.push_back(FloodClock::now());
                std::this_thread::sleep_for(10ms);
            }
        });
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < floodTime.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        writing.store(false);
        packets.join();
        toReceiver.join();
        toSender.join();
        const auto to = FloodClock::now();
        QCoreApplication::processEvents();

        // Each packet's latency: to the first datagram after it.
        const std::vector<FloodClock::time_point> arrived = scoreboard.arrivals();
        std::vector<double> latencies;
        for (FloodClock::time_point w : written) {
            const auto next = std::lower_bound(arrived.begin(), arrived.end(), w);
            if (next != arrived.end())
                latencies.push_back(std::chrono::duration<double, std::milli>(*next - w).count());
        }
        std::sort(latencies.begin(), latencies.end());
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
        state.counters["longest_gap_ms"] = double(scoreboard.longestGap(from, to).count());
        state.counters["packets"] = double(written.size());
        state.counters["datagrams"] = double(arrived.size());
        state.counters["max_latency_ms"] = latencies.empty() ? -1 : latencies.back();
        state.counters["median_latency_ms"] = latencies.empty() ? -1 : latencies[latencies.size() / 2];
        state.counters["flood_per_s"] =
            double(toReceiver.sent() + toSender.sent()) / std::chrono::duration<double>(to - from).count();
        state.counters["receiver_drops"] = double(form->run()->serverDrops());
    }
    form->FormClose(form.get());
}
BENCHMARK(BM_ScoreboardUnderAFloodOnEveryPort)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
