// The editor's language file: the full-length file loaded into every
// translatable form of the running editor, each form reading the file for
// itself as its creation handler's loader does.
#include "common/language_file.h"
#include "common/language_loader.h"
#include "designer/designer_forms.h"
#include "designer/designer_language_forms.h"
#include "designer/form1.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

using namespace vistrel;

namespace {

// A translation: every line of the editor's English file with a prefix, so
// that each load changes every text.
QString translated(const designer::DesignerForms& forms, const QString& prefix) {
    QStringList lines = designer::designerEnglishLanguageLines(forms);
    for (QString& line : lines)
        line.prepend(prefix);
    const QString path = QDir::current().absoluteFilePath(prefix.trimmed() + QStringLiteral(".lng"));
    common::writeLanguageFile(path, lines);
    return path;
}

} // namespace

// Every block into the running forms (the main form shown); two files in
// turn. A form's loader makes its targets and reads the whole file anew.
static void BM_LoadEditorFileIntoEveryForm(benchmark::State& state) {
    designer::DesignerForms forms;
    forms.Form1->show();
    QApplication::processEvents();
    const QString files[] = {translated(forms, QStringLiteral("A ")), translated(forms, QStringLiteral("B "))};
    int n = 0;
    for (auto _ : state) {
        const QString& path = files[n++ & 1];
        for (const designer::DesignerLanguageForm& form : designer::designerLanguageForms(forms))
            benchmark::DoNotOptimize(common::loadLanguageBlock(form.block, form.targets.get(), form.messages, path));
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["forms"] = double(designer::designerLanguageForms(forms).size());
}
BENCHMARK(BM_LoadEditorFileIntoEveryForm)->Unit(benchmark::kMillisecond);
