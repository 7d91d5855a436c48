// The network-display input: one "LaneTime" record from its bytes to the
// datagrams handed to the sender (on 127.0.0.1), on a swimming design of 150
// bound labels and 25 images with the result delay timers behind it; and a
// datagram of 1,000 "Competitor" records, a full start list.
#include "bench/console/loopback_sender.h"
#include "common/regtools.h"
#include "console/core/delay_timers.h"
#include "console/inputs/network_display.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace vistrel::console;

namespace {

// A lane-oriented swimming design: eight place rows of nine contents, eight
// competitors' list rows of eight, the running time and thirteen heat,
// event, session and meet labels: 150 labels. Place and list flags of the
// eight lanes and nine other images: 25 images.
DesignBindings swimmingDesign() {
    DesignBindings b;
    const int placeContents[] = {3, 6, 8, 42, 95, 96, 101, 122, 133};
    const int listContents[] = {3, 4, 5, 8, 42, 95, 96, 122};
    int i = 0;
    for (int row = 0; row < 8; ++row)
        for (const int content : placeContents)
            b.DesignLabelTable[size_t(i++)] = {0, content, 0, row};
    for (int c = 0; c < 8; ++c)
        for (const int content : listContents)
            b.DesignLabelTable[size_t(i++)] = {0, content, 5, c};
    b.DesignLabelTable[size_t(i++)] = {3, 10, 1, 0};
    for (int content = 104; content <= 116; ++content)
        b.DesignLabelTable[size_t(i++)] = {0, content, 0, 0};
    b.MaxLabelIndex = i - 1;
    for (int j = 0; j < ImageCount; ++j)
        b.DesignImageTable[size_t(j)] = j < 8 ? LabelSettings{0, 1, 0, j}
                                        : j < 16 ? LabelSettings{0, 1, 5, j - 8}
                                                 : LabelSettings{0, 0, 0, 0};
    return b;
}

class RunDelays : public ResultDelayTimers {
public:
    explicit RunDelays(DelayTimers& delays) : m_delays(delays) {}
    void setDelayInterval(TimerKind kind, int ms) override { m_delays.setInterval(kind, ms); }
    int delayInterval(TimerKind kind) const override { return m_delays.interval(kind); }
    void startDelayTimer(TimerKind kind, int index) override { m_delays.start(kind, index); }
    void stopDelayTimer(TimerKind kind, int index) override { m_delays.stop(kind, index); }
    void stopAllDelayTimers() override { m_delays.stopAll(); }

private:
    DelayTimers& m_delays;
};

// The console as the records see it: the sender on 127.0.0.1, the store,
// the run-time timers and a work folder with flags.
class BenchConsole : public NetworkDisplayHost {
public:
    BenchConsole() : store(CompetitorCount) {
        timers.create(reg, [this](TimerKind kind, int index) { delays.onTimer(kind, index); });
        work = QDir::currentPath() + QStringLiteral("/");
        QDir().mkpath(work + QStringLiteral("Flags"));
        const char* nations[] = {"AUT", "GER", "SUI", "ITA", "FRA", "HUN", "NED", "USA"};
        for (int c = 1; c <= 8; ++c) {
            QFile flag(work + QStringLiteral("Flags/") + QLatin1String(nations[c - 1]) + QStringLiteral(".png"));
            flag.open(QIODevice::WriteOnly);
            TCompetitor& p = store[size_t(c)];
            p.FirstName = QStringLiteral("Anna");
            p.LastName = QStringLiteral("Muster %1").arg(c);
            p.ClubName = QStringLiteral("SC Wien");
            p.Code = QStringLiteral("A%1").arg(c);
            p.Nation = QLatin1String(nations[c - 1]);
        }
    }
    void send(const QString& command) override {
        if (toNetwork)
            loopback.sender.SendDisplayCommand(command);
        else
            sink.append(command);
    }
    DesignBindings& bindings() override { return design; }
    ProjectState& project() override { return state; }
    std::vector<TCompetitor>& competitors() override { return store; }
    QString workDir() const override { return work; }
    ResultDelayTimers* delayTimers() override { return &resultDelays; }

    DesignBindings design = swimmingDesign();
    ProjectState state;
    std::vector<TCompetitor> store;
    TRegTools reg;
    RunTimeTimers timers;
    DelayTimers delays{timers, design};
    RunDelays resultDelays{delays};
    vistrel::bench::LoopbackSender loopback;
    QString work;
    bool toNetwork = true;
    QStringList sink;
};

// Runs one call, reports its time as the iteration's and keeps it.
template <typename F> void timed(benchmark::State& state, std::vector<double>& samples, F call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
}

// The middle of the samples, sorting them.
double median(std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

void laneTime(benchmark::State& state, bool network) {
    BenchConsole console;
    console.toNetwork = network;
    NetworkDisplay reader(console);
    // Lane times of two competitors on places 2 and 3, changing places
    // every second record: no tie, every record one place row, one list row
    // and one flag whose texts change. The sender drops the texts that a
    // label shows already, as the console does by default.
    const QByteArray records[] = {"Time\t3\tLaneTime\t652300\t\t2\t\t\t\t100.00",
                                  "Time\t4\tLaneTime\t653100\t\t3\t\t\t\t100.00",
                                  "Time\t4\tLaneTime\t651800\t\t2\t\t\t\t100.00",
                                  "Time\t3\tLaneTime\t652700\t\t3\t\t\t\t100.00"};
    std::vector<double> samples;
    int n = 0;
    int datagrams = 0;
    for (auto _ : state) {
        const QByteArray& record = records[n++ & 3];
        timed(state, samples, [&] { reader.DisplayDataUDPRead(record); });
        if ((n & 7) == 0) {
            datagrams += console.loopback.drain() + int(console.sink.size());
            console.sink.clear();
        }
    }
    datagrams += console.loopback.drain() + int(console.sink.size());
    state.counters["median_us"] = median(samples) * 1e6;
    if (!samples.empty()) {
        state.counters["p99_us"] = samples[samples.size() * 99 / 100] * 1e6;
        state.counters["sent_per_record"] = double(datagrams) / double(samples.size());
    }
}

// The same without the network: the records' own work.
void BM_LaneTimeToCommands(benchmark::State& state) {
    laneTime(state, false);
}
BENCHMARK(BM_LaneTimeToCommands)->UseManualTime();

void BM_LaneTimeToDatagrams(benchmark::State& state) {
    laneTime(state, true);
}
BENCHMARK(BM_LaneTimeToDatagrams)->UseManualTime();

// A full start list in one datagram: 1,000 competitors' last names (the
// store and their list labels), under 64 KiB.
void BM_StartListDatagram(benchmark::State& state) {
    BenchConsole console;
    NetworkDisplay reader(console);
    QByteArray datagram;
    for (int c = 0; c < CompetitorCount; ++c)
        datagram += "Competitor\t" + QByteArray::number(c) + "\tLastName\tN" + QByteArray::number(c) + "\r\n";
    if (datagram.size() > 65535) {
        state.SkipWithError("the start list is larger than one datagram");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        timed(state, samples, [&] { reader.DisplayDataUDPRead(datagram); });
        console.loopback.drain();
    }
    state.counters["median_ms"] = median(samples) * 1e3;
    state.counters["bytes"] = double(datagram.size());
}
BENCHMARK(BM_StartListDatagram)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
