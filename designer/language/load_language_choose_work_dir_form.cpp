#include "designer/language/load_language_choose_work_dir_form.h"

#include "common/choose_work_dir_texts.h"

namespace vistrel::designer {

// Lines 584 to 604 of the language file.
int LoadLanguageChooseWorkDirForm(TChooseWorkDirForm* form, QString* /*messages*/, const QString& fileName) {
    return common::loadChooseWorkDirBlock(form, fileName, VistrelProgram::Designer);
}

} // namespace vistrel::designer
