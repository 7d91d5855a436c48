#pragma once
// The language-file layout of the console's forms as data: one row per line
// of a form's block (in file order, with its line number) and one row per
// action that takes no line. The forms are built from these rows, so every
// component that a row names exists, and the row's text is the component's
// built-in English text. The language loader walks the same rows and takes
// the text of each line row from the file instead.

#include <QString>
#include <cstdint>
#include <span>

namespace vistrel::console {

// The class library class a row's component has; it decides which Qt class
// stands in for it (see form_components.h).
enum class Vcl : std::uint8_t {
    Form,
    Label,
    Edit,
    MaskEdit,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    RadioGroup,
    ComboBox,
    UpDown,
    TrackBar,
    Memo,
    Image,
    TabSheet,
    PageControl,
    OpenDialog,
    SaveDialog,
    OpenPictureDialog,
};

// What a row does. The first group takes a line, the second takes none.
enum class Entry : std::uint8_t {
    Caption,  // window title of a form; caption of a control or tab sheet
    Hint,     // tooltip
    Text,     // text of an edit or combo box
    Filter,   // filter of a file dialog: "Description|*.a;*.b|..."
    Item,     // one more item of a combo box or radio group
    MemoLine, // one more line of a memo
    ListClear,
    SelectionReset, // item index := arg
    SelectionKept,  // a radio group's item index as it was before its list clear
    FontCharset,    // the form's character set: nothing to do with Unicode text
};

struct LanguageRow {
    int line; // line of the language file, -1 for an action without a line
    const char* component;
    Vcl vcl;
    Entry entry;
    int arg;          // the item index of a selection reset
    const char* text; // built-in English text of a line row
};

bool takesLine(Entry entry);
const char* vclClassName(Vcl vcl);
const char* entryName(Entry entry);

// A form's block: its rows and the lines it covers.
struct LanguageBlock {
    std::span<const LanguageRow> rows;
    int firstLine; // the block's first line (the form's hint or message 0)
    int needs;     // lines the file must hold for the block to load
};

// The main form. Its block begins with the 50 lines of the message table,
// which the main form's start-up owns; the rows start at line 50.
LanguageBlock form1LanguageBlock();
LanguageBlock editProjectLanguageBlock();
LanguageBlock enterFoulLanguageBlock();

inline constexpr int kForm1MessageLines = 50;

} // namespace vistrel::console
