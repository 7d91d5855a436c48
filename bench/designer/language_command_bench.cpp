// The editor's language command on a full design (150 labels, 100 shapes,
// 25 images with pictures), named on the command line: the close question
// answered No, the main form and every dialog loaded again from a 605-line
// language file, a new canvas model and the design opened again.
#include "common/file_dialog.h"
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "display/evaluation.h"
#include "platform/message_box.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <benchmark/benchmark.h>

using namespace vistrel;

namespace {

// The lines are joined with CR LF and a CR LF is added after the last one. The result is true only
// if the file opens and more than zero bytes are written, so an empty list still writes two bytes
// and counts as written.
bool writeLanguageBenchFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n") > 0;
}

// The full design in the current folder (the editor's work directory).
bool writeLanguageBenchDesign(const QString& path) {
    // The pictures folder is made in the current folder, which matches the relative "pics/p%1.png"
    // names the image lines give.
    if (!QDir().mkpath(QStringLiteral("pics")))
        return false;
    // One 64 by 48 picture is saved under every image's file name, the same size as its Width and
    // Height lines.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QStringList lines{QStringLiteral("Client Clear")};
    for (int n = 0; n < display::LabelCount; ++n) {
        const QString l = QStringLiteral("Label %1 ").arg(n);
        // Ten labels per row, rows 60 apart: label 23 gets X 100 + 3 * 170 = 610 and Y 2 * 60 =
        // 120.
        lines << l + QStringLiteral("X %1").arg(100 + (n % 10) * 170) << l + QStringLiteral("Y %1").arg(n / 10 * 60)
              << l + "Stretch 0" << l + "Width 150" << l + "Height 50" << l + QStringLiteral("Text Value %1").arg(n)
              << l + QStringLiteral("Settings 1 %1 2 3").arg(n % 138) << l + "Visible 1";
    }
    for (int n = 0; n < display::ShapeCount; ++n) {
        const QString s = QStringLiteral("Shape %1 ").arg(n);
        lines << s + QStringLiteral("X %1").arg(n * 19) << s + QStringLiteral("Y %1").arg(n * 10)
              << s + QStringLiteral("Shape %1").arg(n % 6) << s + "Visible 1";
    }
    for (int n = 0; n < display::ImageCount; ++n) {
        const QString file = QStringLiteral("pics/p%1.png").arg(n);
        // A failed save returns before the design file is written, so the benchmark skips instead
        // of timing images that cannot load.
        if (!picture.save(file))
            return false;
        const QString i = QStringLiteral("Image %1 ").arg(n);
        lines << i + QStringLiteral("X %1").arg(n * 70) << i + "Width 64" << i + "Height 48" << i + "File " + file
              << i + "Visible 1";
    }
    return writeLanguageBenchFile(path, lines);
}

void BM_LanguageCommand(benchmark::State& state) {
    QStringList language;
    // The language file has the 605 lines L0 to L604. The check after the loop expects the File
    // menu's title to be L39, one of these lines.
    for (int k = 0; k < 605; ++k)
        language << QStringLiteral("L%1").arg(k);
    const QString languagePath = QDir::current().absoluteFilePath(QStringLiteral("bench.lng"));
    if (!writeLanguageBenchFile(languagePath, language) || !writeLanguageBenchDesign(QStringLiteral("full.txt"))) {
        state.SkipWithError("cannot write the files");
        return;
    }
    // The file dialog always answers with the language file, and every message box answers No.
    // Both earlier answerers are kept and restored at the end.
    const auto previousFiles = common::TFileDialog::setAnswerer(
        [&](const common::TFileDialog&) -> std::optional<QString> { return languagePath; });
    const auto previousBoxes =
        platform::setMessageBoxAnswerer([](const QString&, const QString&, unsigned) { return int(platform::IdNo); });
    {
        // The forms live inside this block, so they are destroyed before the answerers are put
        // back.
        designer::DesignerForms forms;
        designer::TForm1& form = *forms.Form1;
        form.Arguments = {QStringLiteral("full.txt")};
        form.show();
        QCoreApplication::processEvents();
        // The last image, index 24, is visible only if the design named in Arguments opened in
        // full before timing starts.
        if (!form.Evaluation || !form.Evaluation->Images[24]->visible()) {
            state.SkipWithError("the design did not open");
        } else {
            for (auto _ : state) {
                // An unsaved change: the command asks, the answer drops it.
                form.Saved = false;
                form.Language1->trigger();
                QCoreApplication::processEvents();
            }
            // After the last reload the last image must still be visible and the menu must carry
            // the loaded language's text; otherwise the run is marked as an error.
            if (!form.Evaluation->Images[24]->visible() || form.File1->title() != QStringLiteral("L39"))
                state.SkipWithError("the reload did not bring the design back in the new language");
        }
    }
    platform::setMessageBoxAnswerer(previousBoxes);
    common::TFileDialog::setAnswerer(previousFiles);
}

} // namespace

BENCHMARK(BM_LanguageCommand)->Unit(benchmark::kMillisecond);
