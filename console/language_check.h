#pragma once
// Consistency of a form's language rows, for the form's self-test and for
// the language loader: the line rows cover the block's lines once each and in
// order (common/language_layout.h), and every component a row names exists
// on the built form as the class the row gives.

#include "console/form_components.h"
#include "console/language_table.h"

#include <QStringList>

namespace vistrel::console {

using common::languageRowProblems;

// Empty when every row's component exists in components with its class. The
// message table is the main form's, not a component: its rows are skipped.
QStringList missingComponents(const LanguageBlock& block, const FormComponents& components);

} // namespace vistrel::console
