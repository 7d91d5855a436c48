#pragma once
// The design editor's language loader of the work-directory dialog.

#include <QString>

class TChooseWorkDirForm;

namespace vistrel::designer {

// Reads the language file (a read failure raises platform::FileError to the
// caller). With fewer than 605 lines nothing changes and the result is -1;
// otherwise lines 584 to 604 become the dialog's texts and the result is
// 605. The dialog has no message table: messages is not used.
int LoadLanguageChooseWorkDirForm(TChooseWorkDirForm* form, QString* messages, const QString& fileName);

} // namespace vistrel::designer
