#pragma once
// The main form's block of the editor's language file.

#include <QString>

namespace vistrel::designer {

class TForm1;

// Lines the main form's block needs.
constexpr int Form1LanguageLines = 97;

// Reads the language file (a read failure raises platform::FileError). With
// fewer than 97 lines nothing changes and the result is -1; otherwise lines 0
// to 29 become the message table's texts and the result is 97. The form's
// own rows (caption, menu texts and hints) are filled by the form's language
// lines once they are there.
int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName);

} // namespace vistrel::designer
