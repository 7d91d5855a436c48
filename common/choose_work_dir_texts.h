#pragma once
// The work-directory dialog's block of a language file. The console's file
// holds it at lines 874 to 894, the design editor's at 584 to 604: the same
// 21 lines in the same order, so one set of rows serves both.

#include "common/language_layout.h"
#include "common/qetools_constants.h"

#include <QString>

class TChooseWorkDirForm;

namespace vistrel::common {

// Number of lines in the dialog's block.
inline constexpr int kChooseWorkDirTextCount = 21;

// The dialog's hint and caption; caption then hint of WorkDirL, OkB,
// ChangeWDAppGB, ControlRB, DesignerRB, ClientRB and AllAppRB; the hint of
// WorkDirE; caption then hint of Search and Cancel. The rows carry the
// console's lines; the editor's block is the same rows 290 lines earlier.
// The display client has no language file: it is given the console's block,
// which only serves for the built-in texts.
LanguageBlock chooseWorkDirLanguageBlock(VistrelProgram program);

// The built-in texts of the rows, on a dialog that has its components.
void applyChooseWorkDirBuiltInTexts(TChooseWorkDirForm& form);

// A program's language loader for the dialog: reads fileName (a read failure
// throws platform::FileError to the caller); with fewer lines than the
// program's block needs, or no dialog, changes nothing and returns -1;
// otherwise assigns the block and returns its needs value.
int loadChooseWorkDirBlock(TChooseWorkDirForm* form, const QString& fileName, VistrelProgram program);

} // namespace vistrel::common
