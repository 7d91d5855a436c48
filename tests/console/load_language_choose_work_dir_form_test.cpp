// The console's loader of the work-directory dialog's language block.

#include "console/language/load_language_choose_work_dir_form.h"

#include "tests/support/work_dir_loader_cases.h"

namespace vistrel::test {

INSTANTIATE_TEST_SUITE_P(Console, LoadLanguageChooseWorkDirFormTest,
                         ::testing::Values(WorkDirLoader{&console::LoadLanguageChooseWorkDirForm, 874, 895}));

} // namespace vistrel::test
