// The canvas's hot paths: one mouse move of a drag, and a stacking command
// that runs a full design again as Save writes it.
#include "designer/core/canvas_editor.h"
#include "designer/core/design_file.h"
#include "display/evaluation.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel::designer;

namespace {

const QString CanvasPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

// A full design without pictures: every label and shape added, spread over
// a shown canvas.
struct FullCanvas {
    FullCanvas() {
        surface.resize(1280, 720);
        model = std::make_unique<vistrel::display::TEvaluation>(&surface, nullptr, CanvasPreValues);
        model->setWebBrowserAllowed(false);
        editor = std::make_unique<CanvasEditor>(*model, lines, counters);
        for (int n = 0; n < vistrel::display::ShapeCount; ++n)
            editor->addObject(ObjectKind::Shape).added.setBounds(QRect((n % 10) * 120, (n / 10) * 70, 100, 60));
        for (int n = 0; n < vistrel::display::LabelCount; ++n)
            editor->addObject(ObjectKind::Label).added.setBounds(QRect((n % 15) * 80, (n / 15) * 70, 70, 20));
        surface.show();
        QCoreApplication::processEvents();
    }
    vistrel::display::TDisplaySurface surface;
    std::unique_ptr<vistrel::display::TEvaluation> model;
    QStringList lines;
    ObjectCounters counters;
    std::unique_ptr<CanvasEditor> editor;
};

} // namespace

// One mouse move with the left button held, moving a label, and the
// repaint it causes.
static void BM_DragStep(benchmark::State& state) {
    FullCanvas c;
    const CanvasObject label(c.model->Labels[70]);
    c.editor->mouseMove(label, {10, 5}, Qt::NoButton);
    c.editor->mousePress(label, Qt::LeftButton, {10, 5});
    int step = 0;
    for (auto _ : state) {
        const QPoint p = (++step % 2) ? QPoint(13, 7) : QPoint(7, 3);
        benchmark::DoNotOptimize(c.editor->mouseMove(label, p, Qt::LeftButton));
        QCoreApplication::processEvents();
    }
    c.editor->mouseRelease(Qt::LeftButton);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// Bring to Front of alternating objects of a full design.
static void BM_BringToFront(benchmark::State& state) {
    FullCanvas c;
    DesignSwitches switches;
    switches.ClearClient = true;
    const QString workDir = QDir::currentPath();
    int step = 0;
    for (auto _ : state) {
        ++step;
        c.editor->mark(step % 2 ? CanvasObject(c.model->Labels[step % 150]) : CanvasObject(c.model->Shapes[step % 100]));
        c.editor->restack(StackEnd::Front, switches, workDir);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BringToFront)->Unit(benchmark::kMillisecond);
