// Opening an object dialog on the editor (filled from the object, shown and
// closed) and the same with Ok applied to the canvas; the difference is the
// cost of applying.
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/object_dialogs.h"
#include "display/evaluation.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel::designer;

namespace {

struct Editor {
    Editor() {
        forms = std::make_unique<DesignerForms>();
        forms->Form1->show();
        QImage picture(96, 64, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QDir::currentPath() + "/flag.png");
        model().EvaluateCommand("Image 0 File flag.png");
        model().EvaluateCommand("Image 0 Visible 1");
        model().Images[0]->FileName = QDir::currentPath() + "/flag.png";
        model().EvaluateCommand("Shape 0 Visible 1");
    }
    vistrel::display::TEvaluation& model() { return *forms->Form1->Evaluation; }
    std::unique_ptr<DesignerForms> forms;
};

Editor& editor() {
    static Editor e;
    return e;
}

// Ends the next modal dialog with result as soon as it runs.
void answerNext(int result) {
    QTimer::singleShot(0, qApp, [result] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(result);
    });
}

// One dialog opened on its object and ended with result (2 Cancel, 1 Ok).
template <typename Edit> void runDialog(benchmark::State& state, Edit edit) {
    Editor& e = editor();
    const int result = int(state.range(0));
    for (auto _ : state) {
        answerNext(result);
        benchmark::DoNotOptimize(edit(e));
    }
}

void BM_ImageDialog(benchmark::State& state) {
    runDialog(state, [](Editor& e) { return e.forms->Form1->editImageProperties(e.model().Images[0]); });
}
BENCHMARK(BM_ImageDialog)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShapeDialog(benchmark::State& state) {
    runDialog(state, [](Editor& e) { return e.forms->Form1->editShapeProperties(e.model().Shapes[0]); });
}
BENCHMARK(BM_ShapeDialog)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
