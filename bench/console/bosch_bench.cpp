// The Bosch matrix-display input: assembly per received byte, a line's last
// byte to its three datagrams on 127.0.0.1, and a pseudo-terminal at 9,600
// baud from the line's last byte written to the first datagram read.
#include "bench/console/loopback_sender.h"
#include "bench/support/serial_latency.h"
#include "console/core/display_command_sender.h"
#include "console/inputs/bosch_input.h"
#include "console/inputs/twcomthread.h"

#include <QUdpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace vistrel::console;

namespace {

class BoschBenchHost : public InputHost {
public:
    DisplayCommandSender* sender = nullptr;
    int commands = 0;
    void send(const QString& command) override {
        ++commands;
        if (sender)
            sender->SendDisplayCommand(command);
    }
};

// Nine lines of a result board, each with its own time so that the change
// cache lets every one through.
QByteArray boschBoard(int round) {
    QByteArray stream;
    for (int b = 1; b <= 9; ++b) {
        const QByteArray time = QByteArray::number(50 + (round + b) % 40).rightJustified(9, ' ');
        stream +=
            "\x1b " + QByteArray::number(b) + "  " + QByteArray::number(b) + " M\x9aLLER ANNA        " + time + "\r";
    }
    return stream;
}

void BM_BoschPerByte(benchmark::State& state) {
    BoschBenchHost host;
    BoschInput input(host);
    const QByteArray stream = boschBoard(0) + boschBoard(1) + boschBoard(2);
    for (auto _ : state)
        for (const char c : stream)
            input.BoschCharReceived(QByteArrayView(&c, 1));
    state.counters["per_byte"] = benchmark::Counter(static_cast<double>(state.iterations()) * stream.size(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoschPerByte);

// The line's last byte to its three datagrams handed to the socket.
void BM_BoschLineToDatagrams(benchmark::State& state) {
    vistrel::bench::LoopbackSender loopback;
    BoschBenchHost host;
    host.sender = &loopback.sender;
    BoschInput input(host);
    const QByteArray lines[] = {boschBoard(0).left(36), boschBoard(1).left(36)};
    vistrel::bench::LatencySamples samples;
    int n = 0;
    for (auto _ : state) {
        const QByteArray& line = lines[n++ & 1];
        input.BoschCharReceived(line.left(line.size() - 1));
        const auto start = std::chrono::steady_clock::now();
        input.BoschCharReceived(line.right(1));
        const auto end = std::chrono::steady_clock::now();
        samples.add(state, std::chrono::duration<double>(end - start).count());
        if ((n & 255) == 0)
            loopback.drain();
    }
    samples.report(state);
}
BENCHMARK(BM_BoschLineToDatagrams)->UseManualTime();

// COM6 on a pseudo-terminal at 9,600 baud; the program waits in its event
// loop as the console does.
void BM_BoschPtyLastByteToDatagram(benchmark::State& state) {
    BoschBenchHost host;
    BoschInput input(host);
    // The line's bytes after its ESC are counted; a line's three datagrams
    // are sent at once.
    vistrel::bench::ptyLineLatencies(state, host, input, {boschBoard(0).left(36), boschBoard(1).left(36)},
                                     [&](const QByteArray& line) { return input.BoschLineCount() == line.size() - 2; });
}
BENCHMARK(BM_BoschPtyLastByteToDatagram)->UseManualTime()->Iterations(200);

} // namespace
