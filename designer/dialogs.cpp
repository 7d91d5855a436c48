#include "designer/dialogs.h"

namespace vistrel::designer {

TEditorDialog::TEditorDialog(const char* name, const char* caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
}

TNewDesign::TNewDesign(QWidget* parent) : TEditorDialog("NewDesign", "Enter Design Values", parent) {}
TEditScript::TEditScript(QWidget* parent) : TEditorDialog("EditScript", "Edit Script", parent) {}
TImageEdit::TImageEdit(QWidget* parent) : TEditorDialog("ImageEdit", "Image edit", parent) {}
TEditWebsite::TEditWebsite(QWidget* parent) : TEditorDialog("EditWebsite", "Edit Website", parent) {}
TEditShape::TEditShape(QWidget* parent) : TEditorDialog("EditShape", "Edit shape", parent) {}
TEditVideo::TEditVideo(QWidget* parent) : TEditorDialog("EditVideo", "Edit video", parent) {}

} // namespace vistrel::designer
