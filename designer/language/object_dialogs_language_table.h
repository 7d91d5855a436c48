#pragma once
// The blocks of the image, web-page, shape and video dialogs in the editor's
// language file as rows (common/language_layout.h): the dialogs are built
// from them and their loaders walk them. The item rows of the image
// dialog's binding lists and of the shape dialog's lists are those lists:
// an item's place is the number an object stores.

#include "common/language_layout.h"

#include <QStringList>

namespace vistrel::designer {

// Lines 380 to 435 (needs 436), 436 to 468 (469), 469 to 551 (552) and 552
// to 583 (584).
inline constexpr int kImageEditNeeds = 436;
inline constexpr int kEditWebsiteNeeds = 469;
inline constexpr int kEditShapeNeeds = 552;
inline constexpr int kEditVideoNeeds = 584;

common::LanguageBlock imageEditLanguageBlock();
common::LanguageBlock editWebsiteLanguageBlock();
common::LanguageBlock editShapeLanguageBlock();
common::LanguageBlock editVideoLanguageBlock();

// Image bindings: content (2 items) and position (6 items, the label
// dialog's first six positions).
QStringList imageContentItems();
QStringList imagePositionItems();

// Shape lists, in the order of the display language's numbers: brush style
// (8), pen mode (16), pen style (7: the styles 7 and 8 have no item), shape
// kind (6).
QStringList brushStyleItems();
QStringList penModeItems();
QStringList penStyleItems();
QStringList shapeTypeItems();

} // namespace vistrel::designer
