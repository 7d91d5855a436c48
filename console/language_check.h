#pragma once
// Consistency of a form's language rows, for the form's self-test and for
// the language loader: the line rows cover the block's lines once each and in
// order, and every component a row names exists on the built form as the
// class the row gives.

#include "console/form_components.h"
#include "console/language_table.h"

#include <QStringList>

namespace vistrel::console {

// firstRowLine: the line of the first row (the main form's rows begin after
// its message lines). Empty when the rows are sound.
QStringList languageRowProblems(const LanguageBlock& block, int firstRowLine);

// Empty when every row's component exists in components with its class.
QStringList missingComponents(const LanguageBlock& block, const FormComponents& components);

} // namespace vistrel::console
