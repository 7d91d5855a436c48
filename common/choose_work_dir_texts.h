#pragma once
// The order in which a language file's block fills the work-directory
// dialog's texts; the console's and the editor's loaders share it.

#include <QString>
#include <QStringList>

class TChooseWorkDirForm;

namespace vistrel::common {

// Number of lines in the dialog's block.
inline constexpr qsizetype kChooseWorkDirTextCount = 21;

// Assigns lines[first] to lines[first + 20]: the dialog's hint and caption;
// caption then hint of WorkDirL, OkB, ChangeWDAppGB, ControlRB, DesignerRB,
// ClientRB and AllAppRB; the hint of WorkDirE; caption then hint of Search
// and Cancel. Returns false and changes nothing when the block is not there.
bool setChooseWorkDirTexts(TChooseWorkDirForm& form, const QStringList& lines, qsizetype first);

// A program's language loader for the dialog: reads fileName (a read failure
// throws to the caller); with fewer than needed lines, or no dialog, changes
// nothing and returns -1; otherwise assigns the block at first and returns needed.
int loadChooseWorkDirBlock(TChooseWorkDirForm* form, const QString& fileName, qsizetype first, int needed);

} // namespace vistrel::common
