#include "console/language/load_language_choose_work_dir_form.h"

#include "common/choose_work_dir_texts.h"

namespace vistrel::console {

// Lines 874 to 894 of the language file.
int LoadLanguageChooseWorkDirForm(TChooseWorkDirForm* form, QString* /*messages*/, const QString& fileName) {
    return common::loadChooseWorkDirBlock(form, fileName, VistrelProgram::Console);
}

} // namespace vistrel::console
