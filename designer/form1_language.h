#pragma once
// The main form's block of the editor's language file.

#include "common/language_loader.h"

#include <QString>
#include <memory>

namespace vistrel::designer {

class TForm1;

// Lines the main form's block needs.
constexpr int Form1LanguageLines = 97;

// Reads the language file (a read failure raises platform::FileError). With
// fewer than 97 lines (or no form) nothing changes and the result is -1;
// otherwise lines 0 to 29 become the 30 texts at messages (none when null),
// lines 30 to 96 the form's hint and caption, the corner marks' hints, the
// file dialogs' filters and the main menu's captions and hints, and the
// result is 97. No command or change handler runs and nothing is stored.
int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName);

// The form's components as its block reaches them.
std::unique_ptr<common::LanguageTargets> form1LanguageTargets(TForm1* form);

// The form's texts of its block before any language file.
void applyForm1BuiltInTexts(TForm1* form);

// The 30 built-in texts of the message table.
QStringList form1BuiltInMessages();

} // namespace vistrel::designer
