// The console VXQMultisport as a process in the network-display mode,
// driving a display client VXQClient that draws on an X server without a
// display (Xvfb), both on 127.0.0.1 (as root in a network and process
// namespace of their own):
//  - a record from the record simulator's link to the client's new pixels;
//  - the console's wake-ups while it waits for records (no delay timer
//    runs);
//  - the console's processor time under 100 records a second: surnames
//    that change a label each, or running times.
// VISTREL_IDLE_SECONDS (10) and VISTREL_RECORD_SECONDS (60) set how long the
// last two run; VISTREL_BENCH_CONSOLE names another build of the console.
#include "bench/console/network_display_processes.h"
#include "bench/support/latency.h"
#include "tests/support/test_ports.h"

#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

using namespace vistrel::bench::nd;
namespace test = vistrel::test;

// A surname record from the simulator's link to the client's pixels of that
// name: the time until the bound label's region shows exactly them.
void BM_RecordToClientPixels(benchmark::State& state) {
    Processes p;
    if (p.error() || !p.learnNames()) {
        state.SkipWithError(p.error() ? p.error() : "the names do not show");
        return;
    }
    vistrel::bench::Latencies latencies;
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray& wanted = p.look(++i);
        QElapsedTimer clock;
        clock.start();
        p.sendSurname(kNames[i % kNames.size()]);
        while (p.nameRegion() != wanted) {
            if (clock.elapsed() > 2000) {
                state.SkipWithError("the name does not show within 2 s");
                return;
            }
        }
        latencies.add(state, clock);
    }
    latencies.report(state);
}
BENCHMARK(BM_RecordToClientPixels)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// The console waits for records with its design shown and no delay timer
// running (the 775 delay timers exist, stopped): its threads' wake-ups over
// the period.
void BM_ConsoleIdleWakeups(benchmark::State& state) {
    Processes p;
    if (p.error()) {
        state.SkipWithError(p.error());
        return;
    }
    const int period = seconds("VISTREL_IDLE_SECONDS", 10);
    // Start-up work settles first.
    QThread::sleep(1);
    Switches before, after;
    for (auto _ : state) {
        before = switches(p.consolePid());
        QThread::sleep(static_cast<unsigned long>(period));
        after = switches(p.consolePid());
    }
    state.counters["seconds"] = period;
    state.counters["threads"] = after.threads;
    state.counters["wakeups"] = double(after.voluntary - before.voluntary);
    state.counters["main_thread_wakeups"] = double(after.mainVoluntary - before.mainVoluntary);
    state.counters["involuntary"] = double(after.involuntary - before.involuntary);
    // The multisport framer's packet reset ticks every 200 ms in every input
    // mode: the wake-ups it alone explains.
    state.counters["frame_reset_ticks"] = period * 1000 / 200;
}
BENCHMARK(BM_ConsoleIdleWakeups)->Iterations(1)->Unit(benchmark::kSecond);

// 100 records a second: surnames, each changing the bound label, or running
// times (ten per tenth of a second of race time). The console's (and the
// client's) processor time as a share of one core, and nothing queued behind
// at the end.
void BM_ConsoleCpuUnder100RecordsASecond(benchmark::State& state, bool runningTime) {
    Processes p;
    if (p.error() || !p.learnNames()) {
        state.SkipWithError(p.error() ? p.error() : "the names do not show");
        return;
    }
    const int period = seconds("VISTREL_RECORD_SECONDS", 60);
    const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    double console = 0, client = 0, lastMs = -1;
    qint64 queued = 0;
    int sent = 0;
    for (auto _ : state) {
        const qint64 console0 = cpuTicks(p.consolePid()), client0 = cpuTicks(p.clientPid());
        QElapsedTimer clock;
        clock.start();
        for (sent = 0; sent < period * 100; ++sent) {
            while (clock.elapsed() < sent * 10)
                QThread::usleep(500);
            if (runningTime)
                p.sendRunningTime(sent * 100);
            else
                p.sendSurname(kNames[size_t(sent) % kNames.size()]);
        }
        const double elapsed = clock.nsecsElapsed() / 1e9;
        console = (cpuTicks(p.consolePid()) - console0) / ticksPerSecond / elapsed * 100;
        client = (cpuTicks(p.clientPid()) - client0) / ticksPerSecond / elapsed * 100;
        // What the console has not read yet a second after the last record.
        test::waitUntil([&] { return test::udpPortUnreadBytes(p.recordPort()) == 0; }, 1000);
        queued = test::udpPortUnreadBytes(p.recordPort());
        if (runningTime)
            continue;
        // The last record's name on the screen.
        QElapsedTimer last;
        last.start();
        const QByteArray& wanted = p.look(size_t(sent - 1));
        while (p.nameRegion() != wanted && last.elapsed() < 2000)
            QThread::usleep(100);
        lastMs = last.nsecsElapsed() / 1e6;
    }
    state.counters["records"] = sent;
    state.counters["console_cpu_percent"] = console;
    state.counters["client_cpu_percent"] = client;
    state.counters["queued_bytes_after_1s"] = double(queued);
    if (lastMs >= 0)
        state.counters["last_record_to_pixels_ms"] = lastMs;
}
BENCHMARK_CAPTURE(BM_ConsoleCpuUnder100RecordsASecond, surnames, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ConsoleCpuUnder100RecordsASecond, running_time, true)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
