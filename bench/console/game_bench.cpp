// The multisport console's game packets: a main game packet on a design of
// 150 bound labels when nothing changed (every command dropped by the
// sender's change cache) and when everything changed (the commands built,
// without the network, and with datagrams to 127.0.0.1), and one rewrite of
// an export file on the local disk.
#include "console/core/display_command_sender.h"
#include "console/core/export_file.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_game.h"
#include "platform/timer.h"

#include <QDir>
#include <QUdpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace vistrel::console;

namespace {

class GameBenchHost : public InputHost {
public:
    DisplayCommandSender* sender = nullptr;
    qint64 sunk = 0;
    void send(const QString& command) override {
        if (sender)
            sender->SendDisplayCommand(command);
        else
            sunk += command.size();
    }
    // The tennis set memory's settings writes (at a change of period) are
    // left out: they are the settings store's cost.
    void writeInteger(const QString&, const QString&, int) override {}
};

class SilentSound : public SoundOutput {
public:
    void playLooped(const QString&) override {}
    void stop() override {}
};

// 150 labels bound to the main packet's values: time, timeout time,
// scores, period, timeouts, team fouls, possession, tennis and the other
// sports' fields. (Action-time labels are left out: their "Visible 1" is
// sent with every packet, whatever changed.)
DesignBindings gameDesign() {
    const LabelSettings bound[] = {
        {0, 55, 0, 0}, {0, 57, 0, 0}, {0, 58, 6, 0}, {0, 58, 7, 0}, {0, 59, 0, 0},  {0, 60, 6, 0},
        {0, 60, 7, 0}, {0, 61, 6, 0}, {0, 61, 7, 0}, {0, 87, 6, 0}, {0, 87, 7, 0},  {0, 89, 6, 0},
        {0, 89, 7, 0}, {0, 90, 6, 0}, {0, 90, 7, 1}, {0, 124, 6, 0}, {0, 125, 0, 0}, {0, 127, 0, 0},
        {0, 128, 0, 0}, {0, 129, 0, 0}, {0, 130, 0, 0}, {0, 131, 0, 0}, {0, 132, 0, 0},
    };
    DesignBindings b;
    for (int j = 0; j < LabelCount; ++j)
        b.DesignLabelTable[size_t(j)] = bound[size_t(j) % std::size(bound)];
    b.MaxLabelIndex = LabelCount - 1;
    return b;
}

QByteArray mainPacket(const char* hex) {
    const QByteArray payload = QByteArray::fromHex(hex);
    QByteArray p;
    p.append('\xD1');
    p.append(static_cast<char>(payload.size() + 2));
    p.append('\x16');
    return p + payload;
}

struct Rig {
    GameBenchHost host;
    DesignBindings bindings = gameDesign();
    MbxInput input{host, bindings};
    GameHost game;
    GameFoulModel fouls;
    SilentSound sound;
    vistrel::platform::Timer soundTimer;
    vistrel::platform::Timer pauseTimer;
    HornPulsePlayer horn{soundTimer, pauseTimer, sound};
    BrightnessState brightness;
    ProjectState project;
    MbxGame mbxGame{input, {host, game, fouls, horn, brightness, project}};
    LabelValueCache cache;
    DisplayCommandSender sender{cache};
    QUdpSocket receiver;

    void evaluate(const QByteArray& p) {
        input.EvaluateConsolePacket(reinterpret_cast<const unsigned char*>(p.constData()), int(p.size()));
    }
    void openSender() {
        receiver.bind(QHostAddress::LocalHost, 0);
        sender.destination = [] { return SendDestination{true, QString()}; };
        sender.open(receiver.localPort());
        host.sender = &sender;
        // As the form sets it: values the sender would drop are not built.
        mbxGame.sentValues.cache = &cache;
        mbxGame.sentValues.dropsUnchanged = [this] { return sender.SendOnlyChangedText; };
    }
    void drain() {
        while (receiver.hasPendingDatagrams())
            receiver.readDatagram(nullptr, 0);
    }
};

void report(benchmark::State& state, std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
        state.counters["p99_us"] = samples[samples.size() * 99 / 100] * 1e6;
    }
}

template <typename F> double timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MainPacketNothingChanged(benchmark::State& state) {
    Rig rig;
    rig.openSender();
    const QByteArray p = mainPacket("0C0509180003010280 04AA");
    rig.evaluate(p); // the labels show these values now
    rig.drain();
    std::vector<double> samples;
    for (auto _ : state) {
        const double s = timed([&] { rig.evaluate(p); });
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    if (rig.receiver.hasPendingDatagrams())
        state.SkipWithError("a datagram was sent");
    report(state, samples);
}
BENCHMARK(BM_MainPacketNothingChanged)->UseManualTime();

// Two packets that differ in every byte the design shows.
const char* const Changing[] = {"0C0509180003010235 0401", "0B0408170104020388 0302"};

void everythingChanged(benchmark::State& state, bool network) {
    Rig rig;
    if (network)
        rig.openSender();
    const QByteArray first = mainPacket(Changing[0]);
    const QByteArray second = mainPacket(Changing[1]);
    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        const QByteArray& p = (n++ & 1) ? second : first;
        const double s = timed([&] { rig.evaluate(p); });
        state.SetIterationTime(s);
        samples.push_back(s);
        if (network && (n & 63) == 0)
            rig.drain();
    }
    report(state, samples);
}

void BM_MainPacketEverythingChanged(benchmark::State& state) {
    everythingChanged(state, false);
}
BENCHMARK(BM_MainPacketEverythingChanged)->UseManualTime();

void BM_MainPacketEverythingChangedToDatagrams(benchmark::State& state) {
    everythingChanged(state, true);
}
BENCHMARK(BM_MainPacketEverythingChangedToDatagrams)->UseManualTime();

void BM_ExportFileRewrite(benchmark::State& state) {
    // The bench's own work folder (the current folder) on the local disk.
    const QString path = QDir::current().filePath("time.txt");
    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        const QString value = QStringLiteral("12:%1").arg(n++ % 60, 2, 10, QLatin1Char('0'));
        QString error;
        const double s = timed([&] { error = writeExportFile(path, value); });
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    report(state, samples);
}
BENCHMARK(BM_ExportFileRewrite)->UseManualTime();

} // namespace
