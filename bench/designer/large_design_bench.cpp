// Designs at the size limit of a design file, in the editor's reader (read,
// run on the canvas, editor state restored) and in the display client's
// model ("Client File"). Arg 0: the content, arg 1: the size in MiB.
//  content 0: "x Visible", "Label 7 Visible 1" and "Client Clear" lines in
//             turn, each clear after visible lines the reader keeps;
//  content 1: a full design (150 labels, 100 shapes, 25 images, each with
//             its property and visible lines, "Client Clear" first) again
//             and again.
// Opening grows with the size alone: 16 MiB in under 2 s.
#include "bench/support/large_design.h"
#include "designer/core/design_file.h"
#include "display/evaluation.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel;

namespace {

const QString DesignerPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");
const QString ClientPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues");

// The full design has every label, shape and image of a display.
static_assert(bench::FullDesignLabels == display::LabelCount && bench::FullDesignShapes == display::ShapeCount &&
              bench::FullDesignImages == display::ImageCount);

// A design file of the content, as large as asked (at most the limit).
QString writeDesign(const QString& folder, int content, qint64 bytes) {
    const QByteArray unit = content == 0 ? bench::ManyClearsRound : bench::fullDesign();
    return bench::writeDesign(folder + QStringLiteral("/large%1.txt").arg(content),
                              bench::repeated(unit, std::min(bytes, platform::FileSizeLimit::Design)));
}

struct Model {
    explicit Model(const QString& key) {
        surface.resize(1920, 1080);
        model = std::make_unique<display::TEvaluation>(&surface, nullptr, key);
        model->setWebBrowserAllowed(false);
    }
    display::TDisplaySurface surface;
    std::unique_ptr<display::TEvaluation> model;
};

} // namespace

static void BM_EditorOpensLargeDesign(benchmark::State& st) {
    QTemporaryDir folder;
    const QString path = writeDesign(folder.path(), int(st.range(0)), st.range(1) * 1024 * 1024);
    Model canvas(DesignerPreValues);
    canvas.model->setFormBoundedByDesktop(false);
    QStringList lines;
    designer::DesignSwitches switches;
    designer::EditorState state;
    for (auto _ : st) {
        if (!designer::openDesign(*canvas.model, path, folder.path() + u'/', lines, switches, state).ok())
            st.SkipWithError("cannot read");
    }
    st.counters["visible_lines"] = double(state.VisibleLines.size());
    st.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_EditorOpensLargeDesign)
    ->ArgsProduct({{0, 1}, {1, 2, 16}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

static void BM_ClientRunsLargeDesign(benchmark::State& st) {
    QTemporaryDir folder;
    const QString path = writeDesign(folder.path(), int(st.range(0)), st.range(1) * 1024 * 1024);
    Model client(ClientPreValues);
    int code = 0;
    for (auto _ : st)
        code = client.model->EvaluateCommand(QStringLiteral("Client File ") + path);
    st.counters["result"] = code;
    st.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_ClientRunsLargeDesign)
    ->ArgsProduct({{0, 1}, {1, 2, 16}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
