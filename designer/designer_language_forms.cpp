/*
 * Collects the editor's translatable forms, each with its block of the language file, the targets
 * that block writes to and, for the main form only, its message table. The list is sorted by each
 * block's first line. Two writers use it through placedLines: one builds each block from what the
 * forms show now, the other from the block's built-in texts. Both pad with empty lines so that
 * each block starts at its own firstLine. The list is rebuilt on every call, so a form created
 * later shows up in the next call.
 */
#include "designer/designer_language_forms.h"

#include "common/choose_work_dir_form.h"
#include "common/choose_work_dir_texts.h"
#include "common/qetools_constants.h"
#include "common/widget_targets.h"
#include "designer/designer_forms.h"
#include "designer/edit_script_dialog.h"
#include "designer/form1.h"
#include "designer/form1_language.h"
#include "designer/label_edit_dialog.h"
#include "designer/language/form1_language_table.h"
#include "designer/language/label_edit_language_table.h"
#include "designer/language/load_language_design_dialogs.h"
#include "designer/language/object_dialogs_language_table.h"
#include "designer/new_design_dialog.h"
#include "designer/object_dialogs.h"

#include <algorithm>

namespace vistrel::designer {

std::vector<DesignerLanguageForm> designerLanguageForms(const DesignerForms& forms) {
    std::vector<DesignerLanguageForm> list;
    // A form that does not exist yet is skipped rather than stored as null, so every entry holds a
    // live widget; messages defaults to an empty span for the dialogs.
    const auto add = [&list](QWidget* form, common::LanguageBlock block,
                             std::unique_ptr<common::LanguageTargets> targets, std::span<QString> messages = {}) {
        if (form != nullptr)
            list.push_back({form->objectName(), block, std::move(targets), messages});
    };
    TForm1* main = forms.Form1.get();
    // The main form is checked here too, because its targets and message table are read from it
    // before add sees it.
    if (main != nullptr)
        add(main, form1LanguageBlock(), form1LanguageTargets(main), main->Messages);
    add(forms.NewDesign, newDesignLanguageBlock(), std::make_unique<common::WidgetTargets>(forms.NewDesign));
    add(forms.LabelEdit, labelEditLanguageBlock(), labelEditLanguageTargets(forms.LabelEdit));
    add(forms.EditScript, editScriptLanguageBlock(), std::make_unique<common::WidgetTargets>(forms.EditScript));
    add(forms.ImageEdit, imageEditLanguageBlock(), imageEditLanguageTargets(forms.ImageEdit));
    add(forms.EditWebsite, editWebsiteLanguageBlock(), editWebsiteLanguageTargets(forms.EditWebsite));
    add(forms.EditShape, editShapeLanguageBlock(), editShapeLanguageTargets(forms.EditShape));
    add(forms.EditVideo, editVideoLanguageBlock(), editVideoLanguageTargets(forms.EditVideo));
    add(forms.ChooseWorkDirForm, common::chooseWorkDirLanguageBlock(VistrelProgram::Designer),
        std::make_unique<common::WidgetTargets>(forms.ChooseWorkDirForm));
    // The sort is stable, so two blocks with the same firstLine keep the order they were added in;
    // placedLines needs firstLine to ascend.
    std::stable_sort(list.begin(), list.end(), [](const DesignerLanguageForm& a, const DesignerLanguageForm& b) {
        return a.block.firstLine < b.block.firstLine;
    });
    return list;
}

namespace {

// Each form's block at its own first line: lines of a block the list does
// not hold (yet) stay empty, so that every block is where a file has it.
template <typename BlockLines> QStringList placedLines(const DesignerForms& forms, const BlockLines& blockLines) {
    QStringList lines;
    for (const DesignerLanguageForm& form : designerLanguageForms(forms)) {
        // Pads up to the block's first line: with 40 lines already held and firstLine 45, five
        // empty lines go in first. A block whose firstLine is below the current size gets no
        // padding and follows the previous block directly.
        while (lines.size() < form.block.firstLine)
            lines << QString();
        lines << blockLines(form);
    }
    return lines;
}

} // namespace

QStringList designerLanguageLines(const DesignerForms& forms) {
    return placedLines(forms, [](const DesignerLanguageForm& form) {
        // The current texts are read through the form's targets, plus the message table, which
        // only the main form has.
        return common::currentLanguageLines(form.block, *form.targets, form.messages);
    });
}

QStringList designerEnglishLanguageLines(const DesignerForms& forms) {
    return placedLines(forms, [](const DesignerLanguageForm& form) { return common::builtInLanguageLines(form.block); });
}

} // namespace vistrel::designer
