// The label dialog: opening it on a canvas label (controls filled from the
// label, the 999-item number list among them, the window shown), confirming
// it (the values applied to the label), and its start-up again as after a
// change of the language file.
#include "designer/label_edit_dialog.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "display/slabel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel;

namespace {

const QString CanvasPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

struct LabelCanvas {
    LabelCanvas() {
        surface.resize(1280, 720);
        model = std::make_unique<display::TEvaluation>(&surface, nullptr, CanvasPreValues);
        model->setWebBrowserAllowed(false);
        label = model->Labels[7];
        label->setAutoSize(false);
        label->setAlignment(display::TAlignment::Center);
        label->setBounds(300, 200, 240, 40);
        label->setCaption(QStringLiteral("Home team"));
        label->Content = 58;
        label->Position = 6;
        label->Number = 998;
        label->setVisible(true);
        surface.show();
        QCoreApplication::processEvents();
    }
    display::TDisplaySurface surface;
    std::unique_ptr<display::TEvaluation> model;
    display::TSLabel* label = nullptr;
    designer::TLabelEdit dialog;
};

} // namespace

static void BM_LabelDialogOpen(benchmark::State& state) {
    LabelCanvas canvas;
    for (auto _ : state) {
        canvas.dialog.fillFrom(*canvas.label);
        canvas.dialog.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        canvas.dialog.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LabelDialogOpen)->Unit(benchmark::kMillisecond);

static void BM_LabelDialogOkApplied(benchmark::State& state) {
    LabelCanvas canvas;
    canvas.dialog.fillFrom(*canvas.label);
    int anchor = 420;
    for (auto _ : state) {
        canvas.dialog.LeftE->setText(QString::number(anchor ^= 1));
        canvas.dialog.applyTo(*canvas.label);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LabelDialogOkApplied)->Unit(benchmark::kMicrosecond);

static void BM_LabelDialogStartUpAgain(benchmark::State& state) {
    designer::TLabelEdit dialog;
    for (auto _ : state)
        dialog.FormCreate(false);
}
BENCHMARK(BM_LabelDialogStartUpAgain)->Unit(benchmark::kMillisecond);

// The first opening: the dialog created as at program start and shown.
static void BM_LabelDialogCreatedAndFirstOpen(benchmark::State& state) {
    LabelCanvas canvas;
    for (auto _ : state) {
        designer::TLabelEdit dialog;
        dialog.fillFrom(*canvas.label);
        dialog.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LabelDialogCreatedAndFirstOpen)->Unit(benchmark::kMillisecond);
