// The designer's loader of the work-directory dialog's language block.

#include "designer/language/load_language_choose_work_dir_form.h"

#include "tests/support/work_dir_loader_cases.h"

namespace vistrel::test {

INSTANTIATE_TEST_SUITE_P(Designer, LoadLanguageChooseWorkDirFormTest,
                         ::testing::Values(WorkDirLoader{&designer::LoadLanguageChooseWorkDirForm, 584, 605}));

} // namespace vistrel::test
