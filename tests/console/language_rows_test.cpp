// The console's language rows line by line against the layout of its
// language file, written here a second time in the compact form the layout
// is documented in ("each: Caption, Hint" over a list of components, the
// player rows as loops) and expanded: every line row and every action, in
// order, with its component, class and argument.

#include "common/choose_work_dir_texts.h"
#include "console/core/console_messages.h"
#include "console/form1_language.h"
#include "console/language_table.h"
#include "tests/support/qt_print.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace vistrel::test {

using console::Entry;
using console::LanguageBlock;
using console::LanguageRow;
using console::Vcl;

namespace {

// One expanded row in a comparable form.
struct Expected {
    int line; // -1 for an action
    QString component;
    Vcl vcl;
    Entry entry;
    // Zero except for Message rows, which hold the message index, and SelectionReset rows, which
    // hold the number after r; expectRows reads the table's arg only for those two entries.
    int arg;
};

// Builds one comparable line as "line component (class name) entry arg". The first arg() fills %1,
// the three-string arg() fills %2 to %4, and the last fills %5, so the order of the calls matters.
// For example, Form1's caption gives "51 Form1 (its class name) Caption 0". expectRows compares
// expected and actual rows through these strings.
QString describe(int line, const QString& component, Vcl vcl, Entry entry, int arg) {
    return QStringLiteral("%1 %2 (%3) %4 %5")
        .arg(line)
        .arg(component, QString::fromLatin1(console::vclClassName(vcl)),
             QString::fromLatin1(console::entryName(entry)))
        .arg(arg);
}

// Expands compact rows. Entries of each component, separated by blanks:
// C Caption, H Hint, T Text, F Filter, G message, In n items, Mn n memo lines,
// x list clear, r-1 / r0 selection reset, k selection kept, f font character
// set. A row's first line is checked against the running line, as the
// documented layout gives both.
class Layout {
public:
    // firstLine is the block's first file line. Each token that takes a line moves m_line on by
    // one; actions leave it where it is.
    explicit Layout(int firstLine) : m_line(firstLine) {}

    // Checks the documented first line against the running line, then expands every name in order
    // with the same entries. A mismatch is only reported, so the later rows still expand and get
    // compared. The first name labels the failure, so the list should hold at least one name.
    void row(int firstLine, Vcl vcl, const char* entries, std::initializer_list<QString> names) {
        EXPECT_EQ(firstLine, m_line) << "row of " << names.begin()->toStdString();
        for (const QString& name : names)
            add(name, vcl, entries);
    }
    // Same as the overload above, for lists built at run time with numbered() or by concatenation.
    void row(int firstLine, Vcl vcl, const char* entries, const QStringList& names) {
        EXPECT_EQ(firstLine, m_line) << "row of " << names.first().toStdString();
        for (const QString& name : names)
            add(name, vcl, entries);
    }
    // Components of different classes inside one repeated group.
    void add(const QString& name, Vcl vcl, const char* entries) {
        for (const QString& token : QString::fromLatin1(entries).split(u' ', Qt::SkipEmptyParts)) {
            const QChar kind = token.at(0);
            // The digits after the kind letter: "I34" gives 34, "r-1" gives -1, "r0" gives 0. A
            // bare letter gives 0.
            const int n = token.size() > 1 ? token.mid(1).toInt() : 0;
            if (kind == u'C')
                line(name, vcl, Entry::Caption);
            else if (kind == u'H')
                line(name, vcl, Entry::Hint);
            else if (kind == u'T')
                line(name, vcl, Entry::Text);
            else if (kind == u'F')
                line(name, vcl, Entry::Filter);
            else if (kind == u'I')
                for (int i = 0; i < n; ++i)
                    line(name, vcl, Entry::Item);
            else if (kind == u'M')
                for (int i = 0; i < n; ++i)
                    line(name, vcl, Entry::MemoLine);
            else if (kind == u'x')
                action(name, vcl, Entry::ListClear, 0);
            else if (kind == u'r')
                action(name, vcl, Entry::SelectionReset, n);
            else if (kind == u'k')
                action(name, vcl, Entry::SelectionKept, 0);
            else if (kind == u'f')
                action(name, vcl, Entry::FontCharset, 0);
            else
                ADD_FAILURE() << "unknown entry " << token.toStdString();
        }
    }
    void messages(int count) {
        for (int k = 0; k < count; ++k) {
            m_rows.push_back({m_line, QStringLiteral("Messages"), Vcl::Form, Entry::Message, k});
            ++m_line;
        }
    }

    // The line after the last one taken. expectRows compares it to the block's needs, and the
    // loops check it at the start of each repeated group.
    int nextLine() const { return m_line; }
    const std::vector<Expected>& rows() const { return m_rows; }

private:
    // Post-increment gives the row the current line before moving on.
    void line(const QString& name, Vcl vcl, Entry entry) { m_rows.push_back({m_line++, name, vcl, entry, 0}); }
    // Actions take no line: they store -1 and leave m_line unchanged.
    void action(const QString& name, Vcl vcl, Entry entry, int arg) { m_rows.push_back({-1, name, vcl, entry, arg}); }

    // Running file line, shared by every row() and add() call, so the call order must follow the
    // file.
    int m_line;
    // Rows in expansion order, which must match the table's row order.
    std::vector<Expected> m_rows;
};

// Both ends are included: ("GuestNrE", 1, 13) gives GuestNrE1 to GuestNrE13. If from is greater
// than to, the list is empty.
QStringList numbered(const char* prefix, int from, int to, const char* suffix = "") {
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
    return names;
}

// Compares row by row and names the first rows that differ.
void expectRows(const LanguageBlock& block, const Layout& layout) {
    const std::vector<Expected>& expected = layout.rows();
    // A wrong total stops the test here, before any per-row report. For the main block the layout
    // must end at 810.
    ASSERT_EQ(layout.nextLine(), block.needs);
    int differences = 0;
    // Walks to the longer of the two lists, so missing or extra rows show up as "(no row)".
    const std::size_t n = std::max(expected.size(), block.rows.size());
    // One missing row shifts every later row, so the report stops after ten differences.
    for (std::size_t i = 0; i < n && differences < 10; ++i) {
        const QString want = i < expected.size() ? describe(expected[i].line, expected[i].component, expected[i].vcl,
                                                            expected[i].entry, expected[i].arg)
                                                 : QStringLiteral("(no row)");
        QString have = QStringLiteral("(no row)");
        if (i < block.rows.size()) {
            const LanguageRow& r = block.rows[i];
            // The Layout puts arg 0 on every other entry, so the table's arg is zeroed for those
            // entries to match.
            const bool keepsArg = r.entry == Entry::SelectionReset || r.entry == Entry::Message;
            // Line-taking entries are compared by their file line from fileLine(). Actions use
            // their stored line, and the Layout gives actions -1.
            have = describe(console::takesLine(r.entry) ? block.fileLine(r) : r.line, QString::fromLatin1(r.component),
                            r.vcl, r.entry, keepsArg ? r.arg : 0);
        }
        if (want != have) {
            ++differences;
            ADD_FAILURE() << "row " << i << ": expected " << want.toStdString() << ", the table has "
                          << have.toStdString();
        }
    }
    // The count is checked after the listing, so a length mismatch still names the first rows
    // where the lists part.
    EXPECT_EQ(expected.size(), block.rows.size());
}

// The built-in texts of one list in the table.
QStringList textsOf(const LanguageBlock& block, const char* component, Entry entry) {
    // Texts come out in table order, decoded as UTF-8, for every row of that component and entry.
    QStringList texts;
    for (const LanguageRow& row : block.rows)
        if (QLatin1String(row.component) == QLatin1String(component) && row.entry == entry)
            texts << QString::fromUtf8(row.text);
    return texts;
}

} // namespace

TEST(LanguageRowsTest, MainFormBlockRowByRow) {
    using V = Vcl;
    Layout l(0);
    l.messages(50);
    // The form takes its hint before its caption, unlike the components: hint at 50, caption at
    // 51.
    l.row(50, V::Form, "H C", {"Form1"});
    l.row(52, V::Image, "H", {"Image1"});
    l.row(53, V::PageControl, "H", {"PageControl1"});
    // General tab
    l.row(54, V::TabSheet, "C H", {"General"});
    // The labels keep the file's order, with L6 before L4 and L8 before L7. Nine labels of two
    // lines each fill 56 to 73.
    l.row(56, V::Label, "C H",
          {"DesignFileL1", "DesignFileL2", "DesignFileL3", "DesignFileL6", "DesignFileL5", "DesignFileL4",
           "DesignFileL8", "DesignFileL7", "DesignFileL9"});
    l.row(74, V::Button, "C H", {"OpenProjectFile", "SaveProjectFile"});
    l.row(78, V::Edit, "H", {"ProjectFile1"});
    l.row(79, V::RadioButton, "C H", {"Project1"});
    l.row(81, V::Button, "C H", {"EditProject1"});
    l.row(83, V::RadioButton, "C H", {"Project2"});
    l.row(85, V::Edit, "H", {"ProjectFile2"});
    l.row(86, V::RadioButton, "C H", {"Project3"});
    l.row(88, V::Edit, "H", {"ProjectFile3"});
    l.row(89, V::RadioButton, "C H", {"Project6"});
    l.row(91, V::Edit, "H", {"ProjectFile6", "ProjectFile5"});
    l.row(93, V::RadioButton, "C H", {"Project5", "Project4"});
    l.row(97, V::Edit, "H", {"ProjectFile4", "ProjectFile8"});
    l.row(99, V::RadioButton, "C H", {"Project8"});
    l.row(101, V::Edit, "H", {"ProjectFile7"});
    l.row(102, V::RadioButton, "C H", {"Project7"});
    l.row(104, V::Edit, "H", {"ProjectFile9"});
    l.row(105, V::RadioButton, "C H", {"Project9"});
    l.row(107, V::Button, "C H", {"ResetProject"});
    // Serial tab
    l.row(109, V::TabSheet, "C H", {"Master"});
    l.row(111, V::Label, "C H", {"RankL", "LaneL", "CompetitorL", "TimeL"});
    // Each of the 8 lanes has three labels of two lines each, so lane n starts at 119 + 6(n-1).
    // Lane 8 starts at 161 and ends with TimeCL8's hint at 166. The f after each hint adds a font
    // action that takes no line.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(l.nextLine(), 119 + 6 * (n - 1));
        for (const char* prefix : {"RankCL", "LaneCL", "TimeCL"})
            l.add(QString::fromLatin1(prefix) + QString::number(n), V::Label, "C H f");
    }
    l.row(167, V::Label, "C H f", {"MasterTimeL"});
    // Twelve edits of two lines each fill 169 to 192, with CompetitorL10E placed before
    // CompetitorL9E.
    l.row(169, V::Edit, "T H",
          QStringList{"MasterText1E", "MasterText2E"} + numbered("CompetitorL", 1, 8, "E") +
              QStringList{"CompetitorL10E", "CompetitorL9E"});
    // Caption 193, hint 194, then the clear, two items at 195 and 196, and the kept selection.
    // Next comes 197.
    l.row(193, V::RadioGroup, "C H x I2 k", {"ZRQOrientationGB"});
    // Settings tab
    l.row(197, V::TabSheet, "C H", {"Connection"});
    l.row(199, V::Label, "C H", {"Bugreports"});
    l.row(201, V::Label, "C H f", {"BugreportsL"});
    l.row(203, V::GroupBox, "C H", {"HostSettingsGB"});
    l.row(205, V::Label, "C H", {"NetworkL"});
    l.row(207, V::MaskEdit, "T H", {"NetworkE"});
    l.row(209, V::RadioButton, "C H", {"SendOnlyLocalRB", "BroadcastRB"});
    l.row(213, V::GroupBox, "C H", {"KWTGB"});
    // A hint line, then a SelectionReset with arg -1 for each box: KWTCB at 215, KWTBD at 216.
    l.row(215, V::ComboBox, "H r-1", {"KWTCB", "KWTBD"});
    l.row(217, V::CheckBox, "C H", {"RememberLastProject"});
    l.row(219, V::Button, "C H", {"LoadLanguageB"});
    l.row(221, V::GroupBox, "C H", {"AdjustClientGB"});
    l.row(223, V::Label, "C H", {"ClientLeftL", "ClientTopL", "ClientHeightL", "ClientWidthL", "DarkL", "BrightL"});
    l.row(235, V::Edit, "T H", {"ClientLeftE"});
    l.row(237, V::UpDown, "H", {"ClientLeftUD", "ClientTopUD"});
    l.row(239, V::Edit, "T H", {"ClientTopE"});
    l.row(241, V::UpDown, "H", {"ClientHeightUD"});
    l.row(242, V::Edit, "T H", {"ClientHeightE"});
    l.row(244, V::UpDown, "H", {"ClientWidthUD"});
    l.row(245, V::Edit, "T H", {"ClientWidthE"});
    l.row(247, V::CheckBox, "C H", {"ShowTestCB"});
    l.row(249, V::TrackBar, "H", {"BrightnessTB"});
    l.row(250, V::CheckBox, "C H", {"SendSizeToDisplayCB", "AutoBrightnessCB"});
    l.row(254, V::GroupBox, "C H", {"DisplayModeRG"});
    l.row(256, V::RadioButton, "C H", {"MBXModeRB", "MasterModeRB", "ZRQModeRB", "BoschRB", "DisplayDLLRB"});
    l.row(266, V::Button, "C H", {"SetWorkDir"});
    l.row(268, V::GroupBox, "C H", {"DisplaySettingsGB"});
    l.row(270, V::Label, "C H", {"MaxPersonalFoulsL", "MaxTeamFoulsL"});
    l.row(274, V::CheckBox, "C H",
          {"TimeoutInPlayTimeCB", "PersonalFoulsPCCB", "DeleteFoulAutomatic", "Delete4minFoulAutomatic",
           "DeleteFoulOnGoal", "Display20secFoul"});
    l.row(286, V::UpDown, "H", {"MaxPersonalFoulsUD"});
    l.row(287, V::Edit, "T H", {"MaxPersonalFoulsE"});
    l.row(289, V::CheckBox, "C H", {"BeepOnTimeout0CB", "ClearTeamFoulsOnPeriodeChangeCB"});
    l.row(293, V::Edit, "T H", {"MaxTeamFoulsE"});
    l.row(295, V::UpDown, "H", {"MaxTeamFoulsUD"});
    l.row(296, V::CheckBox, "C H", {"TimeoutWaterpoloCB", "ControlTeamAndPlayerNamesPCOnlyCB", "Basketball2022CB"});
    l.row(302, V::GroupBox, "C H", {"ColorGB"});
    l.row(304, V::Button, "C H", {"TeamFoulWarningB", "PersonalFoulWarningB", "TeamFoulMaxB", "PersonalFoulMaxB"});
    l.row(312, V::Button, "C H", {"UpdateCheckB"});
    // Debug tab
    l.row(314, V::TabSheet, "C H", {"Debug"});
    l.row(316, V::Label, "C H",
          {"Packet02L", "Packet0DL", "Packet0AL", "Packet14L", "Packet15L", "Packet16L", "Packet1BL", "Packet1DL",
           "Packet1FL", "Packet22L", "Packet28L", "Packet30L", "Packet44L", "PacketUnKnownL", "Packet17L", "Packet18L",
           "Packet19L", "Packet1AL", "Packet21L", "Packet2BL"});
    l.row(356, V::Memo, "H", {"DebugMemo"});
    // A memo takes its clear and text lines before its hint: lines at 357 and 358, hint at 359.
    l.row(357, V::Memo, "x M2 H", {"Memo2"});
    l.row(360, V::Memo, "x M2 H", {"SerEvents"});
    l.row(363, V::Memo, "x M1 H", {"DLLMemo"});
    // Manual Control tab
    l.row(365, V::TabSheet, "C H", {"ManualControl"});
    l.row(367, V::Label, "C H", {"ScriptEditorL"});
    l.row(369, V::Button, "C H", {"Color", "InsertFileName"});
    l.row(373, V::Memo, "H", {"Script"});
    l.row(374, V::Button, "C H", {"SendScript", "SaveToFile", "LoadFile"});
    l.row(380, V::Memo, "x M1 H", {"Memo1"});
    l.row(382, V::Button, "C H", {"IdentifyB"});
    // Player tab: rows 1 to 13 by component kind, 14 to 18 row by row
    l.row(384, V::TabSheet, "C H", {"DataTS"});
    l.row(386, V::Label, "C H", {"NameTeamHomeL", "NameTeamGuestL"});
    l.row(390, V::Button, "C H", {"SaveData", "OpenDataFile"});
    l.row(394, V::GroupBox, "C H", {"HomeGB"});
    l.row(396, V::Label, "C H", {"HomeNrL", "HomeNameL", "HomeFoulL"});
    // Home rows 1 to 13 take four lines each, in the order up-down hint, name hint, number text
    // and hint. Row n starts at 402 + 4(n-1), so row 1 puts HomeNrE1's text at 404, and row 13
    // ends at 453.
    for (int n = 1; n <= 13; ++n) {
        EXPECT_EQ(l.nextLine(), 402 + 4 * (n - 1));
        const QString k = QString::number(n);
        l.add("HomeFoulUD" + k, V::UpDown, "H");
        l.add("HomeNameE" + k, V::Edit, "H");
        l.add("HomeNrE" + k, V::Edit, "T H");
    }
    // Thirteen buttons of two lines each fill 454 to 479. The thirteen foul edits after them fill
    // 480 to 505.
    l.row(454, V::Button, "C H", numbered("DeleteFoulsHomePlayer", 1, 13));
    l.row(480, V::Edit, "T H", numbered("HomeFoulE", 1, 13));
    // Rows 14 to 18 take 2 + 1 + 2 + 2 + 1 = 8 lines each, starting at 506 + 8(n-14). Row 18 ends
    // at 545.
    for (int n = 14; n <= 18; ++n) {
        EXPECT_EQ(l.nextLine(), 506 + 8 * (n - 14));
        const QString k = QString::number(n);
        l.add("HomeNrE" + k, V::Edit, "T H");
        l.add("HomeNameE" + k, V::Edit, "H");
        l.add("HomeFoulE" + k, V::Edit, "T H");
        l.add("DeleteFoulsHomePlayer" + k, V::Button, "C H");
        l.add("HomeFoulUD" + k, V::UpDown, "H");
    }
    l.row(546, V::GroupBox, "C H", {"GuestGB"});
    l.row(548, V::Label, "C H", {"GuestFoulL", "GuestNameL", "GuestNrL"});
    l.row(554, V::UpDown, "H", numbered("GuestFoulUD", 1, 13));
    QStringList guestNames;
    for (int n = 13; n >= 3; --n)
        guestNames << "GuestNameE" + QString::number(n);
    guestNames << "GuestNameE1" << "GuestNameE2";
    l.row(567, V::Edit, "H", guestNames);
    l.row(580, V::Edit, "T H", numbered("GuestNrE", 1, 13));
    l.row(606, V::Button, "C H", numbered("DeleteFoulsGuestPlayer", 1, 13));
    l.row(632, V::Edit, "T H", numbered("GuestFoulE", 1, 13));
    // The guest rows 14 to 18 use another component order, again 8 lines each from 658. Row 18's
    // button caption lands at 690 and its number hint at 697.
    for (int n = 14; n <= 18; ++n) {
        EXPECT_EQ(l.nextLine(), 658 + 8 * (n - 14));
        const QString k = QString::number(n);
        l.add("DeleteFoulsGuestPlayer" + k, V::Button, "C H");
        l.add("GuestFoulUD" + k, V::UpDown, "H");
        l.add("GuestFoulE" + k, V::Edit, "T H");
        l.add("GuestNameE" + k, V::Edit, "H");
        l.add("GuestNrE" + k, V::Edit, "T H");
    }
    l.row(698, V::Edit, "T H", {"NameTeamHomeE", "NameTeamGuestE"});
    l.row(702, V::GroupBox, "C H", {"FoulsHomeGB"});
    l.row(704, V::Label, "C H", {"FoulsHomeNr1", "FoulsHomeNr2", "FoulsHomeTime1", "FoulsHomeTime2", "TeamFoulsHomeL"});
    l.row(714, V::GroupBox, "C H", {"FoulsGuestGB"});
    l.row(716, V::Label, "C H",
          {"FoulsGuestNr1", "FoulsGuestNr2", "FoulsGuestTime1", "FoulsGuestTime2", "TeamFoulsGuestL"});
    l.row(726, V::GroupBox, "C H", {"FoulTypeGB"});
    l.row(728, V::RadioButton, "C H", {"Foul20secRB", "Foul4minRB"});
    l.row(732, V::Button, "C H", {"DelAllHomeFouls", "DelAllGuestFouls"});
    // Insert tab
    l.row(736, V::TabSheet, "C H", {"InsertTS"});
    l.row(738, V::Label, "C H", {"PathForSlideshowL", "TimeSlideshowL"});
    l.row(742, V::Button, "C H", {"InsertHideB", "LoadInsertB"});
    l.row(746, V::GroupBox, "C H", {"InsertPreviewGB"});
    l.row(748, V::Image, "H", {"InsertPicture"});
    l.row(749, V::Button, "C H", {"LoadpathB"});
    l.row(751, V::RadioButton, "C H", {"InsertGraphicRB", "InsertSlideshowRB"});
    l.row(755, V::Edit, "T H", {"TimeSlideshowE"});
    l.row(757, V::UpDown, "H", {"TimeSlideshowUD"});
    l.row(758, V::CheckBox, "C H", {"ContinousSlideShowCB"});
    // Export tab: check box and edit, three lines a pair
    l.row(760, V::TabSheet, "C H", {"ExportTS"});
    // Twelve values of three lines each, a check box caption and hint plus an edit hint, fill 762
    // to 797.
    for (const char* value :
         {"Time", "HomeScore", "GuestScore", "Period", "FoulPlayerHome1", "FoulTimeHome1", "FoulPlayerHome2",
          "FoulTimeHome2", "FoulPlayerGuest1", "FoulTimeGuest1", "FoulPlayerGuest2", "FoulTimeGuest2"}) {
        l.add(QStringLiteral("Export%1CB").arg(QLatin1String(value)), V::CheckBox, "C H");
        l.add(QStringLiteral("Export%1E").arg(QLatin1String(value)), V::Edit, "H");
    }
    // Exit button and file dialogs
    l.row(798, V::Button, "C H", {"Exit"});
    // File dialogs take one filter line each, from 800 to 809, so the main block needs 810.
    l.row(800, V::OpenDialog, "F", {"InsertFileOpenDialog", "OpenScriptDlg"});
    l.row(802, V::SaveDialog, "F", {"SaveScriptDlg"});
    l.row(803, V::OpenDialog, "F", {"OpenPrjDlg"});
    l.row(804, V::SaveDialog, "F", {"SavePrjDlg", "SaveDataDlg"});
    l.row(806, V::OpenDialog, "F", {"OpenLanguageDlg", "OpenDataDlg"});
    l.row(808, V::OpenPictureDialog, "F", {"OpenPictureDialog1"});
    l.row(809, V::OpenDialog, "F", {"OpenDialog1"});

    expectRows(console::form1LanguageBlock(), l);
}

TEST(LanguageRowsTest, DialogBlocksRowByRow) {
    using V = Vcl;
    // Starts where the main block ends.
    Layout ep(810);
    ep.row(810, V::Form, "H C", {"EditProject"});
    ep.row(812, V::Label, "C H", {"StartEventL", "StopEventL", "ScriptNoL"});
    ep.row(818, V::ComboBox, "H r-1", {"ScriptFilesCB"});
    // A clear, then 34 items at 819 to 852, the text at 853, the hint at 854, and a SelectionReset
    // with arg 0. Next comes 855.
    ep.row(819, V::ComboBox, "x I34 T H r0", {"StartEventCB"});
    ep.row(855, V::Button, "C H", {"Ok", "Cancel"});
    ep.row(859, V::Edit, "T H", {"StartTimer"});
    ep.row(861, V::UpDown, "H", {"StartTimerUD"});
    // Items at 862 and 863, text at 864, hint at 865.
    ep.row(862, V::ComboBox, "x I2 T H r0", {"StopEventCB"});
    ep.row(866, V::Edit, "T H", {"StopTimer"});
    ep.row(868, V::UpDown, "H", {"StopTimerUD"});
    // The only font action in this block.
    ep.row(869, V::Button, "C H f", {"AddScript"});
    ep.row(871, V::Button, "C H", {"DeleteScript"});
    ep.row(873, V::OpenDialog, "F", {"OpenScript"});
    expectRows(console::editProjectLanguageBlock(), ep);

    // Nineteen lines from 874; Search and Cancel take 891 to 894, leaving the running line at 895.
    Layout wd(874);
    wd.row(874, V::Form, "H C", {"ChooseWorkDirForm"});
    wd.row(876, V::Label, "C H", {"WorkDirL"});
    wd.row(878, V::Button, "C H", {"OkB"});
    wd.row(880, V::RadioGroup, "C H", {"ChangeWDAppGB"});
    wd.row(882, V::RadioButton, "C H", {"ControlRB", "DesignerRB", "ClientRB", "AllAppRB"});
    wd.row(890, V::Edit, "H", {"WorkDirE"});
    wd.row(891, V::Button, "C H", {"Search", "Cancel"});
    expectRows(common::chooseWorkDirLanguageBlock(VistrelProgram::Console), wd);

    // The editor's file holds the same block 290 lines earlier.
    const LanguageBlock editor = common::chooseWorkDirLanguageBlock(VistrelProgram::Designer);
    EXPECT_EQ(editor.firstLine, 584);
    EXPECT_EQ(editor.needs, 605);
    EXPECT_EQ(editor.fileLine(editor.rows.front()), 584);
    EXPECT_EQ(editor.fileLine(editor.rows.back()), 604);
    EXPECT_EQ(common::languageRowProblems(editor), QStringList());

    // Ends with PlayerNumberCB's hint at 913, so the block needs 914.
    Layout ef(895);
    ef.row(895, V::Form, "H C", {"EnterFoul"});
    ef.row(897, V::GroupBox, "C H", {"FoulTypeGB"});
    ef.row(899, V::RadioButton, "C H", {"Foul20secRB", "Foul4minRB"});
    ef.row(903, V::Button, "C H", {"OKB", "CancelB"});
    ef.row(907, V::GroupBox, "C H", {"PlayerTypeGB"});
    ef.row(909, V::RadioButton, "C H", {"HomeRB", "GuestRB"});
    ef.row(913, V::ComboBox, "H r-1", {"PlayerNumberCB"});
    expectRows(console::enterFoulLanguageBlock(), ef);
}

// The built-in texts that are data of their own: the message table, and the
// lists whose positions are stored numbers.
TEST(LanguageRowsTest, BuiltInTextsOfTheMessagesAndLists) {
    const LanguageBlock form1 = console::form1LanguageBlock();
    const QStringList messages = textsOf(form1, "Messages", Entry::Message);
    // The index lookups and mid(46) below rely on exactly 50 messages.
    ASSERT_EQ(messages.size(), 50);
    // Index and text pairs spot-checked against the message rows' order.
    const std::pair<int, const char*> some[] = {
        {0, "Could not open:"},
        {12, " to local host"},
        {16, "Could not open serial port"},
        {17, "Port open error"},
        {19, "Please Restart Program to load Language File"},
        {20, "Restart Program"},
        {21, "Could not load Language File"},
        {22, "Error Loading Language File"},
        {25, "Wrong Language File, not completely loaded"},
        {42, "None"},
        {45, "An other instance of this Program is already running."},
    };
    for (const auto& [k, text] : some)
        EXPECT_EQ(messages[k], QString::fromLatin1(text)) << k;
    // Messages 46 to 49 hold no text.
    EXPECT_EQ(messages.mid(46), QStringList({"", "", "", ""}));

    // The item and memo texts follow the order in which their lines are taken.
    EXPECT_EQ(textsOf(form1, "ZRQOrientationGB", Entry::Item), QStringList({"Lane oriented", "Rank oriented"}));
    EXPECT_EQ(textsOf(form1, "Memo2", Entry::MemoLine), QStringList({"Current ", "Event:"}));
    EXPECT_EQ(textsOf(form1, "SerEvents", Entry::MemoLine), QStringList({"Serial ", "Events"}));
    EXPECT_EQ(textsOf(form1, "DLLMemo", Entry::MemoLine), QStringList({"DisplayDLL Memo"}));
    EXPECT_EQ(textsOf(form1, "Memo1", Entry::MemoLine), QStringList({"Messages"}));
    EXPECT_EQ(textsOf(form1, "OpenLanguageDlg", Entry::Filter),
              QStringList({"Language Files|*.lng|All Files|*.*"}));

    // Thirty-four texts, matching the I34 of StartEventCB.
    const QStringList startEvents = {"None",
                                     "Timer",
                                     "Standing time",
                                     "Running time",
                                     "Target time intermediate 1",
                                     "Target time intermediate 2",
                                     "Target time intermediate 3",
                                     "Target time intermediate 4",
                                     "Target time intermediate 5",
                                     "Target time intermediate 6",
                                     "Target time intermediate 7",
                                     "Target time finish",
                                     "Intermediate time 1",
                                     "Intermediate time 2",
                                     "Intermediate time 3",
                                     "Intermediate time 4",
                                     "Intermediate time 5",
                                     "Intermediate time 6",
                                     "Intermediate time 7",
                                     "Finish time",
                                     "Total Time",
                                     "Start Number",
                                     "Rank",
                                     "WP: Change Page 0",
                                     "WP: Change Page 1",
                                     "WP: Change Page 2",
                                     "WP: Change Page 3",
                                     "WP: Change Page 4",
                                     "WP: Change Page 5",
                                     "WP: Change Page 6",
                                     "WP: Change Page 7",
                                     "WP: Change Page 8",
                                     "WP: Change Page 9",
                                     "Startlist Swimming"};
    const LanguageBlock ep = console::editProjectLanguageBlock();
    EXPECT_EQ(textsOf(ep, "StartEventCB", Entry::Item), startEvents);
    EXPECT_EQ(textsOf(ep, "StopEventCB", Entry::Item), QStringList({"None", "Timer"}));
    EXPECT_EQ(textsOf(ep, "OpenScript", Entry::Filter), QStringList({"Designfiles|*.txt"}));
}

} // namespace vistrel::test

namespace vistrel::test {

// The console's message table before any language file is loaded and the
// message rows of the main form's block are the same texts: the English file
// written from the rows gives the console its own messages back.
TEST(LanguageRows, BuiltInMessagesAreTheConsolesDefaultMessages) {
    const console::MessageTable defaults = console::DefaultMessages();
    const QStringList rows = console::builtInMessages();
    // Checked first so the loop never indexes past the default table. The cast matches the int
    // count.
    ASSERT_EQ(rows.size(), int(defaults.size()));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], defaults[size_t(i)]) << "message " << i;
}

} // namespace vistrel::test
