#pragma once
// The console forms' blocks of the language file: every line of a block goes
// to the component its row names, by position.

#include <QString>

namespace vistrel::console {

class TForm1;
class TEditProject;
class TEnterFoul;

// Lines 0 to 49 to the message table (50 entries), 50 to 809 to the main
// form. Fewer than 810 lines: -1 and nothing changes; otherwise 810. A file
// that cannot be read raises platform::FileError.
int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName);
// Lines 810 to 873; -1 with fewer than 874 lines, else 874.
int LoadLanguageEditProject(TEditProject* form, QString* messages, const QString& fileName);
// Lines 895 to 913; -1 with fewer than 914 lines, else 914.
int LoadLanguageEnterFoul(TEnterFoul* form, QString* messages, const QString& fileName);

// A dialog's creation: its block of the file named by "Load Language File",
// when that file exists; the problems are shown in plain message boxes.
void LoadEditProjectLanguage(TEditProject* form);
void LoadEnterFoulLanguage(TEnterFoul* form);

} // namespace vistrel::console
