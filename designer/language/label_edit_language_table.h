#pragma once
// The label dialog's block of the editor's language file as rows
// (common/language_layout.h): the dialog is built from them and its loader
// walks them. The binding lists ChangeEventCB, ContentCB and PositionCB are
// item rows here, in the order of their numbers.

#include "common/language_layout.h"

#include <QStringList>

namespace vistrel::designer {

inline constexpr int kLabelEditFirstLine = 141;
// Lines a language file must hold for the label dialog's block to load.
inline constexpr int kLabelEditNeeds = 373;

common::LanguageBlock labelEditLanguageBlock();

// The built-in items of one of the dialog's lists, in item order (empty for
// a component without item rows).
QStringList labelEditListItems(const char* component);

} // namespace vistrel::designer
