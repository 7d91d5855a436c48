// The Master swimming input: assembling per received byte, a result line's
// CR to its four commands (handed to a sink, and sent as datagrams to
// 127.0.0.1), and a pseudo-terminal at 9,600 baud from the line's CR written
// to the first datagram read on 127.0.0.1.
#include "bench/console/loopback_sender.h"
#include "bench/support/serial_latency.h"
#include "console/inputs/master_input.h"
#include "console/inputs/twcomthread.h"

#include <QTimer>
#include <QUdpSocket>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace vistrel::console;

namespace {

// The Serial tab without widgets: commands to a sink or to the sender.
class BenchTab : public SerialTabView {
public:
    DisplayCommandSender* sender = nullptr;
    QStringList sink;
    QString cells[3][9];
    QString current;

    void send(const QString& command) override {
        if (sender)
            sender->SendDisplayCommand(command);
        else
            sink.append(command);
    }
    void setGridText(GridColumn column, int lane, const QString& text) override { cells[int(column)][lane] = text; }
    void setCurrentTime(const QString& text) override { current = text; }
    QString laneName(int lane) const override { return QStringLiteral("Swimmer on lane %1").arg(lane); }
    bool rankOriented() const override { return false; }
};

// 100 different result lines of rows A..H (so a change cache passes them).
std::vector<QByteArray> resultLines() {
    std::vector<QByteArray> lines;
    for (int i = 0; i < 100; ++i) {
        QByteArray line;
        line.append(char('A' + i % 8)).append(char('1' + i % 8)).append(' ').append(char('1' + (i * 3) % 8));
        line.append(QByteArray(9, ' '));
        line.append(QByteArray::number(i / 60 + 1) + ":" + QByteArray::number(10 + i % 50) + "." +
                    QByteArray::number(10 + i % 90));
        line.append('\r');
        lines.push_back(line);
    }
    return lines;
}

void BM_MasterPerByte(benchmark::State& state) {
    BenchTab tab;
    MasterInput input(tab);
    QByteArray stream;
    for (const QByteArray& line : resultLines())
        stream += line;
    for (auto _ : state) {
        for (const char c : stream)
            input.MasterCharReceived(c);
        tab.sink.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * stream.size());
    state.counters["per_byte"] = benchmark::Counter(static_cast<double>(state.iterations()) * stream.size(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MasterPerByte);

// From a line's CR to its commands; the bytes before it are fed outside the
// timing.
void lineCr(benchmark::State& state, bool network) {
    BenchTab tab;
    MasterInput input(tab);
    vistrel::bench::LoopbackSender loopback;
    if (network)
        tab.sender = &loopback.sender;
    const std::vector<QByteArray> lines = resultLines();
    vistrel::bench::LatencySamples samples;
    std::size_t n = 0;
    for (auto _ : state) {
        const QByteArray& line = lines[n++ % lines.size()];
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            input.MasterCharReceived(line[i]);
        const auto start = std::chrono::steady_clock::now();
        input.MasterCharReceived('\r');
        const auto end = std::chrono::steady_clock::now();
        samples.add(state, std::chrono::duration<double>(end - start).count());
        if ((n & 63) == 0) {
            loopback.drain();
            tab.sink.clear();
        }
    }
    samples.report(state);
}

void BM_MasterLineToCommands(benchmark::State& state) {
    lineCr(state, false);
}
BENCHMARK(BM_MasterLineToCommands)->UseManualTime();

void BM_MasterLineToDatagrams(benchmark::State& state) {
    lineCr(state, true);
}
BENCHMARK(BM_MasterLineToDatagrams)->UseManualTime();

// A pseudo-terminal opened as COM6 at 9,600 baud: the line's CR is written
// to the master side and the time runs until the first datagram is read on
// 127.0.0.1. The program waits in its event loop as the console does.
void BM_MasterPtyCrToDatagram(benchmark::State& state) {
    BenchTab tab;
    MasterInput input(tab);
    vistrel::bench::ptyLineLatencies(state, tab, input, resultLines(), [&](const QByteArray& text) {
        return input.MasterLineCount() == text.size() - 1;
    });
}
BENCHMARK(BM_MasterPtyCrToDatagram)->UseManualTime()->Iterations(200);

} // namespace
