// The console's language files: reading the 914-line file, loading it into
// the running forms (all four blocks), the language reload's own sequence,
// and the large bad files (100,000 lines; lines of 1 MB).
#include "common/choose_work_dir_form.h"
#include "common/file_dialog.h"
#include "common/language_file.h"
#include "common/qetools_constants.h"
#include "common/regtools.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "console/form1_language.h"
#include "console/language/load_language_choose_work_dir_form.h"
#include "console/language_reload.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel;

namespace {

QString languageFile(const QString& name, const QStringList& lines) {
    const QString path = QDir::current().absoluteFilePath(name);
    common::writeLanguageFile(path, lines);
    return path;
}

// A translation: every line of the English file with a prefix, so that
// each load changes every text.
QString translated(const QString& prefix) {
    QStringList lines = console::englishLanguageLines();
    for (QString& line : lines)
        line.prepend(prefix);
    return languageFile(prefix + QStringLiteral(".lng"), lines);
}

void setLanguageFile(const QString& path) {
    TRegTools().WriteString(QString::fromLatin1(ConsoleFilesKey), QString::fromLatin1(LanguageValueName), path);
}

// The console's four translatable forms, the main form shown.
struct Console {
    Console() {
        const QStringList builtIn = console::builtInMessages();
        for (int k = 0; k < console::kForm1MessageLines; ++k)
            messages[k] = builtIn[k];
        form = std::make_unique<console::TForm1>();
        console::LoadForm1Language(form.get(), messages.data());
        editProject = new console::TEditProject(form.get());
        chooseWorkDir =
            new TChooseWorkDirForm(VistrelProgram::Console, &console::LoadLanguageChooseWorkDirForm, form.get());
        enterFoul = new console::TEnterFoul(form.get());
        form->show();
        QApplication::processEvents();
    }
    void loadAll(const QString& path) {
        benchmark::DoNotOptimize(console::LoadLanguageForm1(form.get(), messages.data(), path));
        benchmark::DoNotOptimize(console::LoadLanguageEditProject(editProject, nullptr, path));
        benchmark::DoNotOptimize(console::LoadLanguageChooseWorkDirForm(chooseWorkDir, nullptr, path));
        benchmark::DoNotOptimize(console::LoadLanguageEnterFoul(enterFoul, nullptr, path));
    }
    std::array<QString, console::kForm1MessageLines> messages;
    std::unique_ptr<console::TForm1> form;
    console::TEditProject* editProject;
    TChooseWorkDirForm* chooseWorkDir;
    console::TEnterFoul* enterFoul;
};

void BM_ReadConsoleLanguageFile(benchmark::State& state) {
    const QString path = translated(QStringLiteral("R"));
    for (auto _ : state)
        benchmark::DoNotOptimize(common::readLanguageFile(path));
}
BENCHMARK(BM_ReadConsoleLanguageFile)->Unit(benchmark::kMicrosecond);

// Every block of the 914-line file into the running forms; two files in
// turn, so that every text changes each time.
void BM_LoadConsoleFileIntoRunningForms(benchmark::State& state) {
    const QString files[] = {translated(QStringLiteral("A ")), translated(QStringLiteral("B "))};
    Console c;
    int n = 0;
    for (auto _ : state) {
        c.loadAll(files[n++ & 1]);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadConsoleFileIntoRunningForms)->Unit(benchmark::kMillisecond);

// The reload's own sequence: choose the file, store it, the close question
// answered yes, the main form's block loaded again with its message table,
// the work-directory dialog's and the project editor's creation, the
// operator's texts kept. The main form's run-time state is not part of it.
void BM_LanguageReloadSequence(benchmark::State& state) {
    const QString files[] = {translated(QStringLiteral("A ")), translated(QStringLiteral("B "))};
    setLanguageFile(files[0]);
    Console c;
    int n = 0;
    const auto previous = common::TFileDialog::setAnswerer(
        [&](const common::TFileDialog&) -> std::optional<QString> { return files[n & 1]; });
    console::MainFormLifeCycle lifeCycle;
    lifeCycle.closeQuery = [](QObject*) { return true; };
    lifeCycle.close = [](QObject*) {};
    lifeCycle.destroy = [](QObject*) {};
    lifeCycle.create = [&](QObject*) {
        const QStringList builtIn = console::builtInMessages();
        for (int k = 0; k < console::kForm1MessageLines; ++k)
            c.messages[k] = builtIn[k];
        console::LoadForm1Language(c.form.get(), c.messages.data());
        c.form->setWindowTitle(console::Form1TitleWithVersion(*c.form));
    };
    for (auto _ : state) {
        ++n;
        const auto result = console::reloadLanguage(*c.form, c.form->LoadLanguageB, c.messages.data(), lifeCycle,
                                                    c.chooseWorkDir, c.editProject);
        if (result != console::LanguageReloadResult::Reloaded)
            state.SkipWithError("reload did not run");
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    common::TFileDialog::setAnswerer(previous);
}
BENCHMARK(BM_LanguageReloadSequence)->Unit(benchmark::kMillisecond);

// Bad files: 100,000 lines (the blocks take their 914), lines of 1 MB.
void BM_LoadHundredThousandLines(benchmark::State& state) {
    QStringList lines = console::englishLanguageLines();
    while (lines.size() < 100000)
        lines << QStringLiteral("extra line %1").arg(lines.size());
    const QString path = languageFile(QStringLiteral("many.lng"), lines);
    Console c;
    for (auto _ : state)
        c.loadAll(path);
}
BENCHMARK(BM_LoadHundredThousandLines)->Unit(benchmark::kMillisecond);

void BM_LoadMegabyteLines(benchmark::State& state) {
    QStringList lines = console::englishLanguageLines();
    const QString megabyte(1024 * 1024, QChar(u'W'));
    for (int line : {25, 51, 169, 404, 819, 875, 913})
        lines[line] = megabyte;
    const QString path = languageFile(QStringLiteral("wide.lng"), lines);
    Console c;
    for (auto _ : state)
        c.loadAll(path);
}
BENCHMARK(BM_LoadMegabyteLines)->Unit(benchmark::kMillisecond);

} // namespace
