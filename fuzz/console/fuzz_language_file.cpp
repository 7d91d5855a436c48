// Arbitrary bytes as a language file: the reader splits them into lines that
// hold no line break or NUL and read back the same when written, the loader of
// each block of the console and of the design editor assigns all of its rows
// or none, and loading into the programs' real forms neither crashes nor
// leaves a form that its next load cannot fill.
#include "common/choose_work_dir_form.h"
#include "common/choose_work_dir_texts.h"
#include "common/language_file.h"
#include "common/language_loader.h"
#include "common/widget_targets.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "console/form1_language.h"
#include "designer/designer_forms.h"
#include "designer/designer_language_forms.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstdlib>

using namespace vistrel;

namespace {

struct Environment {
    Environment() {
        const QByteArray base = folder.path().toUtf8();
        for (const char* sub : {"/config", "/data", "/runtime"})
            QDir().mkpath(folder.path() + sub);
        QFile::setPermissions(folder.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = new QApplication(argc, argv);
        // No boxes while fuzzing.
        platform::setMessageBoxAnswerer([](const QString&, const QString&, unsigned) { return 1; });
        form = new console::TForm1;
        editProject = new console::TEditProject(form);
        enterFoul = new console::TEnterFoul(form);
        chooseWorkDir = new TChooseWorkDirForm(VistrelProgram::Console, nullptr, form);
        workDirTargets = new common::WidgetTargets(chooseWorkDir);
        // The editor's forms as its program creates them, and the blocks it
        // has, whichever they are.
        designerForms = new designer::DesignerForms;
        designerBlocks = new std::vector<designer::DesignerLanguageForm>(designer::designerLanguageForms(*designerForms));
    }
    QTemporaryDir folder{QDir::tempPath() + "/vistrel-fuzz-XXXXXX"};
    int argc = 1;
    char name[24] = "fuzz_language_file";
    char* argv[2] = {name, nullptr};
    // Kept for the whole process: the fuzzer ends it with exit().
    QApplication* app = nullptr;
    console::TForm1* form = nullptr;
    console::TEditProject* editProject = nullptr;
    console::TEnterFoul* enterFoul = nullptr;
    TChooseWorkDirForm* chooseWorkDir = nullptr;
    common::WidgetTargets* workDirTargets = nullptr;
    designer::DesignerForms* designerForms = nullptr;
    std::vector<designer::DesignerLanguageForm>* designerBlocks = nullptr;
    std::array<QString, console::kForm1MessageLines> messages;
};

Environment& environment() {
    static Environment* env = [] {
        auto* e = new Environment;
        std::atexit([] { QDir(environment().folder.path()).removeRecursively(); });
        return e;
    }();
    return *env;
}

// Counts what a loader hands over.
class Counter : public common::LanguageTargets {
public:
    void apply(const common::LanguageRow&, const QString&) override { ++applied; }
    QString read(const common::LanguageRow&, int) const override { return QString(); }
    int applied = 0;
};

void check(bool condition) {
    if (!condition)
        std::abort();
}

// One block on lines: all rows or none, and the result says which; then the
// real form takes whatever the lines hold.
void checkBlock(const common::LanguageBlock& block, common::LanguageTargets* targets, std::span<QString> messages,
                const QStringList& lines) {
    Counter counter;
    std::vector<QString> counted(messages.size());
    const int result = common::loadLanguageBlock(block, &counter, counted, lines);
    const bool whole = lines.size() >= block.needs;
    check(result == (whole ? block.needs : -1));
    int messageRows = 0;
    for (const common::LanguageRow& row : block.rows)
        messageRows += row.entry == common::Entry::Message ? 1 : 0;
    check(counter.applied == (whole ? int(block.rows.size()) - messageRows : 0));
    check(common::loadLanguageBlock(block, targets, messages, lines) == result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Environment& env = environment();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = common::languageLines(bytes);

    // Lines hold no break and no NUL (it ends the text); written as a
    // language file they read back alike.
    for (const QString& line : lines)
        check(!line.contains(u'\r') && !line.contains(u'\n') && !line.contains(QChar(0)));
    check(common::languageLines(platform::encodeText(platform::joinLines(lines), platform::TextEncoding::Utf8Bom)) ==
          lines);

    struct Block {
        common::LanguageBlock block;
        common::LanguageTargets* targets;
    };
    const Block blocks[] = {
        {console::form1LanguageBlock(), &env.form->components()},
        {console::editProjectLanguageBlock(), &env.editProject->components()},
        {common::chooseWorkDirLanguageBlock(VistrelProgram::Console), env.workDirTargets},
        {console::enterFoulLanguageBlock(), &env.enterFoul->components()},
    };
    for (const Block& b : blocks)
        checkBlock(b.block, b.targets, env.messages, lines);
    for (const designer::DesignerLanguageForm& form : *env.designerBlocks)
        checkBlock(form.block, form.targets.get(), form.messages, lines);
    if (lines.size() >= 810)
        check(common::captionOf(env.form) == lines[51] && env.messages[25] == lines[25]);
    if (lines.size() >= 874)
        check(env.editProject->StartEventCB->count() == 34 && env.editProject->StartEventCB->currentIndex() == 0);
    if (lines.size() >= 97)
        check(common::captionOf(env.designerForms->Form1.get()) == lines[31]);
    if (lines.size() >= 373)
        check(env.designerForms->LabelEdit->ChangeEventCB->count() == 24 &&
              env.designerForms->LabelEdit->ChangeEventCB->currentIndex() == -1);
    return 0;
}
