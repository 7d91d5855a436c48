// The console's main form: start-up until the window is shown, closing with
// all settings written, and a display command from the console's sender to
// the new pixels of the label on a display client (both in this process, on
// 127.0.0.1).
#include "bench/console/multisport_console.h"
#include "bench/support/latency.h"
#include "client/client_form.h"
#include "client/control_panel.h"
#include "console/core/console_run.h"
#include "console/core/player_tab_logic.h"
#include "console/form1.h"
#include "console/inputs/com_ports.h"
#include "console/inputs/game_foul_model.h"
#include "console/inputs/mbx_frames.h"
#include "display/evaluation.h"
#include "platform/pseudo_terminal.h"
#include "platform/registry.h"
#include "platform/regular_file.h"
#include "platform/timer.h"


#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QUdpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace vistrel;
using platform::Registry;
using platform::RegistryRoot;

namespace {

using bench::seedConsole;
const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");

std::unique_ptr<console::TForm1> createConsole() {
    auto form = std::make_unique<console::TForm1>();
    form->options.isOtherInstanceRunning = [] { return false; };
    form->options.createSerialPort = [] { return std::make_unique<console::SerialPortObject>(); };
    form->FormCreate(form.get());
    return form;
}

// Starts up to the window shown. Before each, seed makes the store anew;
// with fillFirst an untimed first start fills it.
void timeStarts(benchmark::State& state, const std::function<void()>& seed, bool fillFirst) {
    bench::Latencies latencies;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(Registry::settingsFilePath());
        seed();
        if (fillFirst) {
            createConsole();
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        auto form = createConsole();
        form->show();
        QCoreApplication::processEvents();
        latencies.add(state, clock);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    latencies.report(state, false);
}

// Arg 1: a store that holds every value (every start after the first);
// arg 0: the very first start, which writes each value's default.
void BM_StartUpToWindowShown(benchmark::State& state) {
    QUdpSocket sink;
    sink.bind(QHostAddress::LocalHost, 0);
    timeStarts(state, [&] { seedConsole(sink.localPort()); }, state.range(0) == 1);
}
BENCHMARK(BM_StartUpToWindowShown)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A start that restores a project (slot 1), the last roster and a language
// file. Arg 0: none of them is named; arg 1: each is one byte over the limit
// of its kind (sparse files), so each is refused before it is read. The
// difference of the two is what refused files cost the start.
void BM_StartUpWithOversizedFiles(benchmark::State& state) {
    QUdpSocket sink;
    sink.bind(QHostAddress::LocalHost, 0);
    const QString files = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files");
    const auto oversized = [](const QString& name, platform::FileKind kind) {
        const QString path = QDir::temp().filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.resize(platform::fileSizeLimit(kind) + 1);
        return path;
    };
    const QString project = oversized(QStringLiteral("bench_oversized.dcp"), platform::FileKind::Project);
    const QString roster = oversized(QStringLiteral("bench_oversized.ply"), platform::FileKind::Roster);
    const QString language = oversized(QStringLiteral("bench_oversized.lng"), platform::FileKind::Language);
    const bool named = state.range(0) == 1;
    timeStarts(
        state,
        [&] {
            seedConsole(sink.localPort());
            Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Remember Last Project", 1);
            Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Last Project", 1);
            Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Load last Data File", 1);
            Registry::writeString(RegistryRoot::CurrentUser, files, "Project File Name 1", named ? project : QString());
            Registry::writeString(RegistryRoot::CurrentUser, kSettings, "Last Data File Name",
                                  named ? roster : QString());
            Registry::writeString(RegistryRoot::CurrentUser, files, "Load Language File",
                                  named ? language : QString());
        },
        true);
    for (const QString& path : {project, roster, language})
        QFile::remove(path);
}
BENCHMARK(BM_StartUpWithOversizedFiles)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Closing: the roster question (none), every setting of the close group
// written, every timer stopped and the run freed.
void BM_ClosingWritesTheSettings(benchmark::State& state) {
    QUdpSocket sink;
    sink.bind(QHostAddress::LocalHost, 0);
    seedConsole(sink.localPort());
    bench::Latencies latencies;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = createConsole();
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        form->FormClose(form.get());
        latencies.add(state, clock);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    latencies.report(state, false);
}
BENCHMARK(BM_ClosingWritesTheSettings)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A display client in this process on a port of its own, its label 3
// large and visible.
std::unique_ptr<client::TControl1> clientShowingLabel3() {
    const QString clientKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
    Registry::writeInteger(RegistryRoot::CurrentUser, clientKey, "UDP Port", 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, clientKey, "Client Window Width", 640);
    Registry::writeInteger(RegistryRoot::CurrentUser, clientKey, "Client Window Height", 360);
    client::TControl1::Options options;
    options.isOtherInstanceRunning = [] { return false; };
    options.raisePriority = false;
    auto control = std::make_unique<client::TControl1>(options);
    control->show();
    for (const char* line : {"Label 3 FontSize 48", "Label 3 X 10", "Label 3 Y 10", "Label 3 Visible 1"})
        control->Client->Evaluation->EvaluateCommand(QString::fromLatin1(line));
    QCoreApplication::processEvents();
    return control;
}

void BM_SendDisplayCommandToClientPixels(benchmark::State& state) {
    auto control = clientShowingLabel3();
    display::TEvaluation* model = control->Client->Evaluation;

    seedConsole(control->boundPort());
    auto form = createConsole();
    bench::PaintWatch watch(control->Client, model->Labels[3]);
    bench::Latencies latencies;
    int n = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
        ++n;
        watch.expect(text);
        QElapsedTimer clock;
        clock.start();
        form->SendDisplayCommand("Label 3 Text " + text);
        if (!bench::waitForPaint(state, clock, [&] { return watch.painted(); }))
            return;
        latencies.add(state, clock);
    }
    latencies.report(state);
}
BENCHMARK(BM_SendDisplayCommandToClientPixels)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The Player tab on the form: a roster file of 74 fields loaded into the
// edits, with 40 bound name labels (the two files alternate, so every field
// and label changes on every load).
void BM_LoadRosterThroughTheForm(benchmark::State& state) {
    QUdpSocket sink;
    sink.bind(QHostAddress::LocalHost, 0);
    seedConsole(sink.localPort());
    auto form = createConsole();
    console::DesignBindings& b = form->run()->bindings;
    for (int i = 0; i < 40; ++i)
        b.DesignLabelTable[size_t(i)] = {0, 4 + i % 4, i < 20 ? 6 : 7, i % 18};
    b.MaxLabelIndex = 39;
    QString paths[2];
    for (int f = 0; f < 2; ++f) {
        paths[f] = QDir::temp().filePath(QStringLiteral("bench_roster_%1.ply").arg(f));
        QFile file(paths[f]);
        file.open(QIODevice::WriteOnly);
        QByteArray text = "HomeTeam=Home" + QByteArray::number(f) + "\r\nGuestTeam=Guest" + QByteArray::number(f) + "\r\n";
        for (const char* side : {"Home", "Guest"})
            for (int p = 1; p <= 18; ++p)
                text += QByteArray(side) + "PlayerNumber" + QByteArray::number(p) + "=" + QByteArray::number(p + f) +
                        "\r\n" + side + "PlayerName" + QByteArray::number(p) + "=Player " + QByteArray::number(p) +
                        (f ? " B" : " A") + "\r\n";
        file.write(text);
    }
    int n = 0;
    for (auto _ : state)
        form->LoadPlayerFile(paths[n++ % 2]);
    for (const QString& path : paths)
        QFile::remove(path);
}
BENCHMARK(BM_LoadRosterThroughTheForm)->Unit(benchmark::kMicrosecond);

// One FoulTimer step on the form with 18 running and 14 waiting exclusions
// per team and 150 bound foul labels (the form's penalty labels follow).
void BM_FoulTimerStepThroughTheForm(benchmark::State& state) {
    QUdpSocket sink;
    sink.bind(QHostAddress::LocalHost, 0);
    seedConsole(sink.localPort());
    auto form = createConsole();
    console::DesignBindings& b = form->run()->bindings;
    for (int i = 0; i < 150; ++i)
        b.DesignLabelTable[size_t(i)] = {0, 62 + i % 17, i % 2 ? 7 : 6, 0};
    b.MaxLabelIndex = 149;
    form->MaxTeamFoulsE->setText("999");
    console::Exclusions& e = form->playerTab()->exclusions;
    e.setFoulKind(console::FoulKind::Min4);
    for (console::Team team : {console::Team::Home, console::Team::Guest})
        for (int k = 0; k < 32; ++k) {
            e.setFoulKind(console::FoulKind::Min4);
            e.FoulUDClick(team, 1 + k % 18, console::StepDirection::Up);
        }
    form->gameFoulModel().setFoulTimerEnabled(true);
    form->FoulTimer->setEnabled(false); // the steps are the benchmark's
    for (auto _ : state)
        form->FoulTimerTimer(nullptr);
    state.counters["running"] = e.team(console::Team::Home).Exclusions.count();
}
BENCHMARK(BM_FoulTimerStepThroughTheForm)->Unit(benchmark::kMicrosecond);

// The whole road of a game clock: a main game packet written on a
// pseudo-terminal that the console reads as COM7 in the multisport mode,
// the console's label command on 127.0.0.1, the client's new pixels. Timed
// from the frame's last byte written to the client's paint of the new text.
void BM_SerialFrameToClientPixels(benchmark::State& state) {
    auto control = clientShowingLabel3();
    display::TEvaluation* model = control->Client->Evaluation;

    platform::PseudoTerminal line;
    if (!line.isOpen()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    auto form = bench::multisportConsole(control->boundPort(), line.slavePath());

    const display::TSLabel* label = model->Labels[3];
    bench::Latencies latencies;
    int n = 0;
    for (auto _ : state) {
        const QByteArray frame = bench::mainGamePacket(n++);
        const QString before = label->caption();
        bench::PaintWatch watch(control->Client, label);
        QElapsedTimer clock;
        clock.start();
        if (!line.writeAll(frame.constData(), frame.size())) {
            state.SkipWithError("the frame could not be written");
            return;
        }
        if (!bench::waitForPaint(state, clock, [&] { return watch.paintedOtherThan(before); }))
            return;
        latencies.add(state, clock);
    }
    latencies.report(state);
    form->FormClose(form.get());
}
BENCHMARK(BM_SerialFrameToClientPixels)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace
