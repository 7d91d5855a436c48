#pragma once
// The console's four translatable forms created as the program creates them
// (main form, project editor, work-directory dialog, foul entry dialog), each
// loading its block of the language file that "Load Language File" names, and
// what a language file would have to hold to show what the forms show now.

#include "common/choose_work_dir_form.h"
#include "common/choose_work_dir_texts.h"
#include "common/language_file.h"
#include "common/language_loader.h"
#include "common/language_report.h"
#include "common/qetools_constants.h"
#include "common/widget_targets.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "console/form1_language.h"
#include "console/language/load_language_choose_work_dir_form.h"
#include "tests/support/language_file.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QLineEdit>
#include <array>
#include <memory>

namespace vistrel::test {

inline void setConsoleLanguageFile(const QString& path) {
    TRegTools reg;
    reg.WriteString(QString::fromLatin1(ConsoleFilesKey), QString::fromLatin1(LanguageValueName), path);
}

inline QString languagePath(const QString& name) {
    return testRoot() + u'/' + name;
}

inline QString writeLanguage(const QString& name, const QStringList& lines) {
    const QString path = languagePath(name);
    common::writeLanguageFile(path, lines);
    return path;
}

inline QString writeLanguageBytes(const QString& name, const QByteArray& bytes) {
    const QString path = languagePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The console's translatable forms. The main form's creation step that
// loads the language file runs on construction; the dialogs load theirs in
// their own creation handlers.
struct ConsoleForms {
    ConsoleForms() {
        const QStringList builtIn = console::builtInMessages();
        for (int k = 0; k < console::kForm1MessageLines; ++k)
            messages[k] = builtIn[k];
        form = std::make_unique<console::TForm1>();
        outcome = console::LoadForm1Language(form.get(), messages.data());
        editProject = new console::TEditProject(form.get());
        chooseWorkDir =
            new TChooseWorkDirForm(VistrelProgram::Console, &console::LoadLanguageChooseWorkDirForm, form.get());
        enterFoul = new console::TEnterFoul(form.get());
    }

    // What the forms show, as the lines of a 914-line language file.
    QStringList lines() const {
        QStringList all = common::currentLanguageLines(console::form1LanguageBlock(), form->components(), messages);
        all << common::currentLanguageLines(console::editProjectLanguageBlock(), editProject->components(), {});
        common::WidgetTargets workDir(chooseWorkDir);
        all << common::currentLanguageLines(common::chooseWorkDirLanguageBlock(VistrelProgram::Console), workDir, {});
        all << common::currentLanguageLines(console::enterFoulLanguageBlock(), enterFoul->components(), {});
        return all;
    }

    std::array<QString, console::kForm1MessageLines> messages;
    std::unique_ptr<console::TForm1> form;
    common::LanguageLoadOutcome outcome;
    console::TEditProject* editProject;
    TChooseWorkDirForm* chooseWorkDir;
    console::TEnterFoul* enterFoul;
};

// The blocks of a console file in file order.
inline std::vector<common::LanguageBlock> consoleBlocks() {
    return {console::form1LanguageBlock(), console::editProjectLanguageBlock(),
            common::chooseWorkDirLanguageBlock(VistrelProgram::Console), console::enterFoulLanguageBlock()};
}

// What the forms show after loading a file of these lines into fresh forms:
// a block that the file completes shows its lines, any other block its
// built-in texts. A line shows as its control shows it: a combo box's text
// is its first item after the selection is set to it, the masked edit shows
// the line through its mask, an edit holds at most its maximum length.
inline QStringList expectedLines(const QStringList& file, const console::TForm1& form) {
    const QStringList english = console::englishLanguageLines();
    QStringList expected;
    for (const common::LanguageBlock& block : consoleBlocks()) {
        const bool loaded = file.size() >= block.needs;
        const QStringList& source = loaded ? file : english;
        for (const common::LanguageRow& row : block.rows) {
            if (!common::takesLine(row.entry))
                continue;
            const int line = block.fileLine(row);
            QString text = source[line];
            if (row.entry == common::Entry::Text && row.vcl == common::Vcl::ComboBox) {
                text = source[QLatin1String(row.component) == QLatin1String("StartEventCB") ? 819 : 862];
            } else if (row.entry == common::Entry::Text && row.vcl == common::Vcl::MaskEdit) {
                QLineEdit masked;
                masked.setInputMask(form.NetworkE->inputMask());
                masked.setText(text);
                text = masked.text();
            } else if (row.entry == common::Entry::Text) {
                text.truncate(form.MasterText1E->maxLength());
            }
            expected << text;
        }
    }
    return expected;
}

} // namespace vistrel::test
