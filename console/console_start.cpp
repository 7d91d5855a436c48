/*
 * Creates the console's forms in order: the main form's creation handler first, then, unless that
 * refused the start, the three dialogs with form1 as their parent.
 */
#include "console/console_start.h"

#include "common/choose_work_dir_form.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "console/language/load_language_choose_work_dir_form.h"

namespace vistrel::console {

void createConsoleForms(TForm1& form1) {
    form1.FormCreate(&form1);
    if (form1.startupRefused())
        return;
    form1.EditProject = new TEditProject(&form1);
    form1.ChooseWorkDirForm = new TChooseWorkDirForm(VistrelProgram::Console, &LoadLanguageChooseWorkDirForm, &form1);
    form1.EnterFoul = new TEnterFoul(&form1);
}

} // namespace vistrel::console
