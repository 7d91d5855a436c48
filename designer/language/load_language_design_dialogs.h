#pragma once
// The design editor's language loaders of the design-values dialog
// (TNewDesign) and the script editor (TEditScript), and their blocks, whose
// rows also give the dialogs their built-in texts.

#include "common/language_layout.h"

#include <QString>

class QWidget;

namespace vistrel::designer {

// Lines 97 to 140 (needs 141) and 373 to 379 (needs 380).
common::LanguageBlock newDesignLanguageBlock();
common::LanguageBlock editScriptLanguageBlock();

// Read the language file (a read failure raises platform::FileError to the
// caller). With fewer lines than the block needs nothing changes and the
// result is -1; otherwise the block's lines become the dialog's texts and
// the result is the lines needed. The dialogs have no message table:
// messages is not used.
int LoadLanguageNewDesign(QWidget* form, QString* messages, const QString& fileName);
int LoadLanguageEditScript(QWidget* form, QString* messages, const QString& fileName);

// The dialog's texts before any language file.
void applyDesignDialogBuiltInTexts(QWidget* form, const common::LanguageBlock& block);

} // namespace vistrel::designer
