// The interpreter's hot paths: one label update, a whole design, a clear.
#include "common/regtools.h"
#include "display/evaluation.h"
#include "display/presets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

using namespace vistrel::display;

namespace {

const QString PreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues");

struct Display {
    Display() {
        surface.resize(1920, 1080);
        model = std::make_unique<TEvaluation>(&surface, nullptr, PreValues);
        model->setWebBrowserAllowed(false);
    }
    TDisplaySurface surface;
    std::unique_ptr<TEvaluation> model;
};

// A design as the editor writes it: 150 labels with their properties, the
// "Visible" lines last. Variants differ in every position, size and text.
QByteArray designOf150Labels(bool clear, int variant) {
    QByteArray d = clear ? "Client Clear\r\nClient Color 0\r\n" : "Client Color 0\r\n";
    for (int n = 0; n < LabelCount; ++n) {
        const QByteArray l = "Label " + QByteArray::number(n);
        d += l + " Alignment Right\r\n";
        d += l + " X " + QByteArray::number(200 + (n % 10) * 170 + variant) + "\r\n";
        d += l + " Y " + QByteArray::number(20 + (n / 10) * 60 + variant) + "\r\n";
        d += l + " FontName Arial\r\n";
        d += l + " FontSize " + QByteArray::number(24 + variant) + "\r\n";
        d += l + " FontColor 65535\r\n";
        d += l + " Text " + QByteArray::number(n * 7 + variant) + "\r\n";
    }
    for (int n = 0; n < LabelCount; ++n)
        d += "Label " + QByteArray::number(n) + " Visible 1\r\n";
    return d;
}

} // namespace

// "Label n Text v" on a shown label, without painting in between; arg 1:
// with the see-through colour on, arg 2: neither, the form not shown.
static void BM_LabelText(benchmark::State& state) {
    Display d;
    if (state.range(0) != 2) {
        d.surface.show();
        d.model->EvaluateCommand(QStringLiteral("Client Transparent %1").arg(state.range(0)));
        QCoreApplication::processEvents();
    }
    d.model->EvaluateCommand("Label 17 Visible 1");
    const QString a = QStringLiteral("Label 17 Text 12:34.5");
    const QString b = QStringLiteral("Label 17 Text 12:34.6");
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.model->EvaluateCommand(flip ? a : b));
        flip = !flip;
    }
}
BENCHMARK(BM_LabelText)->Arg(0)->Arg(1)->Arg(2);

// One label update and the repaint it causes, on a shown 1920 x 1080 form
// with 150 labels; arg 1: with the see-through colour on, so that the
// repaint also finds which pixels show (and, on X11, sets the window's shape).
static void BM_LabelTextRepaint(benchmark::State& state) {
    Display d;
    d.surface.show();
    d.model->EvaluateCommand(QStringLiteral("Client Color 16777215"));
    d.model->EvaluateCommand(QStringLiteral("Client Transparent %1").arg(state.range(0)));
    for (int n = 0; n < LabelCount; ++n) {
        const QString l = QStringLiteral("Label %1 ").arg(n);
        d.model->EvaluateCommand(l + "FontSize 24");
        d.model->EvaluateCommand(l + QStringLiteral("X %1").arg(20 + (n % 10) * 180));
        d.model->EvaluateCommand(l + QStringLiteral("Y %1").arg(20 + (n / 10) * 70));
        d.model->EvaluateCommand(l + "Visible 1");
    }
    QCoreApplication::processEvents();
    const QString a = QStringLiteral("Label 17 Text 12:34.5");
    const QString b = QStringLiteral("Label 17 Text 12:34.6");
    bool flip = false;
    const int before = d.surface.paintCount();
    for (auto _ : state) {
        d.model->EvaluateCommand(flip ? a : b);
        QCoreApplication::processEvents();
        flip = !flip;
    }
    state.counters["paints_per_update"] =
        benchmark::Counter(double(d.surface.paintCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LabelTextRepaint)->Arg(0)->Arg(1);

// "Client File" of a 150-label design (about 1,200 lines), with or without a
// "Client Clear" line at its start (arg 1 / 0). Two variants run in turn, so
// that every line changes something.
static void BM_ClientFile150Labels(benchmark::State& state) {
    QTemporaryDir dir;
    QStringList commands;
    qsizetype lines = 0;
    for (int variant = 0; variant < 2; ++variant) {
        QFile f(dir.path() + QStringLiteral("/design%1.txt").arg(variant));
        f.open(QIODevice::WriteOnly);
        const QByteArray design = designOf150Labels(state.range(0) != 0, variant);
        f.write(design);
        lines = design.count('\n');
        commands << "Client File " + f.fileName();
    }
    Display d;
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.model->EvaluateCommand(commands[turn++ & 1]));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ClientFile150Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ClearDisplay(benchmark::State& state) {
    Display d;
    for (auto _ : state)
        d.model->ClearDisplay();
}
BENCHMARK(BM_ClearDisplay)->Unit(benchmark::kMillisecond);

// 1,000 label updates between two event-loop turns on a shown form: the
// repaints they cause are counted.
static void BM_LabelBurstRepaints(benchmark::State& state) {
    Display d;
    d.surface.show();
    for (int n = 0; n < LabelCount; ++n)
        d.model->EvaluateCommand(QStringLiteral("Label %1 Visible 1").arg(n));
    QCoreApplication::processEvents();
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("Label %1 Text %2").arg(i % LabelCount).arg(i);
    int repaints = 0, bursts = 0;
    for (auto _ : state) {
        const int before = d.surface.paintCount();
        for (const QString& line : lines)
            d.model->EvaluateCommand(line);
        QCoreApplication::processEvents();
        repaints += d.surface.paintCount() - before;
        ++bursts;
    }
    state.counters["repaints_per_burst"] = bursts ? double(repaints) / bursts : 0;
}
BENCHMARK(BM_LabelBurstRepaints)->Unit(benchmark::kMillisecond);

// The sixteen preset reads of one clear on their own.
static void BM_ReadPresets(benchmark::State& state) {
    TRegTools reg;
    for (auto _ : state)
        benchmark::DoNotOptimize(readPresets(reg, PreValues));
}
BENCHMARK(BM_ReadPresets)->Unit(benchmark::kMillisecond);

// The interpreter alone: a text that equals the caption changes nothing.
static void BM_LabelTextUnchanged(benchmark::State& state) {
    Display d;
    d.model->EvaluateCommand("Label 17 Visible 1");
    const QString a = QStringLiteral("Label 17 Text 12:34.5");
    d.model->EvaluateCommand(a);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.model->EvaluateCommand(a));
}
BENCHMARK(BM_LabelTextUnchanged);

// Twenty-five large pictures (side x side pixels each, files that were
// written a while ago) with "ReloadTime 1": the work of one tick of every
// image's reload timer, as each turn of the event loop does it.
static void BM_LargePicturesReloadTick(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString first = dir.path() + "/picture0.png";
    picture.save(first);
    picture = QImage();
    for (int n = 1; n < ImageCount; ++n)
        QFile::copy(first, dir.path() + QStringLiteral("/picture%1.png").arg(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(3500)); // "a while ago"
    Display d;
    int loaded = 0;
    for (int n = 0; n < ImageCount; ++n) {
        const QString path = dir.path() + QStringLiteral("/picture%1.png").arg(n);
        if (d.model->EvaluateCommand(QStringLiteral("Image %1 File %2").arg(n).arg(path)) == 0)
            ++loaded;
        d.model->EvaluateCommand(QStringLiteral("Image %1 ReloadTime 1").arg(n));
    }
    for (auto _ : state)
        for (TSImage* image : d.model->Images)
            image->ReloadTimerTimer(image->ReloadTimer);
    qint64 held = 0;
    for (const TSImage* image : d.model->Images)
        held += image->picture().sizeInBytes();
    state.counters["loaded"] = loaded;
    state.counters["held_MB"] = double(held) / (1 << 20);
}
BENCHMARK(BM_LargePicturesReloadTick)->Arg(5600)->Iterations(3)->Unit(benchmark::kMillisecond);

// The largest window commands make (the desktop's size; offscreen 800 x 600,
// QT_QPA_PLATFORM=xcb measures the screen it runs on) with 150 labels at the largest font
// size, each showing the text a clear gives it: one full repaint. Arg 1:
// where a clear puts the labels (0) or spread over the window (1); arg 2:
// opaque (0) or transparent labels (1).
static void BM_RepaintLargestWindow(benchmark::State& state) {
    const bool spread = state.range(0) != 0;
    const bool transparent = state.range(1) != 0;
    TDisplaySurface surface;
    auto model = std::make_unique<TEvaluation>(&surface, nullptr, PreValues);
    model->setWebBrowserAllowed(false);
    surface.show();
    model->EvaluateCommand(QStringLiteral("Client Width 16384"));
    model->EvaluateCommand(QStringLiteral("Client Height 16384"));
    for (int n = 0; n < LabelCount; ++n) {
        const QString l = QStringLiteral("Label %1 ").arg(n);
        model->EvaluateCommand(l + QStringLiteral("FontSize 100000")); // the largest
        if (spread) {
            model->EvaluateCommand(l + QStringLiteral("X %1").arg((n % 10) * 1600));
            model->EvaluateCommand(l + QStringLiteral("Y %1").arg((n / 10) * 1000));
        }
        model->EvaluateCommand(l + QStringLiteral("Transparent %1").arg(transparent ? 1 : 0));
        model->EvaluateCommand(l + QStringLiteral("Visible 1"));
    }
    QCoreApplication::processEvents();
    for (auto _ : state)
        surface.repaint();
    state.counters["font_px"] = model->Labels[0]->qfont().pixelSize();
    state.counters["window_px"] = surface.width();
}
BENCHMARK(BM_RepaintLargestWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
