// Input modes switched while the console runs: the Bosch matrix-display
// mode with its own project, whose design has 150 labels (the project read,
// the design activated), and back to the network-display mode.
#include "bench/console/multisport_console.h"
#include "bench/support/latency.h"
#include "console/form1.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QUdpSocket>
#include <benchmark/benchmark.h>

using namespace vistrel;
using platform::Registry;
using platform::RegistryRoot;

namespace {

// Creates the parent folders first, then reports success only if the file opened and every byte
// was written.
bool writeBenchFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Arg 0: into the Bosch mode; arg 1: from it into the network-display mode.
void BM_ModeSwitchWhileRunning(benchmark::State& state) {
    // Bound to any free loopback port; the console is seeded to send there, so its datagrams can
    // be drained outside the timing.
    QUdpSocket sink;
    sink.bind(QHostAddress::LocalHost, 0);
    bench::seedConsole(sink.localPort());
    // The trailing slash matters: the file paths below are joined to it by plain string addition.
    const QString work = QDir::temp().filePath(QStringLiteral("bench_modes/"));
    QByteArray design = "Client Clear\r\n";
    // Three lines per label, settings value j % 120, so label 130 gets 10.
    for (int j = 0; j < 150; ++j)
        design += "Label " + QByteArray::number(j) + " Text " + QByteArray::number(j) + "\r\nLabel " +
                  QByteArray::number(j) + " Settings 0 " + QByteArray::number(j % 120) + " 0 0\r\nLabel " +
                  QByteArray::number(j) + " Visible 1\r\n";
    // Skips the benchmark if either file cannot be written.
    if (!writeBenchFile(work + "Runvex.txt", design) ||
        !writeBenchFile(work + "Varudaruro/176x96 bw/Runvex.dcp",
                        "Design 0 FileName Runvex.txt\r\nDesign 0 StartEvent 0\r\n")) {
        state.SkipWithError("cannot write the project");
        return;
    }
    // Written before the form is created, so the setting is in place when FormCreate runs.
    Registry::writeString(RegistryRoot::CurrentUser,
                          QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files"), "Work Directory", work);
    auto form = std::make_unique<console::TForm1>();
    form->options.isOtherInstanceRunning = [] { return false; };
    form->options.createSerialPort = [] { return std::make_unique<console::SerialPortObject>(); };
    form->FormCreate(form.get());
    const bool intoBosch = state.range(0) == 0;
    bench::Latencies latencies;
    for (auto _ : state) {
        // The opposite mode is set and the sink drained while paused. For arg 0, the form goes to
        // the network-display mode here, and only the switch into Bosch below is timed.
        state.PauseTiming();
        (intoBosch ? form->DisplayDLLRB : form->BoschRB)->setChecked(true);
        while (sink.hasPendingDatagrams())
            sink.readDatagram(nullptr, 0);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        (intoBosch ? form->BoschRB : form->DisplayDLLRB)->setChecked(true);
        latencies.add(state, clock);
    }
    latencies.report(state);
    // The last switch decides the check: design 0 should be in use after going into Bosch (arg 0)
    // and not after leaving it (arg 1).
    if (form->run()->project.DesignTable[0].inUse() != intoBosch)
        state.SkipWithError("the Bosch project was not loaded");
    form->FormClose(form.get());
    QDir(work).removeRecursively();
}
BENCHMARK(BM_ModeSwitchWhileRunning)->Arg(0)->Arg(1)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
