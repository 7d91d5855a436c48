/*
 * Maps the work-directory dialog's 21 language rows onto a program's language file. One row table
 * carries the console's line numbers, and chooseWorkDirLanguageBlock shifts it for the design
 * editor. applyChooseWorkDirBuiltInTexts and loadChooseWorkDirBlock both walk that block through
 * WidgetTargets: the first uses the rows' English texts, the second uses lines read from a file.
 * The loader returns what loadLanguageBlock returns, the block's needs value or -1.
 */
#include "common/choose_work_dir_texts.h"

#include "common/choose_work_dir_form.h"
#include "common/language_file.h"
#include "common/language_loader.h"
#include "common/widget_targets.h"

namespace vistrel::common {

namespace {

using V = Vcl;
using E = Entry;

// One hint text shared by the group box and all four radio buttons.
const char* const kAppHint = "Please choose Application to change Work Directory";

// clang-format off
const LanguageRow kChooseWorkDirRows[] = {
    {874, "ChooseWorkDirForm", V::Form, E::Hint, 0, ""},
    {875, "ChooseWorkDirForm", V::Form, E::Caption, 0, "Choose Work Directory"},
    {876, "WorkDirL", V::Label, E::Caption, 0, "Work directory:"},
    {877, "WorkDirL", V::Label, E::Hint, 0, ""},
    {878, "OkB", V::Button, E::Caption, 0, "Ok"},
    {879, "OkB", V::Button, E::Hint, 0, "Set Work Directory"},
    {880, "ChangeWDAppGB", V::RadioGroup, E::Caption, 0, "Choose Application"},
    {881, "ChangeWDAppGB", V::RadioGroup, E::Hint, 0, kAppHint},
    {882, "ControlRB", V::RadioButton, E::Caption, 0, "Control"},
    {883, "ControlRB", V::RadioButton, E::Hint, 0, kAppHint},
    {884, "DesignerRB", V::RadioButton, E::Caption, 0, "Designer"},
    {885, "DesignerRB", V::RadioButton, E::Hint, 0, kAppHint},
    {886, "ClientRB", V::RadioButton, E::Caption, 0, "Client"},
    {887, "ClientRB", V::RadioButton, E::Hint, 0, kAppHint},
    {888, "AllAppRB", V::RadioButton, E::Caption, 0, "All Applications"},
    {889, "AllAppRB", V::RadioButton, E::Hint, 0, kAppHint},
    {890, "WorkDirE", V::Edit, E::Hint, 0, ""},
    {891, "Search", V::Button, E::Caption, 0, "Search"},
    {892, "Search", V::Button, E::Hint, 0, "Search for Work directory"},
    {893, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {894, "Cancel", V::Button, E::Hint, 0, "Do not set Work Directory"},
};
// clang-format on

constexpr int kConsoleFirst = 874;
// The editor's block starts 290 lines before the console's; against the rows' own numbers this
// becomes a lineShift of 584 - 874 = -290.
constexpr int kDesignerFirst = 584;

} // namespace

LanguageBlock chooseWorkDirLanguageBlock(VistrelProgram program) {
    const int first = program == VistrelProgram::Designer ? kDesignerFirst : kConsoleFirst;
    return {kChooseWorkDirRows, first, first + kChooseWorkDirTextCount, first - kConsoleFirst};
}

void applyChooseWorkDirBuiltInTexts(TChooseWorkDirForm& form) {
    WidgetTargets targets(&form);
    applyBuiltInTexts(chooseWorkDirLanguageBlock(form.Program()), targets);
}

int loadChooseWorkDirBlock(TChooseWorkDirForm* form, const QString& fileName, VistrelProgram program) {
    const LanguageBlock block = chooseWorkDirLanguageBlock(program);
    // The file is read before the dialog is checked, so a read failure throws even when form is
    // null.
    const QStringList lines = readLanguageFile(fileName);
    if (form == nullptr)
        return -1;
    WidgetTargets targets(form);
    // No message table is passed: none of the dialog's rows is a Message row, so no row needs one.
    return loadLanguageBlock(block, &targets, {}, lines);
}

} // namespace vistrel::common
