#pragma once
// The editor's translatable forms in the order of their blocks in the
// language file, each with the targets its block reaches: what writes a
// language file from the running editor and what checks one against it.

#include "common/language_loader.h"

#include <QStringList>
#include <memory>
#include <span>
#include <vector>

namespace vistrel::designer {

struct DesignerForms;

struct DesignerLanguageForm {
    QString formName;
    common::LanguageBlock block;
    std::unique_ptr<common::LanguageTargets> targets;
    // The main form's message table; empty for a dialog.
    std::span<QString> messages;
};

// One entry per block, in file order; a form not yet created is left out.
std::vector<DesignerLanguageForm> designerLanguageForms(const DesignerForms& forms);

// What the forms show now, as the lines of a language file that would leave
// them as they are: every block at its own lines, the lines of a form not
// listed empty.
QStringList designerLanguageLines(const DesignerForms& forms);

// The editor's English language file: the built-in lines of every block of
// designerLanguageForms at its own lines, as designerLanguageLines places them.
QStringList designerEnglishLanguageLines(const DesignerForms& forms);

} // namespace vistrel::designer
