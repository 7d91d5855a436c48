#pragma once
// The console's language loader of the work-directory dialog.

#include <QString>

class TChooseWorkDirForm;

namespace vistrel::console {

// Reads the language file (a read failure raises platform::FileError to the
// caller). With fewer than 895 lines nothing changes and the result is -1;
// otherwise lines 874 to 894 become the dialog's texts and the result is
// 895. The dialog has no message table: messages is not used.
int LoadLanguageChooseWorkDirForm(TChooseWorkDirForm* form, QString* messages, const QString& fileName);

} // namespace vistrel::console
