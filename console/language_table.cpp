/*
 * Names the component classes and entry kinds of the language table, and sorts the entry kinds
 * into those takesLine accepts and the rest.
 */
#include "console/language_table.h"

namespace vistrel::console {

// True only for Caption, Hint, Text, Filter, Item and MemoLine; ListClear, SelectionReset,
// SelectionKept and FontCharset fall to default and give false.
bool takesLine(Entry entry) {
    switch (entry) {
    case Entry::Caption:
    case Entry::Hint:
    case Entry::Text:
    case Entry::Filter:
    case Entry::Item:
    case Entry::MemoLine:
        return true;
    default:
        return false;
    }
}

// Gives the class name used in missingComponents' problem texts; for example, Vcl::Edit gives
// "TEdit".
const char* vclClassName(Vcl vcl) {
    switch (vcl) {
    case Vcl::Form:
        return "TForm";
    case Vcl::Label:
        return "TLabel";
    case Vcl::Edit:
        return "TEdit";
    case Vcl::MaskEdit:
        return "TMaskEdit";
    case Vcl::Button:
        return "TButton";
    case Vcl::CheckBox:
        return "TCheckBox";
    case Vcl::RadioButton:
        return "TRadioButton";
    case Vcl::GroupBox:
        return "TGroupBox";
    case Vcl::RadioGroup:
        return "TRadioGroup";
    case Vcl::ComboBox:
        return "TComboBox";
    case Vcl::UpDown:
        return "TUpDown";
    case Vcl::TrackBar:
        return "TTrackBar";
    case Vcl::Memo:
        return "TMemo";
    case Vcl::Image:
        return "TImage";
    case Vcl::TabSheet:
        return "TTabSheet";
    case Vcl::PageControl:
        return "TPageControl";
    case Vcl::OpenDialog:
        return "TOpenDialog";
    case Vcl::SaveDialog:
        return "TSaveDialog";
    case Vcl::OpenPictureDialog:
        return "TOpenPictureDialog";
    }
    // Reached only by a value outside the listed enumerators: the result is an empty string, never
    // null.
    return "";
}

// Gives each entry kind's name spelled as in the enum, for example Entry::MemoLine gives
// "MemoLine".
const char* entryName(Entry entry) {
    switch (entry) {
    case Entry::Caption:
        return "Caption";
    case Entry::Hint:
        return "Hint";
    case Entry::Text:
        return "Text";
    case Entry::Filter:
        return "Filter";
    case Entry::Item:
        return "Item";
    case Entry::MemoLine:
        return "MemoLine";
    case Entry::ListClear:
        return "ListClear";
    case Entry::SelectionReset:
        return "SelectionReset";
    case Entry::SelectionKept:
        return "SelectionKept";
    case Entry::FontCharset:
        return "FontCharset";
    }
    // As in vclClassName, a value outside the enumerators gives an empty string rather than null.
    return "";
}

} // namespace vistrel::console
