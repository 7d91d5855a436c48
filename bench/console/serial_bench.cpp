// The multisport console's serial input: framing per received byte, a main
// packet's last byte to its label commands (without and with the network),
// and a pseudo-terminal at 19,200 baud from the frame's last byte written
// to the datagram on 127.0.0.1.
#include "bench/support/serial_latency.h"
#include "console/core/display_command_sender.h"
#include "console/inputs/com_ports.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_input.h"
#include "console/inputs/twcomthread.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QUdpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace vistrel::console;

namespace {

// The main form without widgets: commands go to a sink, or to the sender.
class BenchHost : public InputHost {
public:
    bool debug = false;
    DisplayCommandSender* sender = nullptr;
    QStringList sink;
    int trackBar = -1;

    bool debugShown() const override { return debug; }
    void addSerialEventLine(const QString& line) override { sink.append(line); }
    void setDebugLabelText(DebugLabel, const QString& text) override { sink.append(text); }
    void send(const QString& command) override {
        if (sender)
            sender->SendDisplayCommand(command);
        else
            sink.append(command);
    }
    void setBrightnessPosition(int position) override {
        if (position != trackBar) {
            trackBar = position;
            send(QStringLiteral("Client Brightness ") + QString::number(position));
        }
    }
};

// A design of 150 labels: the main packet's values on eleven of them, the
// rest bound to other contents.
DesignBindings mainDesign() {
    DesignBindings b;
    const LabelSettings bound[] = {{0, 55, 0, 0}, {0, 58, 6, 0}, {0, 58, 7, 0}, {0, 59, 0, 0},
                                   {0, 61, 6, 0}, {0, 87, 6, 0}, {0, 87, 7, 0}, {0, 56, 0, 0},
                                   {0, 57, 0, 0}, {0, 55, 0, 0}, {0, 61, 7, 0}};
    for (int j = 0; j < LabelCount; ++j)
        b.DesignLabelTable[static_cast<size_t>(j)] =
            j < 11 ? bound[j] : LabelSettings{0, 100 + j % 30, j % 9, j % 13};
    b.MaxLabelIndex = LabelCount - 1;
    return b;
}

// A stand-in for the main game packet's code: the values of its bytes to
// the labels of their contents, as the type's code does it.
void installMainPacket(MbxInput& input) {
    input.dispatcher().setHandler(0x16, [&input](const MbxPacket& p) {
        const LabelUpdate& labels = input.labels();
        const QString time = QString::number(p[3]) + QLatin1Char(':') + QString::number(p[4]).rightJustified(2, u'0');
        labels.sendText({55}, time);
        labels.sendText({58, PositionHome}, QString::number(p[8]));
        labels.sendText({58, PositionGuest}, QString::number(p[9]));
        labels.sendText({59}, QString::number(p[10]));
        labels.sendText({61, PositionHome}, QString::number(p[12]));
        labels.sendText({61, PositionGuest}, p[13] == 0xAA ? QStringLiteral(" ") : QString::number(p[13]));
        labels.sendText({87, PositionHome}, (p[11] & 0x80) ? QStringLiteral("<") : QString());
        labels.sendText({87, PositionGuest}, (p[11] & 0x40) ? QStringLiteral(">") : QString());
        labels.forEach({56}, [&](int j, const LabelSettings&) { labels.property(j, u"Visible", QStringLiteral("1")); });
        labels.sendText({56}, QString::number(p[6]));
        labels.sendText({57}, QString::number(p[7]));
    });
}

QByteArray mainPacket(int seconds) {
    const char payload[] = {12, static_cast<char>(seconds), 0x09, 24, 0, 3, 1, 2, static_cast<char>(0x80), 4,
                            static_cast<char>(0xAA)};
    return mbx::consolePacket(0x16, QByteArrayView(payload, sizeof payload));
}

// Main packets, brightness packets and secondary packets, as a game sends them.
QByteArray gameStream() {
    QByteArray stream;
    for (int i = 0; i < 300; ++i) {
        stream += mainPacket(i % 60);
        if (i % 10 == 0)
            stream += mbx::brightnessPacket(static_cast<unsigned char>(i % 10));
        if (i % 25 == 0)
            stream += mbx::secondaryPacket(0x2B, QByteArray::fromHex("0C0500010403000719"));
    }
    return stream;
}

void BM_FramerPerByte(benchmark::State& state) {
    BenchHost host;
    host.debug = state.range(0) != 0;
    const DesignBindings design = mainDesign();
    MbxInput input(host, design);
    installMainPacket(input);
    const QByteArray stream = gameStream();
    for (auto _ : state) {
        for (const char c : stream)
            input.MBXCharReceived(QByteArrayView(&c, 1));
        host.sink.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * stream.size());
    state.counters["per_byte"] = benchmark::Counter(static_cast<double>(state.iterations()) * stream.size(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramerPerByte)->Arg(0)->Arg(1)->ArgName("debug_shown");

// From the main packet's last byte to its commands; the bytes before it are
// fed outside the timing. Two packets alternate, so the time labels change
// every time (the other values are dropped by the change cache when the
// sender is used).
void mainPacketLastByte(benchmark::State& state, bool network) {
    BenchHost host;
    const DesignBindings design = mainDesign();
    MbxInput input(host, design);
    installMainPacket(input);
    LabelValueCache cache;
    DisplayCommandSender sender(cache);
    QUdpSocket receiver;
    if (network) {
        receiver.bind(QHostAddress::LocalHost, 0);
        sender.destination = [] { return SendDestination{true, QString()}; };
        sender.open(receiver.localPort());
        host.sender = &sender;
    }
    const QByteArray frames[] = {mainPacket(5), mainPacket(4)};
    vistrel::bench::LatencySamples samples;
    int n = 0;
    for (auto _ : state) {
        const QByteArray& frame = frames[n++ & 1];
        for (qsizetype i = 0; i + 1 < frame.size(); ++i)
            input.MBXCharReceived(QByteArrayView(frame.constData() + i, 1));
        const auto start = std::chrono::steady_clock::now();
        input.MBXCharReceived(QByteArrayView(frame.constData() + frame.size() - 1, 1));
        const auto end = std::chrono::steady_clock::now();
        samples.add(state, std::chrono::duration<double>(end - start).count());
        if ((n & 255) == 0 && network) {
            while (receiver.hasPendingDatagrams())
                receiver.readDatagram(nullptr, 0);
        }
        if ((n & 255) == 0)
            host.sink.clear();
    }
    samples.report(state);
}

void BM_MainPacketToCommands(benchmark::State& state) {
    mainPacketLastByte(state, false);
}
BENCHMARK(BM_MainPacketToCommands)->UseManualTime();

void BM_MainPacketToDatagrams(benchmark::State& state) {
    mainPacketLastByte(state, true);
}
BENCHMARK(BM_MainPacketToDatagrams)->UseManualTime();

// A pseudo-terminal opened as COM5 at 19,200 baud: the frame's last byte is
// written to the master and the time runs until the datagram is read from a
// socket on 127.0.0.1. The program waits in its event loop as the console
// does.
void BM_PtyLastByteToDatagram(benchmark::State& state) {
    vistrel::bench::PtyComPort pty(5);
    if (!pty.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }

    BenchHost host;
    DesignBindings design;
    MbxInput input(host, design);
    vistrel::bench::SerialConsole console;
    host.sender = &console.sender;
    if (!console.open(5, 19200, input)) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }

    vistrel::bench::lastByteLatencies(
        state, console, {mbx::brightnessPacket(3), mbx::brightnessPacket(6)},
        [&](const QByteArray& bytes) { return pty.write(bytes); },
        [&](const QByteArray& frame) { return input.framer().frameCount() == frame.size() - 1; });
    console.port.Close();
}
BENCHMARK(BM_PtyLastByteToDatagram)->UseManualTime()->Iterations(2000);

} // namespace
