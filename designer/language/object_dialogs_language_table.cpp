// The object dialogs' blocks of the language file with the built-in English
// texts. Line numbers are written out: a row that moved shows here. The
// order is the file's, also where it is irregular (the up-downs of top and
// left before the left edit; Cancel before OK in the shape dialog).
#include "designer/language/object_dialogs_language_table.h"

namespace vistrel::designer {

namespace {

using V = common::Vcl;
using E = common::Entry;

// clang-format off
const common::LanguageRow kImageEditRows[] = {
    {380, "ImageEdit", V::Form, E::Hint, 0, ""},
    {381, "ImageEdit", V::Form, E::Caption, 0, "Image edit"},
    {382, "Image1", V::Image, E::Hint, 0, ""},
    {383, "TopL", V::Label, E::Caption, 0, "Top:"},
    {384, "TopL", V::Label, E::Hint, 0, "Pixels from top"},
    {385, "LeftL", V::Label, E::Caption, 0, "Left:"},
    {386, "LeftL", V::Label, E::Hint, 0, "Pixels from left"},
    {387, "HeightL", V::Label, E::Caption, 0, "Height:"},
    {388, "HeightL", V::Label, E::Hint, 0, "Height in pixels"},
    {389, "WidthL", V::Label, E::Caption, 0, "Width:"},
    {390, "WidthL", V::Label, E::Hint, 0, "Width in pixels"},
    {391, "ReloadL", V::Label, E::Caption, 0, "Reload time: [ms]"},
    {392, "ReloadL", V::Label, E::Hint, 0, "Reload time in milliseconds, 0 for no reload"},
    {393, "ContentL", V::Label, E::Caption, 0, "Content:"},
    {394, "ContentL", V::Label, E::Hint, 0, "Choose Content of this Image"},
    {395, "PositionL", V::Label, E::Caption, 0, "Position:"},
    {396, "PositionL", V::Label, E::Hint, 0, "Type of Content"},
    {397, "NumberL", V::Label, E::Caption, 0, "Number:"},
    {398, "NumberL", V::Label, E::Hint, 0, "Enter Number according to Content and Position"},
    {399, "Ok", V::Button, E::Caption, 0, "Ok"},
    {400, "Ok", V::Button, E::Hint, 0, ""},
    {401, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {402, "Cancel", V::Button, E::Hint, 0, ""},
    {403, "LoadImage", V::Button, E::Caption, 0, "Load image"},
    {404, "LoadImage", V::Button, E::Hint, 0, ""},
    {405, "StretchCB", V::CheckBox, E::Caption, 0, "Stretch"},
    {406, "StretchCB", V::CheckBox, E::Hint, 0, "Image scalable?"},
    {407, "TransparentCB", V::CheckBox, E::Caption, 0, "Transparent"},
    {408, "TransparentCB", V::CheckBox, E::Hint, 0, "Should the image be transparent?"},
    {409, "TopE", V::Edit, E::Text, 0, "0"},
    {410, "TopE", V::Edit, E::Hint, 0, "Pixels from top"},
    {411, "TopUD", V::UpDown, E::Hint, 0, "Pixels from top"},
    {412, "LeftUD", V::UpDown, E::Hint, 0, "Pixels from left"},
    {413, "LeftE", V::Edit, E::Text, 0, "0"},
    {414, "LeftE", V::Edit, E::Hint, 0, "Pixels from left"},
    {415, "HeightE", V::Edit, E::Text, 0, "0"},
    {416, "HeightE", V::Edit, E::Hint, 0, "Height in pixels"},
    {417, "HeightUD", V::UpDown, E::Hint, 0, "Height in pixels"},
    {418, "WidthUD", V::UpDown, E::Hint, 0, "Width in pixels"},
    {419, "WidthE", V::Edit, E::Text, 0, "0"},
    {420, "WidthE", V::Edit, E::Hint, 0, "Width in Pixels"},
    {421, "ReloadE", V::Edit, E::Text, 0, "0"},
    {422, "ReloadE", V::Edit, E::Hint, 0, "Reload time in milliseconds, 0 for no reload"},
    {423, "ReloadUD", V::UpDown, E::Hint, 0, "Reload time in milliseconds, 0 for no reload"},
    {-1, "ContentCB", V::ComboBox, E::ListClear, 0, nullptr},
    {424, "ContentCB", V::ComboBox, E::Item, 0, "Static content"},
    {425, "ContentCB", V::ComboBox, E::Item, 1, "Nation"},
    {426, "ContentCB", V::ComboBox, E::Hint, 0, "Choose Content of this Image"},
    {-1, "ContentCB", V::ComboBox, E::SelectionReset, -1, nullptr},
    {-1, "PositionCB", V::ComboBox, E::ListClear, 0, nullptr},
    {427, "PositionCB", V::ComboBox, E::Item, 0, "Place"},
    {428, "PositionCB", V::ComboBox, E::Item, 1, "Current"},
    {429, "PositionCB", V::ComboBox, E::Item, 2, "Current+1"},
    {430, "PositionCB", V::ComboBox, E::Item, 3, "Current+2"},
    {431, "PositionCB", V::ComboBox, E::Item, 4, "Current+3"},
    {432, "PositionCB", V::ComboBox, E::Item, 5, "Competitor List"},
    {433, "PositionCB", V::ComboBox, E::Hint, 0, "Type of Content"},
    {-1, "PositionCB", V::ComboBox, E::SelectionReset, -1, nullptr},
    {434, "PlaceCB", V::ComboBox, E::Hint, 0, "Enter Number according to Content and Position"},
    {-1, "PlaceCB", V::ComboBox, E::SelectionReset, -1, nullptr},
    {435, "OpenImageDlg", V::OpenPictureDialog, E::Filter, 0,
     "All pictures|*.bmp; *.ico; *.jpg; *.jpeg; *.png; *.gif|Bitmaps|*.bmp|Icons|*.ico|JPEG pictures|*.jpg; "
     "*.jpeg|PNG pictures|*.png|GIF pictures|*.gif"},
};

const common::LanguageRow kEditWebsiteRows[] = {
    {436, "EditWebsite", V::Form, E::Hint, 0, ""},
    {437, "EditWebsite", V::Form, E::Caption, 0, "Edit Website"},
    {438, "TopL", V::Label, E::Caption, 0, "Top:"},
    {439, "TopL", V::Label, E::Hint, 0, "Pixels from top"},
    {440, "LeftL", V::Label, E::Caption, 0, "Left:"},
    {441, "LeftL", V::Label, E::Hint, 0, "Pixels from left"},
    {442, "HeightL", V::Label, E::Caption, 0, "Height:"},
    {443, "HeightL", V::Label, E::Hint, 0, "Height in pixels"},
    {444, "WidthL", V::Label, E::Caption, 0, "Width:"},
    {445, "WidthL", V::Label, E::Hint, 0, "Width in pixels"},
    {446, "Edit1", V::Edit, E::Text, 0, VISTREL_HOMEPAGE},
    {447, "Edit1", V::Edit, E::Hint, 0, "Enter a website address"},
    {448, "Search", V::Button, E::Caption, 0, "Search"},
    {449, "Search", V::Button, E::Hint, 0, "Search for local file"},
    {450, "Ok", V::Button, E::Caption, 0, "Ok"},
    {451, "Ok", V::Button, E::Hint, 0, ""},
    {452, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {453, "Cancel", V::Button, E::Hint, 0, ""},
    {454, "FullScreen", V::CheckBox, E::Caption, 0, "Full Screen"},
    {455, "FullScreen", V::CheckBox, E::Hint, 0, "Use Full Screen mode"},
    {456, "TopE", V::Edit, E::Text, 0, "0"},
    {457, "TopE", V::Edit, E::Hint, 0, "Pixels from top"},
    {458, "TopUD", V::UpDown, E::Hint, 0, "Pixels from top"},
    {459, "LeftUD", V::UpDown, E::Hint, 0, "Pixels from left"},
    {460, "LeftE", V::Edit, E::Text, 0, "0"},
    {461, "LeftE", V::Edit, E::Hint, 0, "Pixels from left"},
    {462, "HeightE", V::Edit, E::Text, 0, "0"},
    {463, "HeightE", V::Edit, E::Hint, 0, "Height in pixels"},
    {464, "HeightUD", V::UpDown, E::Hint, 0, "Height in pixels"},
    {465, "WidthUD", V::UpDown, E::Hint, 0, "Width in pixels"},
    {466, "WidthE", V::Edit, E::Text, 0, "0"},
    {467, "WidthE", V::Edit, E::Hint, 0, "Width in pixels"},
    {468, "OpenWebsiteDlg", V::OpenDialog, E::Filter, 0, "HTML files|*.htm; *.html;|all files|*.*"},
};

// The shape is drawn on the preview: no hint of its own, the group box's
// shows around it.
const common::LanguageRow kEditShapeRows[] = {
    {469, "EditShape", V::Form, E::Hint, 0, "Settings of shape"},
    {470, "EditShape", V::Form, E::Caption, 0, "Edit shape"},
    {471, "TopL", V::Label, E::Caption, 0, "Top:"},
    {472, "TopL", V::Label, E::Hint, 0, "Pixels from top"},
    {473, "LeftL", V::Label, E::Caption, 0, "Left:"},
    {474, "LeftL", V::Label, E::Hint, 0, "Pixels from left"},
    {475, "HeightL", V::Label, E::Caption, 0, "Height:"},
    {476, "HeightL", V::Label, E::Hint, 0, "Height in pixels"},
    {477, "WidthL", V::Label, E::Caption, 0, "Width:"},
    {478, "WidthL", V::Label, E::Hint, 0, "Width in pixels"},
    {479, "PenWidthL", V::Label, E::Caption, 0, "Pen width:"},
    {480, "PenWidthL", V::Label, E::Hint, 0, "Width of Pen"},
    {481, "PreviewGB", V::GroupBox, E::Caption, 0, "Preview:"},
    {482, "PreviewGB", V::GroupBox, E::Hint, 0, "Preview of shape"},
    {483, "Shape1", V::Shape, E::Hint, 0, ""},
    {484, "TopE", V::Edit, E::Text, 0, "0"},
    {485, "TopE", V::Edit, E::Hint, 0, "Pixels from top"},
    {486, "TopUD", V::UpDown, E::Hint, 0, "Pixels from top"},
    {487, "LeftUD", V::UpDown, E::Hint, 0, "Pixels from left"},
    {488, "LeftE", V::Edit, E::Text, 0, "0"},
    {489, "LeftE", V::Edit, E::Hint, 0, "Pixels from left"},
    {490, "HeightE", V::Edit, E::Text, 0, "0"},
    {491, "HeightE", V::Edit, E::Hint, 0, "Height in pixels"},
    {492, "HeightUD", V::UpDown, E::Hint, 0, "Height in pixels"},
    {493, "WidthUD", V::UpDown, E::Hint, 0, "Width in pixels"},
    {494, "WidthE", V::Edit, E::Text, 0, "0"},
    {495, "WidthE", V::Edit, E::Hint, 0, "Width in pixels"},
    {496, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {497, "Cancel", V::Button, E::Hint, 0, "abort edit shape"},
    {498, "OK", V::Button, E::Caption, 0, "OK"},
    {499, "OK", V::Button, E::Hint, 0, "Apply settings"},
    {500, "BrushColorB", V::Button, E::Caption, 0, "Color"},
    {501, "BrushColorB", V::Button, E::Hint, 0, "Set color of shape"},
    {502, "PenColorB", V::Button, E::Caption, 0, "Frame color"},
    {503, "PenColorB", V::Button, E::Hint, 0, "Set frame color"},
    {-1, "BrushStyleCB", V::ComboBox, E::ListClear, 0, nullptr},
    {504, "BrushStyleCB", V::ComboBox, E::Item, 0, "Solid"},
    {505, "BrushStyleCB", V::ComboBox, E::Item, 1, "Clear"},
    {506, "BrushStyleCB", V::ComboBox, E::Item, 2, "Horizontal"},
    {507, "BrushStyleCB", V::ComboBox, E::Item, 3, "Vertical"},
    {508, "BrushStyleCB", V::ComboBox, E::Item, 4, "Falling Diagonal"},
    {509, "BrushStyleCB", V::ComboBox, E::Item, 5, "Rising Diagonal"},
    {510, "BrushStyleCB", V::ComboBox, E::Item, 6, "Cross"},
    {511, "BrushStyleCB", V::ComboBox, E::Item, 7, "Diagonal Cross"},
    {512, "BrushStyleCB", V::ComboBox, E::Text, 0, "Solid"},
    {513, "BrushStyleCB", V::ComboBox, E::Hint, 0, "Choose a Brush style"},
    {-1, "BrushStyleCB", V::ComboBox, E::SelectionReset, 0, nullptr},
    {-1, "PenModeCB", V::ComboBox, E::ListClear, 0, nullptr},
    {514, "PenModeCB", V::ComboBox, E::Item, 0, "Black"},
    {515, "PenModeCB", V::ComboBox, E::Item, 1, "White"},
    {516, "PenModeCB", V::ComboBox, E::Item, 2, "Nop"},
    {517, "PenModeCB", V::ComboBox, E::Item, 3, "Not"},
    {518, "PenModeCB", V::ComboBox, E::Item, 4, "Copy"},
    {519, "PenModeCB", V::ComboBox, E::Item, 5, "Not Copy"},
    {520, "PenModeCB", V::ComboBox, E::Item, 6, "Merge Pen Not"},
    {521, "PenModeCB", V::ComboBox, E::Item, 7, "Mask Pen Not"},
    {522, "PenModeCB", V::ComboBox, E::Item, 8, "Merge Not Pen"},
    {523, "PenModeCB", V::ComboBox, E::Item, 9, "Mask Not Pen"},
    {524, "PenModeCB", V::ComboBox, E::Item, 10, "Merge"},
    {525, "PenModeCB", V::ComboBox, E::Item, 11, "Not Merge"},
    {526, "PenModeCB", V::ComboBox, E::Item, 12, "Mask"},
    {527, "PenModeCB", V::ComboBox, E::Item, 13, "Not Mask"},
    {528, "PenModeCB", V::ComboBox, E::Item, 14, "Xor"},
    {529, "PenModeCB", V::ComboBox, E::Item, 15, "Not Xor"},
    {530, "PenModeCB", V::ComboBox, E::Text, 0, "Black"},
    {531, "PenModeCB", V::ComboBox, E::Hint, 0, "Choose a frame mode"},
    {-1, "PenModeCB", V::ComboBox, E::SelectionReset, 0, nullptr},
    {-1, "PenStyleCB", V::ComboBox, E::ListClear, 0, nullptr},
    {532, "PenStyleCB", V::ComboBox, E::Item, 0, "Solid"},
    {533, "PenStyleCB", V::ComboBox, E::Item, 1, "Dash"},
    {534, "PenStyleCB", V::ComboBox, E::Item, 2, "Dot"},
    {535, "PenStyleCB", V::ComboBox, E::Item, 3, "Dash Dot"},
    {536, "PenStyleCB", V::ComboBox, E::Item, 4, "Dash Dot Dot"},
    {537, "PenStyleCB", V::ComboBox, E::Item, 5, "Clear"},
    {538, "PenStyleCB", V::ComboBox, E::Item, 6, "Inside Frame"},
    {539, "PenStyleCB", V::ComboBox, E::Text, 0, "Solid"},
    {540, "PenStyleCB", V::ComboBox, E::Hint, 0, "Choose a pen style"},
    {-1, "PenStyleCB", V::ComboBox, E::SelectionReset, 0, nullptr},
    {541, "PenWidthE", V::Edit, E::Text, 0, "1"},
    {542, "PenWidthE", V::Edit, E::Hint, 0, "Width of Pen"},
    {-1, "ShapeCB", V::ComboBox, E::ListClear, 0, nullptr},
    {543, "ShapeCB", V::ComboBox, E::Item, 0, "Rectangle"},
    {544, "ShapeCB", V::ComboBox, E::Item, 1, "Square"},
    {545, "ShapeCB", V::ComboBox, E::Item, 2, "Round Rectangle"},
    {546, "ShapeCB", V::ComboBox, E::Item, 3, "Round Square"},
    {547, "ShapeCB", V::ComboBox, E::Item, 4, "Ellipse"},
    {548, "ShapeCB", V::ComboBox, E::Item, 5, "Circle"},
    {549, "ShapeCB", V::ComboBox, E::Text, 0, "Rectangle"},
    {550, "ShapeCB", V::ComboBox, E::Hint, 0, "Choose a shape"},
    {-1, "ShapeCB", V::ComboBox, E::SelectionReset, 0, nullptr},
    {551, "PenWidthUD", V::UpDown, E::Hint, 0, "Width of Pen"},
};

// The video file has no built-in name: its edit takes only a hint.
const common::LanguageRow kEditVideoRows[] = {
    {552, "EditVideo", V::Form, E::Hint, 0, ""},
    {553, "EditVideo", V::Form, E::Caption, 0, "Edit video"},
    {554, "TopL", V::Label, E::Caption, 0, "Top:"},
    {555, "TopL", V::Label, E::Hint, 0, "Pixels from top"},
    {556, "LeftL", V::Label, E::Caption, 0, "Left:"},
    {557, "LeftL", V::Label, E::Hint, 0, "Pixels from left"},
    {558, "HeightL", V::Label, E::Caption, 0, "Height:"},
    {559, "HeightL", V::Label, E::Hint, 0, "Height in pixels"},
    {560, "WidthL", V::Label, E::Caption, 0, "Width:"},
    {561, "WidthL", V::Label, E::Hint, 0, "Width in pixels"},
    {562, "Edit1", V::Edit, E::Hint, 0, "Enter a website address"},
    {563, "Search", V::Button, E::Caption, 0, "Search"},
    {564, "Search", V::Button, E::Hint, 0, "Search for local File"},
    {565, "Ok", V::Button, E::Caption, 0, "Ok"},
    {566, "Ok", V::Button, E::Hint, 0, ""},
    {567, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {568, "Cancel", V::Button, E::Hint, 0, ""},
    {569, "StretchCB", V::CheckBox, E::Caption, 0, "Stretch"},
    {570, "StretchCB", V::CheckBox, E::Hint, 0, "Use Full screen mode"},
    {571, "TopE", V::Edit, E::Text, 0, "0"},
    {572, "TopE", V::Edit, E::Hint, 0, "Pixels from top"},
    {573, "TopUD", V::UpDown, E::Hint, 0, "Pixels from top"},
    {574, "LeftUD", V::UpDown, E::Hint, 0, "Pixels from left"},
    {575, "LeftE", V::Edit, E::Text, 0, "0"},
    {576, "LeftE", V::Edit, E::Hint, 0, "Pixels from left"},
    {577, "HeightE", V::Edit, E::Text, 0, "0"},
    {578, "HeightE", V::Edit, E::Hint, 0, "Height in pixels"},
    {579, "HeightUD", V::UpDown, E::Hint, 0, "Height in pixels"},
    {580, "WidthUD", V::UpDown, E::Hint, 0, "Width in pixels"},
    {581, "WidthE", V::Edit, E::Text, 0, "0"},
    {582, "WidthE", V::Edit, E::Hint, 0, "Width in pixels"},
    {583, "OpenVideo", V::OpenDialog, E::Filter, 0, "video files|*.avi; *.mov; *.mpg; *.mpeg;|all files|*.*"},
};
// clang-format on

} // namespace

common::LanguageBlock imageEditLanguageBlock() {
    return {kImageEditRows, 380, kImageEditNeeds};
}

common::LanguageBlock editWebsiteLanguageBlock() {
    return {kEditWebsiteRows, kImageEditNeeds, kEditWebsiteNeeds};
}

// The shape block covers 469 to 551, 83 lines. BrushStyleCB, PenModeCB, PenStyleCB and ShapeCB
// each get a list clear before their items and a selection reset after their hint. That adds eight
// rows numbered -1, so the array holds 91 rows for 83 lines.
common::LanguageBlock editShapeLanguageBlock() {
    return {kEditShapeRows, kEditWebsiteNeeds, kEditShapeNeeds};
}

// The video block covers 552 to 583, 32 lines. kEditVideoNeeds, 584, is where the work-directory
// dialog's block (584 to 604) begins, so a language file needs at least 584 lines for this block
// to load.
common::LanguageBlock editVideoLanguageBlock() {
    return {kEditVideoRows, kEditShapeNeeds, kEditVideoNeeds};
}

QStringList imageContentItems() {
    return common::builtInItems(imageEditLanguageBlock(), "ContentCB");
}

QStringList imagePositionItems() {
    return common::builtInItems(imageEditLanguageBlock(), "PositionCB");
}

QStringList brushStyleItems() {
    return common::builtInItems(editShapeLanguageBlock(), "BrushStyleCB");
}

QStringList penModeItems() {
    return common::builtInItems(editShapeLanguageBlock(), "PenModeCB");
}

QStringList penStyleItems() {
    return common::builtInItems(editShapeLanguageBlock(), "PenStyleCB");
}

QStringList shapeTypeItems() {
    return common::builtInItems(editShapeLanguageBlock(), "ShapeCB");
}

} // namespace vistrel::designer
