// The ZRQ display-board input: the assembler per received byte over a
// swimming heat, and a line's last byte to its commands handed to the
// sender, alone and with the datagrams sent to 127.0.0.1: a result row, and
// the clear line with its 17 (lane oriented) or 25 (rank oriented) commands;
// and a pseudo-terminal at 9,600 baud from a line's CR written to its
// datagram on 127.0.0.1.
#include "bench/support/serial_latency.h"
#include "console/core/display_command_sender.h"
#include "console/inputs/zrq_input.h"
#include "console/simulator/zrq_lines.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUdpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace vistrel::console;
namespace zrq = vistrel::console::simulator::zrq;

namespace {

// The main form without widgets: commands go to a sink or to the sender.
class BenchZrqHost : public SerialTabView {
public:
    bool rank = false;
    DisplayCommandSender* sender = nullptr;
    QStringList sink;
    QString grid[3][ZrqInput::GridRows + 1];
    QString current;

    void send(const QString& command) override {
        if (sender)
            sender->SendDisplayCommand(command);
        else
            sink.append(command);
    }
    bool rankOriented() const override { return rank; }
    QString laneName(int lane) const override { return lane == 1 ? QStringLiteral("Muster Anna") : QString(); }
    void setGridText(GridColumn column, int row, const QString& text) override { grid[int(column)][row] = text; }
    void setCurrentTime(const QString& text) override { current = text; }
};

using Latencies = vistrel::bench::LatencySamples;

void BM_ZrqPerByte(benchmark::State& state) {
    BenchZrqHost host;
    ZrqInput input(host);
    QByteArray stream;
    for (const vistrel::console::simulator::TimedFrame& l : zrq::swimmingHeat(30))
        stream += l.frame;
    for (auto _ : state) {
        for (const char c : stream)
            input.bytesReceived(QByteArrayView(&c, 1));
        host.sink.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * stream.size());
    state.counters["per_byte"] = benchmark::Counter(static_cast<double>(state.iterations()) * stream.size(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZrqPerByte);

// The line's last byte (its CR) to its commands; the bytes before it are
// fed outside the timing. With the network every command is sent (no
// change cache), as after a reset of the design.
void lineLastByte(benchmark::State& state, const QByteArray& line, bool rank, bool network) {
    BenchZrqHost host;
    host.rank = rank;
    ZrqInput input(host);
    LabelValueCache cache;
    DisplayCommandSender sender(cache);
    QUdpSocket receiver;
    if (network) {
        receiver.bind(QHostAddress::LocalHost, 0);
        sender.SendOnlyChangedText = false;
        sender.destination = [] { return SendDestination{true, QString()}; };
        sender.open(receiver.localPort());
        host.sender = &sender;
    }
    Latencies latencies;
    int n = 0;
    for (auto _ : state) {
        input.bytesReceived(QByteArrayView(line).chopped(1));
        const auto start = std::chrono::steady_clock::now();
        input.bytesReceived(QByteArrayView(line).last(1));
        latencies.add(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if ((++n & 63) == 0) {
            host.sink.clear();
            while (network && receiver.hasPendingDatagrams())
                receiver.readDatagram(nullptr, 0);
        }
    }
    latencies.report(state);
}

void BM_ZrqResultRowToCommands(benchmark::State& state) {
    lineLastByte(state, zrq::resultRow('A', '1', " 1:05.27"), false, false);
}
BENCHMARK(BM_ZrqResultRowToCommands)->UseManualTime();

void BM_ZrqResultRowToDatagrams(benchmark::State& state) {
    lineLastByte(state, zrq::resultRow('A', '1', " 1:05.27"), false, true);
}
BENCHMARK(BM_ZrqResultRowToDatagrams)->UseManualTime();

void BM_ZrqClearLineToDatagrams(benchmark::State& state) {
    lineLastByte(state, zrq::clearLine(), state.range(0) != 0, true);
}
BENCHMARK(BM_ZrqClearLineToDatagrams)->UseManualTime()->Arg(0)->Arg(1)->ArgName("rank_oriented");

// A pseudo-terminal opened as COM6 at 9,600 baud: the time line's CR is written and the time runs until its datagram
// is in the socket on 127.0.0.1. The program waits in its event loop as the
// console does.
void BM_ZrqPtyCrToDatagram(benchmark::State& state) {
    BenchZrqHost host;
    ZrqInput input(host);
    vistrel::bench::ptyLineLatencies(state, host, input, {zrq::timeLine(" 1:05.27"), zrq::timeLine(" 1:05.28")},
                                     [&](const QByteArray& l) { return input.lineCount() == l.size() - 1; });
}
BENCHMARK(BM_ZrqPtyCrToDatagram)->UseManualTime()->Iterations(1000);

} // namespace
