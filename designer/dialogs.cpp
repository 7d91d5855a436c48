#include "designer/dialogs.h"

namespace vistrel::designer {

TEditorDialog::TEditorDialog(const char* name, const char* caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
}

TNewDesign::TNewDesign(QWidget* parent) : TEditorDialog("NewDesign", "Enter Design Values", parent) {}
TLabelEdit::TLabelEdit(QWidget* parent) : TEditorDialog("LabelEdit", "Edit label", parent) {}
TEditScript::TEditScript(QWidget* parent) : TEditorDialog("EditScript", "Edit Script", parent) {}

} // namespace vistrel::designer
