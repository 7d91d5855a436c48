/*
 * Loads the console forms' blocks of the language file and builds the built-in English texts. Each
 * Language loader hands its block and the form's components (none for a null form) to
 * common::loadLanguageBlock; only the main form's loader also fills a message table. The
 * Load...Language functions take the console's language file path and run one of these loaders
 * through common::loadLanguageReported, which reports the problems. englishLanguageLines joins the
 * four blocks' built-in lines.
 */
#include "console/form1_language.h"

#include "common/choose_work_dir_texts.h"
#include "common/language_loader.h"
#include "common/qestring.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"

#include <array>

namespace vistrel::console {

namespace {

template <typename Form> int loadDialogBlock(Form* form, const LanguageBlock& block, const QString& fileName) {
    return common::loadLanguageBlock(block, form != nullptr ? &form->components() : nullptr, {}, fileName);
}

template <typename Form> void loadDialogLanguage(Form* form, int (*loader)(Form*, QString*, const QString&)) {
    common::loadLanguageReported(
        common::languageFilePath(VistrelProgram::Console),
        [&](const QString& path) { return loader(form, nullptr, path); }, &common::dialogLanguageReports);
}

} // namespace

int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName) {
    // With no table given, the message lines are read into this local array and dropped, so the
    // loader always gets kForm1MessageLines slots.
    std::array<QString, kForm1MessageLines> unused;
    const std::span<QString> table = messages != nullptr ? std::span<QString>(messages, kForm1MessageLines)
                                                         : std::span<QString>(unused);
    return common::loadLanguageBlock(form1LanguageBlock(), form != nullptr ? &form->components() : nullptr, table,
                                     fileName);
}

int LoadLanguageEditProject(TEditProject* form, QString* /*messages*/, const QString& fileName) {
    return loadDialogBlock(form, editProjectLanguageBlock(), fileName);
}

int LoadLanguageEnterFoul(TEnterFoul* form, QString* /*messages*/, const QString& fileName) {
    return loadDialogBlock(form, enterFoulLanguageBlock(), fileName);
}

common::LanguageLoadOutcome LoadForm1Language(TForm1* form, QString* messages) {
    return common::loadLanguageReported(
        common::languageFilePath(VistrelProgram::Console),
        [&](const QString& path) { return LoadLanguageForm1(form, messages, path); },
        [&] { return common::LanguageReports{messages[25], messages[22], messages[21], messages[22]}; });
}

void LoadEditProjectLanguage(TEditProject* form) {
    loadDialogLanguage(form, &LoadLanguageEditProject);
}

void LoadEnterFoulLanguage(TEnterFoul* form) {
    loadDialogLanguage(form, &LoadLanguageEnterFoul);
}

QString Form1TitleWithVersion(const TForm1& form) {
    return QeString::AppendVersion(common::captionOf(&form));
}

QStringList builtInMessages() {
    return common::builtInMessageTexts(form1LanguageBlock());
}

QStringList englishLanguageLines() {
    QStringList lines;
    // The blocks are listed in file order, matching the line ranges the loaders read.
    for (const LanguageBlock& block : {form1LanguageBlock(), editProjectLanguageBlock(),
                                       common::chooseWorkDirLanguageBlock(VistrelProgram::Console),
                                       enterFoulLanguageBlock()})
        lines << common::builtInLanguageLines(block);
    return lines;
}

} // namespace vistrel::console
