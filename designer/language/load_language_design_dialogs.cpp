#include "designer/language/load_language_design_dialogs.h"

#include "common/language_file.h"
#include "common/language_loader.h"
#include "common/widget_targets.h"

namespace vistrel::designer {

namespace {

using common::LanguageRow;
using V = common::Vcl;
using E = common::Entry;

// clang-format off
const LanguageRow kNewDesignRows[] = {
    {97, "NewDesign", V::Form, E::Hint, 0, ""},
    {98, "NewDesign", V::Form, E::Caption, 0, "Enter Design Values"},
    {99, "XLabel1", V::Label, E::Caption, 0, "X Position:"},
    {100, "XLabel1", V::Label, E::Hint, 0, ""},
    {101, "YLabel1", V::Label, E::Caption, 0, "Y Position:"},
    {102, "YLabel1", V::Label, E::Hint, 0, ""},
    {103, "WidthL", V::Label, E::Caption, 0, "Width:"},
    {104, "WidthL", V::Label, E::Hint, 0, ""},
    {105, "HeightL", V::Label, E::Caption, 0, "Height"},
    {106, "HeightL", V::Label, E::Hint, 0, ""},
    {107, "BackgroundL", V::Label, E::Caption, 0, "Background Color:"},
    {108, "BackgroundL", V::Label, E::Hint, 0, ""},
    {109, "TrColorL", V::Label, E::Caption, 0, "Transparency Color:"},
    {110, "TrColorL", V::Label, E::Hint, 0, ""},
    {111, "Ok", V::Button, E::Caption, 0, "Ok"},
    {112, "Ok", V::Button, E::Hint, 0, ""},
    {113, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {114, "Cancel", V::Button, E::Hint, 0, ""},
    {115, "ClientX", V::Edit, E::Text, 0, "0"},
    {116, "ClientX", V::Edit, E::Hint, 0, "X position of Client"},
    {117, "ClientXUD", V::UpDown, E::Hint, 0, ""},
    {118, "ClientY", V::Edit, E::Text, 0, "0"},
    {119, "ClientY", V::Edit, E::Hint, 0, ""},
    {120, "ClientYUD", V::UpDown, E::Hint, 0, ""},
    {121, "ClientWidth", V::Edit, E::Text, 0, "0"},
    {122, "ClientWidth", V::Edit, E::Hint, 0, ""},
    {123, "ClientWidthUD", V::UpDown, E::Hint, 0, ""},
    {124, "ClientHeight", V::Edit, E::Text, 0, "0"},
    {125, "ClientHeight", V::Edit, E::Hint, 0, ""},
    {126, "ClientHeightUD", V::UpDown, E::Hint, 0, ""},
    {127, "BGColor", V::Panel, E::Caption, 0, ""},
    {128, "BGColor", V::Panel, E::Hint, 0, "Click to change Background color"},
    {129, "TrColor", V::Panel, E::Caption, 0, ""},
    {130, "TrColor", V::Panel, E::Hint, 0, "Click to change Transparency Color"},
    {131, "Transparency", V::CheckBox, E::Caption, 0, "Transparency"},
    {132, "Transparency", V::CheckBox, E::Hint, 0, ""},
    {133, "SaveClientInfoCB", V::CheckBox, E::Caption, 0, "Save client info"},
    {134, "SaveClientInfoCB", V::CheckBox, E::Hint, 0, ""},
    {135, "ClearClientCB", V::CheckBox, E::Caption, 0, "Clear Client"},
    {136, "ClearClientCB", V::CheckBox, E::Hint, 0, "Clear Client at Startup"},
    {137, "RecalcObjectsCB", V::CheckBox, E::Caption, 0, "Recalc Object Nr. at Save"},
    {138, "RecalcObjectsCB", V::CheckBox, E::Hint, 0, ""},
    {139, "SaveAsUnicodeCB", V::CheckBox, E::Caption, 0, "Save Design as Unicode"},
    {140, "SaveAsUnicodeCB", V::CheckBox, E::Hint, 0, "Unicode needs more space but has Multilanguage support"},
};

// Starts at 373, the line the label dialog's block needs, so the two blocks meet without a gap.
// The Memo gets only a hint row: the script text it shows has no line in the language file.
const LanguageRow kEditScriptRows[] = {
    {373, "EditScript", V::Form, E::Hint, 0, ""},
    {374, "EditScript", V::Form, E::Caption, 0, "Edit Script"},
    {375, "Script", V::Memo, E::Hint, 0, ""},
    {376, "Ok", V::Button, E::Caption, 0, "Ok"},
    {377, "Ok", V::Button, E::Hint, 0, ""},
    {378, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {379, "Cancel", V::Button, E::Hint, 0, ""},
};
// clang-format on

int loadBlock(const common::LanguageBlock& block, QWidget* form, const QString& fileName) {
    // The file is read before the null check, so a null form still reads it and a read failure
    // raises even where the result would be -1.
    const QStringList lines = common::readLanguageFile(fileName);
    if (form == nullptr)
        return -1;
    common::WidgetTargets targets(form);
    // The empty argument stands for the message table these dialogs lack. With a 300-line file,
    // for example, the script editor's block (needs 380) leaves the dialog as it is and the result
    // is -1.
    return common::loadLanguageBlock(block, &targets, {}, lines);
}

} // namespace

common::LanguageBlock newDesignLanguageBlock() {
    // The two numbers must match the table: the first row's line, 97, and the last row's line plus
    // one, 140 + 1 = 141.
    return {kNewDesignRows, 97, 141};
}

common::LanguageBlock editScriptLanguageBlock() {
    // 379 + 1 = 380, which is also the first line of the image dialog's block in the object
    // dialogs' table.
    return {kEditScriptRows, 373, 380};
}

int LoadLanguageNewDesign(QWidget* form, QString* /*messages*/, const QString& fileName) {
    // The two loaders differ only in the block they pass. Because the messages pointer is ignored,
    // callers may pass nullptr, as TNewDesign::FormCreate does.
    return loadBlock(newDesignLanguageBlock(), form, fileName);
}

int LoadLanguageEditScript(QWidget* form, QString* /*messages*/, const QString& fileName) {
    return loadBlock(editScriptLanguageBlock(), form, fileName);
}

void applyDesignDialogBuiltInTexts(QWidget* form, const common::LanguageBlock& block) {
    common::WidgetTargets targets(form);
    common::applyBuiltInTexts(block, targets);
}

} // namespace vistrel::designer
