// The console VXQMultisport as a process in the network-display mode under a
// flood on its "Display DLL Port", with "Show Debug" off or on, driving a
// display client VXQClient on an X server without a display (Xvfb), all on
// 127.0.0.1 in a network and process namespace of their own:
//  - the running time: the timing program sends a new one every 100 ms (and
//    sends it again every 10 ms until it shows, since the system may drop it
//    with the flood); the time from its first sending to the client's new
//    pixels, how many took longer than 100 ms, and how long the console then
//    takes to end on SIGTERM with the flood still running;
//  - the console's memory under 64 KiB records with "Show Debug" on.
//  - the running time among flooding addresses: the timing program sends
//    each running time once, every 100 ms, from 127.0.0.1, while
//    VISTREL_FLOOD_ADDRESSES (40) other addresses (127.0.0.2 and on) flood
//    the port with small records; how many took longer than 100 ms to the
//    pixels, how many never showed (within 500 ms), and the share of all
//    datagrams to the port that the system dropped before the console read
//    them, with the running times it thereby took (that share of those
//    sent), which no console can show.
// The floods: tiny datagrams (8 bytes), small valid records, datagrams of
// 64 KiB of small records separated by CR LF, of 64 KiB of "Heat" records,
// of 64 KiB of empty records (CR LF only), and single records of 64 KiB;
// from VISTREL_FLOOD_SENDERS (2) senders of their own, each on a socket of
// its own (or sharing out the flooding addresses), as fast as they can or at
// the rate given for all of them.
// VISTREL_FLOOD_UPDATES (100) sets the running times of a run,
// VISTREL_MEMORY_SECONDS (60) the time of the memory runs; VISTREL_BENCH_CONSOLE
// names another build of the console to compare.
#include "bench/console/network_display_processes.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/udp_flood.h"

namespace {

using namespace vistrel::bench::nd;
namespace test = vistrel::test;
namespace swim = vistrel::console::simulator::swim;

enum class Flood { Tiny, Records, Lines64K, Heat64K, Empty64K, Record64K };

// Just under the largest UDP payload (65,507 bytes).
constexpr size_t kLarge = 65000;

// Whole records of the line, each ended by CR LF, up to kLarge bytes.
std::string repeatedLines(const std::string& line) {
    std::string out;
    while (out.size() + line.size() <= kLarge)
        out += line;
    return out;
}

std::string payload(Flood flood) {
    switch (flood) {
    case Flood::Tiny:
        return std::string("flood\0\0\0", 8);
    case Flood::Records:
        return "Competitor\t7\tFirstName\tAnna";
    case Flood::Lines64K:
        return repeatedLines("Competitor\t7\tFirstName\tAnna\r\n");
    case Flood::Heat64K:
        return repeatedLines("Heat\tHeatName\tFinal\r\n");
    case Flood::Empty64K:
        return repeatedLines("\r\n");
    case Flood::Record64K:
        break;
    }
    const std::string prefix = "Competitor\t7\tFirstName\t";
    return prefix + std::string(kLarge - prefix.size(), 'x');
}

int count(const char* variable, int fallback) {
    return seconds(variable, fallback);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5))];
}

// Waits until the clock reaches the update's time, then gives the running
// time as it shows now, once its pixels have settled (a late earlier update
// may still be drawing).
QByteArray settledRunningTimeAt(Processes& p, const QElapsedTimer& clock, qint64 atMs) {
    while (clock.elapsed() < atMs)
        QThread::usleep(200);
    QByteArray before = p.runningTimeRegion();
    for (int still = 0, n = 0; still < 2 && n < 100; ++n) {
        QThread::msleep(5);
        const QByteArray again = p.runningTimeRegion();
        still = again == before ? still + 1 : 0;
        before = again;
    }
    return before;
}

// Running times every 100 ms under the flood (rate datagrams a second, 0:
// as fast as one thread sends).
void BM_RunningTimeUnderFlood(benchmark::State& state, Flood flood, bool debug) {
    const int rate = int(state.range(0));
    Processes p(debug);
    if (p.error()) {
        state.SkipWithError(p.error());
        return;
    }
    const int updates = count("VISTREL_FLOOD_UPDATES", 100);
    const int senders = count("VISTREL_FLOOD_SENDERS", 2);
    const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    std::vector<double> latencies;
    int late = 0, missing = 0, resent = 0;
    qint64 drops = 0;
    qint64 sigterm = 0, rss = 0;
    double cpu = 0;
    quint64 sent = 0;
    for (auto _ : state) {
        // Long enough for the updates, their delays and the end on SIGTERM.
        test::UdpFlood flooding(p.recordPort(), std::chrono::milliseconds(updates * 100 + 20000), rate, senders,
                                payload(flood));
        QThread::msleep(500);
        const qint64 cpu0 = cpuTicks(p.consolePid());
        const qint64 drops0 = receiveDrops(p.recordPort());
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < updates; ++k) {
            const QByteArray before = settledRunningTimeAt(p, clock, qint64(k) * 100);
            // 1:00.0 + k tenths: every update changes the text.
            const QByteArray record = swim::datagram({swim::runningTimeRecord(600000 + k * 1000)});
            QElapsedTimer update;
            update.start();
            qint64 lastSent = -10;
            bool shown = false;
            while (update.elapsed() < 5000) {
                if (update.elapsed() - lastSent >= 10) {
                    resent += lastSent >= 0 ? 1 : 0;
                    p.link().send(record);
                    lastSent = update.elapsed();
                }
                if (p.runningTimeRegion() != before) {
                    shown = true;
                    break;
                }
                QThread::usleep(200);
            }
            const double ms = update.nsecsElapsed() / 1e6;
            latencies.push_back(ms);
            late += ms > 100 ? 1 : 0;
            missing += shown ? 0 : 1;
        }
        cpu = (cpuTicks(p.consolePid()) - cpu0) / ticksPerSecond / (clock.nsecsElapsed() / 1e9) * 100;
        drops = receiveDrops(p.recordPort()) - drops0;
        rss = residentKiB(p.consolePid());
        sigterm = p.terminateConsole();
        sent = flooding.sent();
        flooding.stop();
    }
    state.counters["updates"] = updates;
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p90_ms"] = percentile(latencies, 0.9);
    state.counters["max_ms"] = percentile(latencies, 1.0);
    state.counters["late_over_100ms"] = late;
    state.counters["not_shown_in_5s"] = missing;
    // Sent again after 10 ms without a change: the system dropped it (its
    // buffer full), or the console had not shown it yet.
    state.counters["running_time_resent"] = resent;
    // Every sender's datagrams that the system dropped on the console's port.
    state.counters["system_drops"] = double(drops);
    state.counters["senders"] = senders;
    state.counters["console_cpu_percent"] = cpu;
    state.counters["console_rss_mb"] = double(rss) / 1024;
    state.counters["sigterm_ms"] = double(sigterm);
    state.counters["flood_datagrams"] = double(sent);
}

// Running times every 100 ms, each sent once, from one address while
// VISTREL_FLOOD_ADDRESSES others flood the port with small records (rate
// datagrams a second in all, 0: as fast as the senders' threads send), or
// while one other address sprays them, each from a new socket.
void BM_RunningTimeAmongFloodingAddresses(benchmark::State& state, bool debug, bool spray) {
    const int rate = int(state.range(0));
    Processes p(debug);
    if (p.error()) {
        state.SkipWithError(p.error());
        return;
    }
    const int updates = count("VISTREL_FLOOD_UPDATES", 100);
    const int threads = count("VISTREL_FLOOD_SENDERS", 2);
    const int addresses = spray ? 1 : count("VISTREL_FLOOD_ADDRESSES", 40);
    // An update not shown by then never shows: the console's turns come
    // round in a few milliseconds.
    constexpr qint64 kMissingMs = 500;
    std::vector<double> latencies;
    int late = 0, missing = 0;
    qint64 drops = 0;
    quint64 sent = 0;
    double cpu = 0;
    bool unbound = false;
    const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    for (auto _ : state) {
        test::UdpFlood flooding(p.recordPort(), std::chrono::milliseconds(updates * (100 + kMissingMs) + 20000), rate,
                                threads, payload(Flood::Records), addresses, spray);
        QThread::msleep(500);
        const qint64 cpu0 = cpuTicks(p.consolePid());
        const qint64 drops0 = receiveDrops(p.recordPort());
        const quint64 sent0 = flooding.sent();
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < updates; ++k) {
            const QByteArray before = settledRunningTimeAt(p, clock, qint64(k) * 100);
            const QByteArray record = swim::datagram({swim::runningTimeRecord(600000 + k * 1000)});
            QElapsedTimer update;
            update.start();
            p.link().send(record);
            bool shown = false;
            while (update.elapsed() < kMissingMs) {
                if (p.runningTimeRegion() != before) {
                    shown = true;
                    break;
                }
                QThread::usleep(200);
            }
            if (shown) {
                const double ms = update.nsecsElapsed() / 1e6;
                latencies.push_back(ms);
                late += ms > 100 ? 1 : 0;
            } else {
                ++missing;
            }
        }
        cpu = (cpuTicks(p.consolePid()) - cpu0) / ticksPerSecond / (clock.nsecsElapsed() / 1e9) * 100;
        drops = receiveDrops(p.recordPort()) - drops0;
        sent = flooding.sent() - sent0 + quint64(updates);
        unbound = flooding.unbound();
        flooding.stop();
    }
    if (unbound) {
        state.SkipWithError("a flooding address could not be bound");
        return;
    }
    const double dropShare = sent > 0 ? double(drops) / double(sent) : 0;
    state.counters["updates"] = updates;
    state.counters["flooding_addresses"] = addresses;
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p90_ms"] = percentile(latencies, 0.9);
    state.counters["max_ms"] = percentile(latencies, 1.0);
    state.counters["late_over_100ms"] = late;
    state.counters["missing"] = missing;
    // The system's drops on the console's port, whoever sent them, as a
    // share of every datagram sent to it; the running times among them are
    // that share of the running times, as the system cannot tell them apart.
    state.counters["system_drops"] = double(drops);
    state.counters["system_drop_percent"] = dropShare * 100;
    state.counters["running_times_system_dropped"] = dropShare * updates;
    state.counters["missing_beyond_system_drops"] = double(missing) - dropShare * updates;
    state.counters["console_cpu_percent"] = cpu;
    state.counters["flood_datagrams"] = double(sent);
}

// The console's memory while 64 KiB records arrive with "Show Debug" on:
// sampled every second, the largest and the last. From one socket, or from
// so many addresses (each with a queue of its own).
void BM_ConsoleMemoryUnderLargeRecords(benchmark::State& state, Flood flood) {
    const int rate = int(state.range(0));
    const int addresses = int(state.range(1));
    Processes p(true);
    if (p.error()) {
        state.SkipWithError(p.error());
        return;
    }
    const int period = count("VISTREL_MEMORY_SECONDS", 60);
    qint64 start = 0, largest = 0, last = 0, sigterm = 0;
    for (auto _ : state) {
        start = residentKiB(p.consolePid());
        test::UdpFlood flooding(p.recordPort(), std::chrono::seconds(period + 20), rate, addresses > 0 ? 2 : 1,
                                payload(flood), addresses);
        for (int s = 0; s < period; ++s) {
            QThread::sleep(1);
            last = residentKiB(p.consolePid());
            largest = std::max(largest, last);
        }
        sigterm = p.terminateConsole();
        flooding.stop();
    }
    state.counters["seconds"] = period;
    state.counters["flooding_addresses"] = addresses;
    state.counters["rss_start_mb"] = double(start) / 1024;
    state.counters["rss_max_mb"] = double(largest) / 1024;
    state.counters["rss_end_mb"] = double(last) / 1024;
    state.counters["sigterm_ms"] = double(sigterm);
}

// Rates: 0 is as fast as one sender thread; the others are datagrams a
// second.
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, tiny_debug_off, Flood::Tiny, false)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, tiny_debug_on, Flood::Tiny, true)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, records_debug_off, Flood::Records, false)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, records_debug_on, Flood::Records, true)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, lines64k_debug_off, Flood::Lines64K, false)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, lines64k_debug_on, Flood::Lines64K, true)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, heat64k_debug_off, Flood::Heat64K, false)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, heat64k_debug_on, Flood::Heat64K, true)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, empty64k_debug_off, Flood::Empty64K, false)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, empty64k_debug_on, Flood::Empty64K, true)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeUnderFlood, record64k_debug_on, Flood::Record64K, true)->Arg(5)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
// 0: the addresses' full rate; 20,000 a second: a flood the console reads
// whole, so the system drops nothing.
BENCHMARK_CAPTURE(BM_RunningTimeAmongFloodingAddresses, records_debug_off, false, false)->Arg(0)->Arg(20000)->Arg(200000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeAmongFloodingAddresses, records_debug_on, true, false)->Arg(0)->Arg(20000)->Arg(200000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RunningTimeAmongFloodingAddresses, records_spray_debug_off, false, true)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
// Rate, then addresses (0: one socket).
BENCHMARK_CAPTURE(BM_ConsoleMemoryUnderLargeRecords, record64k, Flood::Record64K)->Args({0, 0})->Args({0, 64})->Args({0, 256})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ConsoleMemoryUnderLargeRecords, lines64k, Flood::Lines64K)->Args({0, 0})->Args({0, 64})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
