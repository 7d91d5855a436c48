// Arbitrary datagrams on the network-display input: the reader, the record
// handlers with the store of 1,000 competitors and the result delay timers
// behind them. Nothing may crash or touch memory outside the store, no
// command may carry a CR (the display client would split it into two
// commands), an error ends only its own datagram, and the next datagram is
// read as usual.
//
// Input: byte 0 chooses the Debug tab (bit 0); bytes 1..16 the bindings of
// the labels and images; the rest is the datagram, cut into several
// datagrams at every byte 0xFF.
#include "console/inputs/network_display.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <map>

using namespace vistrel::console;

namespace {

class Timers : public ResultDelayTimers {
public:
    void setDelayInterval(TimerKind kind, int ms) override {
        if (ms < 0)
            __builtin_trap();
        intervals[kind] = ms;
    }
    int delayInterval(TimerKind kind) const override {
        const auto it = intervals.find(kind);
        return it == intervals.end() ? 0 : it->second;
    }
    void startDelayTimer(TimerKind kind, int index) override {
        const int count = kind == TimerKind::DelayTimeLaneTimeImage ? ImageCount : LabelCount;
        if (index < 0 || index >= count)
            __builtin_trap();
    }
    void stopDelayTimer(TimerKind kind, int index) override { startDelayTimer(kind, index); }
    void stopAllDelayTimers() override {}
    std::map<TimerKind, int> intervals;
};

class Console : public NetworkDisplayHost {
public:
    Console() : store(CompetitorCount) {}
    void send(const QString& command) override {
        if (command.contains(u'\r'))
            __builtin_trap();
        written += std::size_t(command.size());
    }
    DesignBindings& bindings() override { return tables; }
    ProjectState& project() override { return state; }
    std::vector<TCompetitor>& competitors() override { return store; }
    void activateDesign(int index) override {
        if (index < 0 || index >= DesignCount)
            __builtin_trap();
    }
    QString workDir() const override { return QStringLiteral("/nonexistent-vistrel-fuzz/"); }
    ResultDelayTimers* delayTimers() override { return &timers; }
    bool debugShown() const override { return debug; }
    void addDllMemoLine(const QString& line) override { written += std::size_t(line.size()); }
    void addMemo2Line(const QString& line) override { written += std::size_t(line.size()); }
    void addSerialEventLine(const QString& line) override { written += std::size_t(line.size()); }

    DesignBindings tables;
    ProjectState state;
    std::vector<TCompetitor> store;
    Timers timers;
    bool debug = false;
    std::size_t written = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17)
        return 0;
    Console console;
    console.debug = data[0] & 1;
    // Contents 0..133, the change events of the running time and the
    // competitor-list, place and current positions, so that every record
    // kind finds labels.
    constexpr int positions[] = {0, 5, 1, 0};
    for (int j = 0; j < LabelCount; ++j) {
        const std::uint8_t b = data[1 + j % 16];
        console.tables.DesignLabelTable[std::size_t(j)] = {b & 3, (b + j) % 134, positions[(b >> 2) & 3],
                                                           (b >> 3) % 8};
    }
    for (int j = 0; j < ImageCount; ++j) {
        const std::uint8_t b = data[1 + j % 16];
        console.tables.DesignImageTable[std::size_t(j)] = {0, 1, b & 1 ? 5 : 0, (b >> 1) % 8};
    }
    console.tables.MaxLabelIndex = data[1] % LabelCount;
    console.state.DesignTable[1] = {QStringLiteral("rank.txt"), 20};
    NetworkDisplay reader(console);

    const char* bytes = reinterpret_cast<const char*>(data) + 17;
    const std::size_t length = size - 17;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= length; ++i) {
        if (i == length || bytes[i] == '\xff') {
            reader.DisplayDataUDPRead(QByteArray(bytes + from, qsizetype(i - from)));
            from = i + 1;
        }
    }
    if (console.store.size() != std::size_t(CompetitorCount) || console.tables.HeatLaps < 0)
        __builtin_trap();
    return 0;
}
