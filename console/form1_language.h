#pragma once
// The console forms' blocks of the language file and how each form's
// creation loads and reports them. The loaders are the one block loader of
// common/ on the forms' language rows.

#include "common/language_report.h"

#include <QString>
#include <QStringList>

namespace vistrel::console {

class TForm1;
class TEditProject;
class TEnterFoul;

// Lines 0 to 49 to the message table (the 50 texts at messages; none when
// null), 50 to 809 to the main form. Fewer than 810 lines: -1 and nothing
// changes; otherwise 810. A file that cannot be read raises
// platform::FileError; nothing is caught.
int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName);
// Lines 810 to 873; -1 with fewer than 874 lines, else 874.
int LoadLanguageEditProject(TEditProject* form, QString* messages, const QString& fileName);
// Lines 895 to 913; -1 with fewer than 914 lines, else 914.
int LoadLanguageEnterFoul(TEnterFoul* form, QString* messages, const QString& fileName);

// The main form's creation: its block of the file that "Load Language File"
// names, into the form and its 50 messages (which hold the built-in texts
// before). A result below 0 shows messages[25], an exception messages[22]
// (plain message boxes, with the texts the table holds then); a path that
// names no file ShowMessageBox(messages[21], messages[22], 0); an empty path
// nothing.
common::LanguageLoadOutcome LoadForm1Language(TForm1* form, QString* messages);

// A dialog's creation: its block of the file named by "Load Language File",
// when that file exists; the problems are shown in plain message boxes with
// the fixed English texts, a missing file is not reported.
void LoadEditProjectLanguage(TEditProject* form);
void LoadEnterFoulLanguage(TEnterFoul* form);

// The main form's window title: its caption as the language file (or the
// built-in text) gave it, followed by " V" and the program's version. The
// version is added to that caption, not to the title shown, so a creation
// that runs again adds it once.
QString Form1TitleWithVersion(const TForm1& form);

// The 50 built-in texts of the message table.
QStringList builtInMessages();

// The complete English language file of the console (914 lines): the four
// blocks' built-in texts in file order.
QStringList englishLanguageLines();

} // namespace vistrel::console
