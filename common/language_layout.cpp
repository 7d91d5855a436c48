/*
 * Names and checks the rows of a language block, without reading any file or touching any widget.
 * takesLine splits entries into those that consume a file line and actions that consume none. The
 * name functions give printable names for class and entry. languageRowProblems checks a block's
 * rows against its firstLine and needs, and builtInItems gathers one component's English item
 * texts.
 */
#include "common/language_layout.h"

#include <QByteArray>

#include <QHash>

namespace vistrel::common {

// Message through MemoLine consume a line; ListClear, SelectionReset, SelectionKept and
// FontCharset do not.
bool takesLine(Entry entry) {
    switch (entry) {
    case Entry::Message:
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
    case Vcl::Panel:
        return "TPanel";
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
    case Vcl::Shape:
        return "TShape";
    case Vcl::MenuItem:
        return "TMenuItem";
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return "";
}

const char* entryName(Entry entry) {
    switch (entry) {
    case Entry::Message:
        return "Message";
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
    return "";
}

// Walks the rows once, keeping the line the next line row must take. Each problem is added as text
// and the walk goes on, so one call lists them all.
QStringList languageRowProblems(const LanguageBlock& block) {
    QStringList problems;
    int expected = block.firstLine;
    QHash<QString, Vcl> classes;
    for (const LanguageRow& row : block.rows) {
        const QString name = QString::fromLatin1(row.component);
        const QString what = name + u' ' + QString::fromLatin1(entryName(row.entry));
        if (takesLine(row.entry)) {
            // The shifted file line is compared, so a block shared by two programs is checked at
            // its place in the given program's file.
            const int line = block.fileLine(row);
            if (line != expected)
                problems << QStringLiteral("%1: line %2 where line %3 is due").arg(what).arg(line).arg(expected);
            // The expectation follows the row's actual line, so one misplaced row is reported once
            // rather than for every later row.
            expected = line + 1;
            if (row.text == nullptr)
                problems << QStringLiteral("line %1 has no built-in text").arg(line);
            // A message row's arg must equal its offset in the block: the row on firstLine + 3
            // must carry message 3.
            if (row.entry == Entry::Message && row.arg != line - block.firstLine)
                problems << QStringLiteral("%1: message %2 on line %3").arg(what).arg(row.arg).arg(line);
        } else if (row.line != -1) {
            problems << QStringLiteral("%1 takes no line but names line %2").arg(what).arg(row.line);
        }
        // The first class seen for a name is the one every later row of that name must repeat.
        const auto known = classes.constFind(name);
        if (known == classes.constEnd())
            classes.insert(name, row.vcl);
        else if (*known != row.vcl)
            problems << name + QStringLiteral(" appears with two classes");
    }
    // After the walk, expected is one past the last line row and must equal needs; for the
    // console's dialog block that is 874 + 21 = 895.
    if (expected != block.needs)
        problems
            << QStringLiteral("the rows end before line %1, the block before line %2").arg(expected).arg(block.needs);
    return problems;
}

QStringList builtInItems(const LanguageBlock& block, const char* component) {
    QStringList items;
    // The rows are in file order, so the items come out in the order they are added.
    for (const LanguageRow& row : block.rows)
        if (row.entry == Entry::Item && qstrcmp(row.component, component) == 0)
            items << QString::fromUtf8(row.text);
    return items;
}

} // namespace vistrel::common
