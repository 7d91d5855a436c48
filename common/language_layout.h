#pragma once
// The layout of a language file as data. A form's block is one row per line
// (in file order, with its line number) and one row per action that takes no
// line, in the order they run. The forms are built from these rows, so every
// component a row names exists and the row's text is its built-in English
// text; the language loader walks the same rows and takes the text of each
// line row from the file instead.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace vistrel::common {

// The class library class a row's component has; it decides which Qt class
// stands in for it.
enum class Vcl : std::uint8_t {
    Form,
    Label,
    Edit,
    MaskEdit,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Panel,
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
    Shape,
    MenuItem, // an item of the main menu, found by its position (row arg)
};

// What a row does. The first group takes a line, the second takes none.
enum class Entry : std::uint8_t {
    Message,  // entry arg of the main form's message table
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
    int arg;          // the message index, or the item index of a selection reset
    const char* text; // built-in English text of a line row
};

bool takesLine(Entry entry);
const char* vclClassName(Vcl vcl);
const char* entryName(Entry entry);

// A form's block: its rows and the lines it covers. A block that two
// programs' files hold at different places keeps one set of rows: lineShift
// is added to every row's line.
struct LanguageBlock {
    std::span<const LanguageRow> rows;
    int firstLine; // the block's first line (the form's hint, or message 0)
    int needs;     // lines the file must hold for the block to load
    int lineShift = 0;

    int fileLine(const LanguageRow& row) const { return row.line + lineShift; }
};

// Problems of a block's rows; empty when they are sound: the line rows take
// the lines firstLine to needs - 1 once each and in order, actions name no
// line, a message row's index is its line's place in the block, a name keeps
// its class, and every line row has a built-in text.
QStringList languageRowProblems(const LanguageBlock& block);

// The built-in texts of a component's item rows, in item order (empty for a
// component without item rows).
QStringList builtInItems(const LanguageBlock& block, const char* component);

} // namespace vistrel::common
