// The console's hot paths: a label value the change cache drops, a value
// that goes out as a datagram to 127.0.0.1, and the line pass of an
// activated design.
#include "bench/console/loopback_sender.h"
#include "bench/support/large_design.h"
#include "console/core/design_line_pass.h"
#include "console/core/display_command_sender.h"
#include "platform/regular_file.h"

#include <QUdpSocket>
#include <benchmark/benchmark.h>

using namespace vistrel::console;
namespace FileSizeLimit = vistrel::platform::FileSizeLimit;

namespace {

using Loopback = vistrel::bench::LoopbackSender;

void BM_SendDroppedByCache(benchmark::State& state) {
    Loopback l;
    const QString command = QStringLiteral("Label 17 Text 12:34.5");
    l.sender.SendDisplayCommand(command);
    for (auto _ : state)
        l.sender.SendDisplayCommand(command);
    l.drain();
}
BENCHMARK(BM_SendDroppedByCache);

void BM_SendChangedValue(benchmark::State& state) {
    Loopback l;
    const QString commands[] = {QStringLiteral("Label 17 Text 12:34.5"), QStringLiteral("Label 17 Text 12:34.6")};
    int n = 0;
    for (auto _ : state) {
        l.sender.SendDisplayCommand(commands[n & 1]);
        if ((++n & 1023) == 0) {
            state.PauseTiming();
            l.drain();
            state.ResumeTiming();
        }
    }
    l.drain();
}
BENCHMARK(BM_SendChangedValue);

// A design of 1,000 lines as the editor writes it: per label its
// properties, its binding and its Visible line; some shapes.
QStringList designOf1000Lines() {
    QStringList lines{QStringLiteral("Client Clear"), QStringLiteral("Client Width 384"),
                      QStringLiteral("Client Height 192")};
    for (int n = 0; n < 80; ++n) {
        const QString l = QStringLiteral("Label %1 ").arg(n);
        lines << l + "X " + QString::number(n * 4) << l + "Y " + QString::number(n * 2) << l + "Width 60"
              << l + "Height 20" << l + "FontName Arial" << l + "FontSize 14" << l + "FontColor 65535" << l + "Color 0"
              << l + "Alignment Right" << l + "Text Home Team " + QString::number(n)
              << l + QStringLiteral("Settings 0 %1 6 %2").arg(55 + n % 40).arg(n % 9);
    }
    for (int n = 0; lines.size() < 920; ++n)
        lines << QStringLiteral("Shape %1 Color 255").arg(n % 100);
    for (int n = 0; n < 80; ++n)
        lines << QStringLiteral("Label %1 Visible 1").arg(n);
    return lines;
}

void BM_DesignLinePass1000(benchmark::State& state) {
    const QStringList lines = designOf1000Lines();
    const DesignText design(lines.join(QStringLiteral("\r\n")));
    LabelValueCache cache;
    DesignBindings bindings;
    FoulColours colours;
    ActivationHost host; // nothing goes to the network
    for (auto _ : state) {
        bindings.MaxLabelIndex = 0;
        RunDesignLines(design, {cache, bindings, colours, false}, host);
        benchmark::DoNotOptimize(bindings.MaxLabelIndex);
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_DesignLinePass1000)->Unit(benchmark::kMicrosecond);

// A design at the size limit (16 MiB) of "x Visible", "Label 7 Visible 1"
// and "Client Clear" lines in turn: some 380,000 clears.
void BM_DesignLinePassOfManyClears(benchmark::State& state) {
    const DesignText design(
        QString::fromLatin1(vistrel::bench::repeated(vistrel::bench::ManyClearsRound, FileSizeLimit::Design)));
    LabelValueCache cache;
    DesignBindings bindings;
    FoulColours colours;
    ActivationHost host;
    for (auto _ : state) {
        bindings.MaxLabelIndex = 0;
        RunDesignLines(design, {cache, bindings, colours, false}, host);
        benchmark::DoNotOptimize(bindings.MaxLabelIndex);
    }
    state.counters["lines"] = double(design.lineCount());
}
BENCHMARK(BM_DesignLinePassOfManyClears)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
