// Designs at the size limit of a design file, in the editor's reader (read,
// run on the canvas, editor state restored) and in the display client's
// model ("Client File"). Arg 0: the content, arg 1: the size in MiB.
//  content 0: "x Visible", "Label 7 Visible 1" and "Client Clear" lines in
//             turn, each clear after visible lines the reader keeps;
//  content 1: a full design (150 labels, 100 shapes, 25 images, each with
//             its property and visible lines, "Client Clear" first) again
//             and again.
// Opening grows with the size alone: 16 MiB in under 2 s.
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

QByteArray fullDesign() {
    QByteArray d = "Client Clear\r\n";
    for (int n = 0; n < display::LabelCount; ++n) {
        const QByteArray l = "Label " + QByteArray::number(n) + ' ';
        d += l + "FontName Arial\r\n" + l + "FontSize 24\r\n" + l + "Alignment Right\r\n";
        d += l + "X " + QByteArray::number(200 + (n % 10) * 170) + "\r\n";
        d += l + "Y " + QByteArray::number(20 + (n / 10) * 60) + "\r\n";
        d += l + "Text " + QByteArray::number(n * 7) + "\r\n" + l + "Settings 1 " + QByteArray::number(n % 138) +
             " 0 1\r\n";
    }
    for (int n = 0; n < display::ShapeCount; ++n) {
        const QByteArray s = "Shape " + QByteArray::number(n) + ' ';
        d += s + "X " + QByteArray::number(n * 19) + "\r\n" + s + "Width 40\r\n" + s + "Shape 2\r\n";
    }
    for (int n = 0; n < display::ImageCount; ++n) {
        const QByteArray i = "Image " + QByteArray::number(n) + ' ';
        d += i + "X " + QByteArray::number(n * 70) + "\r\n" + i + "Width 64\r\n" + i + "Settings 0 1 0 4\r\n";
    }
    for (int n = 0; n < display::LabelCount; ++n)
        d += "Label " + QByteArray::number(n) + " Visible 1\r\n";
    for (int n = 0; n < display::ShapeCount; ++n)
        d += "Shape " + QByteArray::number(n) + " Visible 1\r\n";
    for (int n = 0; n < display::ImageCount; ++n)
        d += "Image " + QByteArray::number(n) + " Visible 1\r\n";
    return d;
}

// A design file of the content, as large as asked (at most the limit).
QString writeDesign(const QString& folder, int content, qint64 bytes) {
    const QByteArray unit = content == 0 ? QByteArray("x Visible\r\nLabel 7 Visible 1\r\nClient Clear\r\n") : fullDesign();
    bytes = std::min(bytes, platform::FileSizeLimit::Design);
    QByteArray design;
    design.reserve(bytes);
    while (design.size() + unit.size() <= bytes)
        design += unit;
    const QString path = folder + QStringLiteral("/large%1.txt").arg(content);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(design) != design.size())
        return QString();
    return path;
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
