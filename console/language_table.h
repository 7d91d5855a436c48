#pragma once
// The console's blocks of the language file as data (common/language_layout.h
// describes the rows). The main form's block, lines 0 to 809, begins with the
// 50 lines of its message table; the project editor's is 810 to 873, the
// work-directory dialog's 874 to 894 (common/'s, shared with the editor) and
// the foul entry dialog's 895 to 913.

#include "common/language_layout.h"

namespace vistrel::console {

using common::Entry;
using common::entryName;
using common::LanguageBlock;
using common::LanguageRow;
using common::takesLine;
using common::Vcl;
using common::vclClassName;

LanguageBlock form1LanguageBlock();
LanguageBlock editProjectLanguageBlock();
LanguageBlock enterFoulLanguageBlock();

inline constexpr int kForm1MessageLines = 50;
// Lines of a complete console language file.
inline constexpr int kConsoleLanguageLines = 914;

} // namespace vistrel::console
