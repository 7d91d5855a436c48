#pragma once
// Consistency of a form's language rows: the line rows cover the block's
// lines once each and in order (common/language_layout.h).

#include "console/language_table.h"

namespace vistrel::console {

using common::languageRowProblems;

} // namespace vistrel::console
