// The language rows of the console's forms: every line of each block once
// and in order, the irregular orders of the file and the stated totals.

#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "console/language_check.h"
#include "console/language_table.h"
#include "tests/support/qt_print.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace vistrel::test {

using console::Entry;
using console::LanguageBlock;
using console::LanguageRow;
using console::Vcl;

namespace {

// Returns the first row whose stored line equals line, or nullptr if none does. Actions are found
// only if their stored line is that number.
const LanguageRow* rowAt(const LanguageBlock& block, int line) {
    for (const LanguageRow& row : block.rows)
        if (row.line == line)
            return &row;
    return nullptr;
}

// A null row prints "(none)" so a missing line shows in the failure text. Otherwise the result
// reads, for example, "EditProject Caption".
QString describe(const LanguageRow* row) {
    if (row == nullptr)
        return QStringLiteral("(none)");
    return QString::fromLatin1(row->component) + u' ' + QString::fromLatin1(console::entryName(row->entry));
}

} // namespace

// Each block's problem list must be empty. The main block's needs of 810 is the edit project
// block's first line.
TEST(LanguageTableTest, EachBlockTakesItsLinesOnceAndInOrder) {
    EXPECT_EQ(console::languageRowProblems(console::form1LanguageBlock()), QStringList());
    EXPECT_EQ(console::languageRowProblems(console::editProjectLanguageBlock()), QStringList());
    EXPECT_EQ(console::languageRowProblems(console::enterFoulLanguageBlock()), QStringList());
    EXPECT_EQ(console::form1LanguageBlock().firstLine, 0);
    EXPECT_EQ(console::editProjectLanguageBlock().firstLine, 810);
    EXPECT_EQ(console::enterFoulLanguageBlock().firstLine, 895);
    EXPECT_EQ(console::form1LanguageBlock().needs, 810);
    EXPECT_EQ(console::editProjectLanguageBlock().needs, 874);
    EXPECT_EQ(console::enterFoulLanguageBlock().needs, 914);
}

TEST(LanguageTableTest, TheCheckFindsAGapADoubleLineAndAClassChange) {
    const LanguageRow gap[] = {{50, "A", Vcl::Label, Entry::Caption, 0, "a"},
                               {52, "A", Vcl::Label, Entry::Hint, 0, "b"}};
    const LanguageRow twice[] = {{50, "A", Vcl::Label, Entry::Caption, 0, "a"},
                                 {50, "A", Vcl::Label, Entry::Hint, 0, "b"},
                                 {51, "B", Vcl::Label, Entry::Hint, 0, "c"}};
    const LanguageRow classes[] = {{50, "A", Vcl::Label, Entry::Caption, 0, "a"},
                                   {51, "A", Vcl::Edit, Entry::Hint, 0, "b"}};
    const LanguageRow actionWithLine[] = {{50, "A", Vcl::ComboBox, Entry::Hint, 0, "a"},
                                          {51, "A", Vcl::ComboBox, Entry::SelectionReset, -1, nullptr}};
    EXPECT_FALSE(console::languageRowProblems({gap, 50, 53}).isEmpty());
    EXPECT_FALSE(console::languageRowProblems({twice, 50, 52}).isEmpty());
    EXPECT_FALSE(console::languageRowProblems({classes, 50, 52}).isEmpty());
    EXPECT_FALSE(console::languageRowProblems({actionWithLine, 50, 51}).isEmpty());
    const LanguageRow shortBlock[] = {{50, "A", Vcl::Label, Entry::Caption, 0, "a"}};
    EXPECT_FALSE(console::languageRowProblems({shortBlock, 50, 52}).isEmpty());
}

TEST(LanguageTableTest, MainFormBlockHasTheStatedTotals) {
    // Counts every row by entry, and the distinct component names by class.
    QMap<Entry, int> entries;
    QMap<Vcl, QSet<QString>> components;
    for (const LanguageRow& row : console::form1LanguageBlock().rows) {
        ++entries[row.entry];
        // Form rows stay out of the class count, covering both Form1 and the Messages rows, which
        // the Layout gives the Form class.
        if (row.vcl != Vcl::Form)
            components[row.vcl].insert(QString::fromLatin1(row.component));
    }
    // 220 captions and 94 texts of components, 426 component hints, the
    // form's hint and caption, 8 item and memo lines, 10 filters.
    EXPECT_EQ(entries[Entry::Caption], 221);
    EXPECT_EQ(entries[Entry::Text], 94);
    EXPECT_EQ(entries[Entry::Hint], 427);
    EXPECT_EQ(entries[Entry::Item] + entries[Entry::MemoLine], 8);
    EXPECT_EQ(entries[Entry::Filter], 10);
    // Five clears for the radio group and four memos, two resets for the two boxes, and 26 font
    // actions (24 lane labels, MasterTimeL and BugreportsL).
    EXPECT_EQ(entries[Entry::ListClear], 5);
    EXPECT_EQ(entries[Entry::SelectionReset], 2);
    EXPECT_EQ(entries[Entry::SelectionKept], 1);
    EXPECT_EQ(entries[Entry::FontCharset], 26);

    // Distinct components per class. The sets count a component once however many rows it has.
    const QMap<Vcl, int> expected = {{Vcl::Edit, 150},     {Vcl::Label, 90},      {Vcl::Button, 61},
                                     {Vcl::UpDown, 43},    {Vcl::CheckBox, 28},   {Vcl::RadioButton, 20},
                                     {Vcl::GroupBox, 12},  {Vcl::TabSheet, 8},    {Vcl::Memo, 6},
                                     {Vcl::OpenDialog, 6}, {Vcl::SaveDialog, 3},  {Vcl::Image, 2},
                                     {Vcl::ComboBox, 2},   {Vcl::PageControl, 1}, {Vcl::RadioGroup, 1},
                                     {Vcl::MaskEdit, 1},   {Vcl::TrackBar, 1},    {Vcl::OpenPictureDialog, 1}};
    int total = 0;
    // Looking up a class with no rows adds an empty set, which counts as zero.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_EQ(components[it.key()].size(), it.value()) << console::vclClassName(it.key());
        total += static_cast<int>(components[it.key()].size());
    }
    // The sum over the listed classes must match the total number of distinct components.
    EXPECT_EQ(total, 436);
}

TEST(LanguageTableTest, MainFormLinesLandWhereTheFileHasThem) {
    // A line number and the component and entry expected there.
    struct Case {
        int line;
        const char* component;
        Entry entry;
    };
    // The tabs, and the places where the file's order is not the obvious one.
    const Case cases[] = {
        {51, "Form1", Entry::Caption},
        {54, "General", Entry::Caption},
        {109, "Master", Entry::Caption},
        {197, "Connection", Entry::Caption},
        {314, "Debug", Entry::Caption},
        {365, "ManualControl", Entry::Caption},
        {384, "DataTS", Entry::Caption},
        {736, "InsertTS", Entry::Caption},
        {760, "ExportTS", Entry::Caption},
        {62, "DesignFileL6", Entry::Caption},
        {66, "DesignFileL4", Entry::Caption},
        {78, "ProjectFile1", Entry::Hint},
        {104, "ProjectFile9", Entry::Hint},
        {161, "RankCL8", Entry::Caption},
        {166, "TimeCL8", Entry::Hint},
        {189, "CompetitorL10E", Entry::Text},
        {190, "CompetitorL10E", Entry::Hint},
        {191, "CompetitorL9E", Entry::Text},
        {207, "NetworkE", Entry::Text},
        {215, "KWTCB", Entry::Hint},
        {342, "PacketUnKnownL", Entry::Caption},
        {356, "DebugMemo", Entry::Hint},
        {404, "HomeNrE1", Entry::Text},
        {506, "HomeNrE14", Entry::Text},
        {567, "GuestNameE13", Entry::Hint},
        {578, "GuestNameE1", Entry::Hint},
        {579, "GuestNameE2", Entry::Hint},
        {690, "DeleteFoulsGuestPlayer18", Entry::Caption},
        {697, "GuestNrE18", Entry::Hint},
        {795, "ExportFoulTimeGuest2CB", Entry::Caption},
        {797, "ExportFoulTimeGuest2E", Entry::Hint},
        {798, "Exit", Entry::Caption},
        {806, "OpenLanguageDlg", Entry::Filter},
        {809, "OpenDialog1", Entry::Filter},
    };
    const LanguageBlock block = console::form1LanguageBlock();
    for (const Case& c : cases) {
        const LanguageRow* row = rowAt(block, c.line);
        // Stops at the first line with no row, since the check below reads through the pointer.
        ASSERT_NE(row, nullptr) << c.line;
        EXPECT_TRUE(QLatin1String(row->component) == QLatin1String(c.component) && row->entry == c.entry)
            << "line " << c.line << " is " << describe(row).toStdString();
    }
    // Lists and memos: their lines, and the actions around them.
    const auto linesOf = [&](const char* name, Entry entry) {
        QStringList texts;
        for (const LanguageRow& row : block.rows)
            if (QLatin1String(row.component) == QLatin1String(name) && row.entry == entry)
                texts << QStringLiteral("%1:%2").arg(row.line).arg(QString::fromUtf8(row.text));
        return texts;
    };
    EXPECT_EQ(linesOf("ZRQOrientationGB", Entry::Item), QStringList({"195:Lane oriented", "196:Rank oriented"}));
    EXPECT_EQ(linesOf("Memo2", Entry::MemoLine), QStringList({"357:Current ", "358:Event:"}));
    EXPECT_EQ(linesOf("SerEvents", Entry::MemoLine), QStringList({"360:Serial ", "361:Events"}));
    EXPECT_EQ(linesOf("DLLMemo", Entry::MemoLine), QStringList({"363:DisplayDLL Memo"}));
    EXPECT_EQ(linesOf("Memo1", Entry::MemoLine), QStringList({"380:Messages"}));
}

TEST(LanguageTableTest, DialogBlocksHaveTheirListsInOrder) {
    const LanguageBlock ep = console::editProjectLanguageBlock();
    QStringList startEvents;
    for (const LanguageRow& row : ep.rows)
        if (QLatin1String(row.component) == QLatin1String("StartEventCB") && row.entry == Entry::Item)
            startEvents << QString::fromUtf8(row.text);
    // The index checks below need all 34 items.
    ASSERT_EQ(startEvents.size(), 34);
    EXPECT_EQ(startEvents[0], "None");
    EXPECT_EQ(startEvents[3], "Running time");
    EXPECT_EQ(startEvents[20], "Total Time");
    EXPECT_EQ(startEvents[23], "WP: Change Page 0");
    EXPECT_EQ(startEvents[33], "Startlist Swimming");
    // Hint first at 810, so the caption is at 811. The text at 853 follows the 34 items at 819 to
    // 852.
    EXPECT_EQ(describe(rowAt(ep, 811)), "EditProject Caption");
    EXPECT_EQ(describe(rowAt(ep, 819)), "StartEventCB Item");
    EXPECT_EQ(describe(rowAt(ep, 853)), "StartEventCB Text");
    EXPECT_EQ(describe(rowAt(ep, 862)), "StopEventCB Item");
    EXPECT_EQ(describe(rowAt(ep, 873)), "OpenScript Filter");

    const LanguageBlock ef = console::enterFoulLanguageBlock();
    // The dialog's caption follows its hint at 895. GuestRB's hint at 912 is the last line before
    // the combo box's hint at 913.
    EXPECT_EQ(describe(rowAt(ef, 896)), "EnterFoul Caption");
    EXPECT_EQ(describe(rowAt(ef, 909)), "HomeRB Caption");
    EXPECT_EQ(describe(rowAt(ef, 912)), "GuestRB Hint");
    EXPECT_EQ(describe(rowAt(ef, 913)), "PlayerNumberCB Hint");
}

} // namespace vistrel::test
