// The design editor's file commands on a full design (150 labels, 100
// shapes, 25 images without pictures): open, save, and one step of a
// window resize.
#include "designer/core/design_file.h"
#include "designer/core/rescale.h"
#include "display/evaluation.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel;

namespace {

const QString PreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

struct Canvas {
    Canvas() {
        surface.resize(1920, 1080);
        model = std::make_unique<display::TEvaluation>(&surface, nullptr, PreValues);
        model->setWebBrowserAllowed(false);
        workDir = folder.path() + QStringLiteral("/");
    }
    // Every object shown, each with values of its own.
    void fill() {
        QStringList lines{QStringLiteral("Client Clear")};
        for (int n = 0; n < display::LabelCount; ++n) {
            const QString l = QStringLiteral("Label %1 ").arg(n);
            lines << l + "Alignment " +
                         (n % 3 == 0   ? "Left"
                          : n % 3 == 1 ? "Right"
                                       : "Center")
                  << l + QStringLiteral("X %1").arg(100 + (n % 10) * 170) << l + QStringLiteral("Y %1").arg(n / 10 * 60)
                  << l + "Stretch " + (n % 2 ? "1" : "0") << l + "Width 150" << l + "Height 50"
                  << l + QStringLiteral("Text Value %1").arg(n) << l + QStringLiteral("Settings 1 %1 2 3").arg(n % 138)
                  << l + "Visible 1";
        }
        for (int n = 0; n < display::ShapeCount; ++n) {
            const QString s = QStringLiteral("Shape %1 ").arg(n);
            lines << s + QStringLiteral("X %1").arg(n * 19) << s + QStringLiteral("Y %1").arg(n * 10) << s + "PWidth 3"
                  << s + QStringLiteral("Shape %1").arg(n % 6) << s + "Visible 1";
        }
        for (int n = 0; n < display::ImageCount; ++n) {
            const QString i = QStringLiteral("Image %1 ").arg(n);
            lines << i + QStringLiteral("X %1").arg(n * 70) << i + "Width 64" << i + "Height 48"
                  << i + QStringLiteral("File pics/p%1.png").arg(n) << i + "Settings 0 1 0 4" << i + "Visible 1";
        }
        designer::ExecuteDesignLines(*model, lines, workDir);
        designer::LinesToEditorState(*model, lines, switches, state);
        switches.SaveClientInfo = true;
    }
    QTemporaryDir folder;
    QString workDir;
    display::TDisplaySurface surface;
    std::unique_ptr<display::TEvaluation> model;
    designer::DesignSwitches switches;
    designer::EditorState state;
    QStringList lines;
};

} // namespace

// Open: the file read, its lines run on the canvas, the editor state restored.
static void BM_OpenFullDesign(benchmark::State& st) {
    Canvas c;
    c.fill();
    const QString file = c.workDir + QStringLiteral("full.txt");
    designer::saveDesign(*c.model, file, c.switches, c.state, c.workDir, c.lines);
    st.counters["lines"] = double(c.lines.size());
    for (auto _ : st) {
        const designer::DesignRead read = designer::openDesign(*c.model, file, c.workDir, c.lines, c.switches, c.state);
        if (!read.ok())
            st.SkipWithError("cannot read");
    }
}
BENCHMARK(BM_OpenFullDesign)->Unit(benchmark::kMillisecond);

// Save: the lines built from the canvas and the file replaced (on the disk
// before it takes the old one's place). Arg 0: a temporary folder on the
// disk; arg 1: in memory (/dev/shm), which shows the cost without the disk.
static void BM_SaveFullDesign(benchmark::State& st) {
    Canvas c;
    c.fill();
    QTemporaryDir memory(QStringLiteral("/dev/shm/vistrel-bench-XXXXXX"));
    if (st.range(0) == 1 && !memory.isValid()) {
        st.SkipWithError("no /dev/shm");
        return;
    }
    const QString file = (st.range(0) == 1 ? memory.path() + u'/' : c.workDir) + QStringLiteral("full.txt");
    for (auto _ : st) {
        if (!designer::saveDesign(*c.model, file, c.switches, c.state, c.workDir, c.lines).ok())
            st.SkipWithError("cannot write");
    }
    st.counters["lines"] = double(c.lines.size());
}
BENCHMARK(BM_SaveFullDesign)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lines alone, without the file.
static void BM_DesignToLines(benchmark::State& st) {
    Canvas c;
    c.fill();
    for (auto _ : st)
        benchmark::DoNotOptimize(designer::DesignToLines(*c.model, c.switches, c.workDir));
}
BENCHMARK(BM_DesignToLines)->Unit(benchmark::kMillisecond);

// One resize event of an interactive resize: the canvas one pixel larger or
// smaller each step.
static void BM_ResizeStep(benchmark::State& st) {
    Canvas c;
    c.fill();
    designer::DesignScaler scaler;
    scaler.setBase(*c.model, QSize(1920, 1080));
    int step = 0;
    for (auto _ : st) {
        ++step;
        scaler.scaleTo(*c.model, QSize(1920 - step % 400, 1080 - step % 300));
    }
}
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMicrosecond);

// The bytes of the file alone (8-bit form, and UTF-16).
static void BM_EncodeDesign(benchmark::State& st) {
    Canvas c;
    c.fill();
    const QStringList lines = designer::DesignToLines(*c.model, c.switches, c.workDir) + c.state.VisibleLines;
    for (auto _ : st)
        benchmark::DoNotOptimize(designer::encodeDesign(lines, st.range(0) != 0));
}
BENCHMARK(BM_EncodeDesign)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
