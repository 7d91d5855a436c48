// One mouse move of a drag through the main form: the canvas's event, the
// editing handler, the window's cursor, the marks and the repaint, on a
// design with every label and shape shown.
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "display/display_surface.h"
#include "display/evaluation.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

using namespace vistrel::designer;

static void BM_FormDragStep(benchmark::State& state) {
    DesignerForms forms;
    TForm1& form = *forms.Form1;
    form.resize(1280, 760);
    form.show();
    for (int n = 0; n < vistrel::display::ShapeCount; ++n) {
        form.AddShapeClick();
        form.Evaluation->Shapes[std::size_t(n)]->setBounds((n % 10) * 120, (n / 10) * 70, 100, 60);
    }
    for (int n = 0; n < vistrel::display::LabelCount; ++n) {
        form.AddLabelClick();
        auto* label = form.Evaluation->Labels[std::size_t(n)];
        label->setAutoSize(false);
        label->setBounds((n % 15) * 80, (n / 15) * 70, 70, 20);
    }
    QCoreApplication::processEvents();
    QWidget* canvas = form.canvas();
    const auto send = [canvas](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(p), QPointF(canvas->mapToGlobal(p)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    };
    // The last label added lies on top at its place: grab it by its middle.
    const QPoint grip = form.Evaluation->Labels[149]->bounds().topLeft() + QPoint(10, 5);
    send(QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint p = grip + ((++step % 2) ? QPoint(3, 2) : QPoint(0, 0));
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_FormDragStep)->Unit(benchmark::kMicrosecond);
