// The console's forms as built: components by name and class, the designed
// values, the timers and dialogs, and how a language text is applied.

#include "common/file_dialog.h"
#include "common/up_down.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "console/radio_group.h"
#include "platform/timer.h"
#include "tests/support/qt_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace vistrel::test {

using console::Entry;
using console::LanguageRow;
using console::Vcl;

// Each test builds a fresh form that is never shown, so these tests read designed values rather
// than laid-out geometry.
class Form1Test : public ::testing::Test {
protected:
    console::TForm1 form;
};

TEST_F(Form1Test, EveryComponentIsTheFormsOwnByItsName) {
    const console::FormComponents& c = form.components();
    for (const QString& name : c.names()) {
        QObject* object = c.object(name);
        if (object == nullptr) // a file dialog, not an object
            continue;
        // Every entry's object name must equal its registry key, the form included. findChildren
        // searches recursively, so a count of 1 below covers the whole form tree.
        EXPECT_EQ(object->objectName(), name);
        if (object == &form)
            continue;
        // Children of the form, not windows of their own; names are unique.
        EXPECT_EQ(form.findChildren<QObject*>(name).size(), 1) << name.toStdString();
        // Widgets must also lie inside the form's tree; entries that are not widgets are only
        // checked by name and uniqueness.
        if (auto* w = qobject_cast<QWidget*>(object)) {
            EXPECT_TRUE(form.isAncestorOf(w)) << name.toStdString();
            EXPECT_FALSE(w->isWindow()) << name.toStdString();
        }
    }
}

TEST_F(Form1Test, TabsInTheirOrderWithTheirCaptions) {
    // Order is checked by index, so inserting a page would shift every later pair.
    const QList<std::pair<QWidget*, QString>> tabs = {{form.General, "General"},
                                                      {form.Master, "Serial"},
                                                      {form.Connection, "Settings"},
                                                      {form.Debug, "Debug"},
                                                      {form.ManualControl, "Manual Control"},
                                                      {form.DataTS, "Player"},
                                                      {form.InsertTS, "Insert"},
                                                      {form.ExportTS, "Export"}};
    ASSERT_EQ(form.PageControl1->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(form.PageControl1->widget(i), tabs[i].first);
        EXPECT_EQ(form.PageControl1->tabText(i), tabs[i].second);
    }
    // The General tab is current on a fresh form.
    EXPECT_EQ(form.PageControl1->currentWidget(), form.General);
    EXPECT_EQ(form.windowTitle(), "Vistrel Varudaruro Console");
    EXPECT_EQ(form.Exit->text(), "Exit");
    EXPECT_EQ(form.Exit->toolTip(), "Exit Program");
    EXPECT_EQ(form.Image1->size(), QSize(200, 20));
}

TEST_F(Form1Test, MembersAreTheNamedComponents) {
    const console::FormComponents& c = form.components();
    // The arrays are read from index 1 through the constant inclusive, matching the numbers in the
    // component names. For n = 3 the pair is Project3 and ProjectFile3, and the caption reads
    // "active F3".
    for (int n = 1; n <= console::TForm1::kSlots; ++n) {
        EXPECT_EQ(form.Project[n], c.object(QStringLiteral("Project%1").arg(n)));
        EXPECT_EQ(form.ProjectFile[n], c.object(QStringLiteral("ProjectFile%1").arg(n)));
        EXPECT_EQ(form.Project[n]->text(), QStringLiteral("active F%1").arg(n));
    }
    // Each player row n has number edits showing n, an empty name, a read-only foul count of "0"
    // and a delete button captioned "D".
    for (int n = 1; n <= console::TForm1::kPlayerRows; ++n) {
        EXPECT_EQ(form.HomeNrE[n], c.object(QStringLiteral("HomeNrE%1").arg(n)));
        EXPECT_EQ(form.GuestFoulUD[n], c.object(QStringLiteral("GuestFoulUD%1").arg(n)));
        EXPECT_EQ(form.DeleteFoulsGuestPlayer[n], c.object(QStringLiteral("DeleteFoulsGuestPlayer%1").arg(n)));
        EXPECT_EQ(form.HomeNrE[n]->text(), QString::number(n));
        EXPECT_EQ(form.GuestNrE[n]->text(), QString::number(n));
        EXPECT_EQ(form.HomeNameE[n]->text(), QString());
        EXPECT_EQ(form.HomeFoulE[n]->text(), "0");
        EXPECT_TRUE(form.HomeFoulE[n]->isReadOnly());
        EXPECT_EQ(form.DeleteFoulsHomePlayer[n]->text(), "D");
        // The foul up-down writes into its row's edit.
        EXPECT_EQ(form.HomeFoulUD[n]->associated(), form.HomeFoulE[n]);
        EXPECT_EQ(form.GuestFoulUD[n]->associated(), form.GuestFoulE[n]);
    }
    for (int n = 1; n <= console::TForm1::kGridRows; ++n) {
        EXPECT_EQ(form.RankCL[n]->text(), "?");
        EXPECT_EQ(form.LaneCL[n]->text(), QString::number(n));
        EXPECT_EQ(form.TimeCL[n]->text(), "??:??.??");
    }
    EXPECT_EQ(form.NameTeamHomeE->text(), "Home");
    EXPECT_EQ(form.NameTeamGuestE->text(), "Guest");
    EXPECT_EQ(form.CompetitorL10E->text(), "Comp. on Lane 10");
    EXPECT_EQ(form.MasterText1E->toolTip(), "Free Text No. 1");
}

TEST_F(Form1Test, DesignedStates) {
    EXPECT_TRUE(form.MBXModeRB->isChecked());
    EXPECT_TRUE(form.BroadcastRB->isChecked());
    EXPECT_FALSE(form.SendOnlyLocalRB->isChecked());
    EXPECT_TRUE(form.Foul20secRB->isChecked());
    EXPECT_TRUE(form.InsertGraphicRB->isChecked());
    EXPECT_FALSE(form.Project[1]->isChecked());
    ASSERT_EQ(form.ZRQOrientationGB->items(), QStringList({"Lane oriented", "Rank oriented"}));
    EXPECT_EQ(form.ZRQOrientationGB->itemIndex(), 0);
    EXPECT_EQ(form.ZRQOrientationGB->title(), "Orientation:");

    // Each up-down stands at the number its edit shows, inside its range.
    struct Pair {
        common::TUpDown* upDown;
        QLineEdit* edit;
        int min, max, position;
    };
    // Each row names an up-down, its edit, its range and its starting position. The edit must show
    // the position in decimal: ClientLeftUD stands at 271, so ClientLeftE reads "271".
    const Pair pairs[] = {
        {form.ClientLeftUD, form.ClientLeftE, -32768, 32767, 271},
        {form.ClientTopUD, form.ClientTopE, -32768, 32767, 73},
        {form.ClientWidthUD, form.ClientWidthE, 1, 32767, 300},
        {form.ClientHeightUD, form.ClientHeightE, 1, 32767, 100},
        {form.MaxPersonalFoulsUD, form.MaxPersonalFoulsE, 1, 999, 3},
        {form.MaxTeamFoulsUD, form.MaxTeamFoulsE, 1, 999, 5},
        {form.TimeSlideshowUD, form.TimeSlideshowE, 1, 32767, 30},
        {form.HomeFoulUD[1], form.HomeFoulE[1], 0, 3, 0},
        {form.GuestFoulUD[18], form.GuestFoulE[18], 0, 3, 0},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.upDown->associated(), p.edit) << p.upDown->objectName().toStdString();
        EXPECT_EQ(p.upDown->min(), p.min) << p.upDown->objectName().toStdString();
        EXPECT_EQ(p.upDown->max(), p.max) << p.upDown->objectName().toStdString();
        EXPECT_EQ(p.upDown->position(), p.position) << p.upDown->objectName().toStdString();
        EXPECT_EQ(p.edit->text(), QString::number(p.position)) << p.edit->objectName().toStdString();
    }
    EXPECT_EQ(form.BrightnessTB->minimum(), 0);
    EXPECT_EQ(form.BrightnessTB->maximum(), 255);
    EXPECT_EQ(form.BrightnessTB->value(), 255);
    EXPECT_EQ(form.BrightnessTB->pageStep(), 10);

    // The broadcast address: four groups of digits through the mask.
    EXPECT_FALSE(form.NetworkE->inputMask().isEmpty());
    EXPECT_EQ(form.NetworkE->text(), "255.255.255.255");
    // KWTCB starts empty, while KWTBD holds four items with none selected.
    EXPECT_EQ(form.KWTCB->count(), 0);
    EXPECT_EQ(form.KWTBD->count(), 4);
    EXPECT_EQ(form.KWTBD->currentIndex(), -1);

    // Memo texts are compared exactly, including the space before each line break.
    EXPECT_EQ(form.Memo2->toPlainText(), "Current \nEvent:");
    EXPECT_EQ(form.SerEvents->toPlainText(), "Serial \nEvents");
    EXPECT_EQ(form.DLLMemo->toPlainText(), "DisplayDLL Memo");
    EXPECT_EQ(form.Memo1->toPlainText(), "Messages");
    EXPECT_EQ(form.Script->toolTip(), "Enter commands here before pressing \"send script\"");

    // Lanes 9 and 10 keep their names without a row on the Serial tab.
    EXPECT_TRUE(form.CompetitorL9E->isHidden());
    EXPECT_TRUE(form.CompetitorL10E->isHidden());
    EXPECT_TRUE(form.Master->isAncestorOf(form.CompetitorL9E));
    EXPECT_EQ(form.HomeGB->maximumHeight(), 600);
    EXPECT_EQ(form.GuestGB->maximumHeight(), 600);
}

TEST_F(Form1Test, TimersAndDialogs) {
    // An interval of -1 in the table means the interval is not checked. KWTRecTimer is the only
    // timer enabled on a fresh form.
    struct T {
        platform::Timer* timer;
        const char* name;
        int interval;
        bool enabled;
    };
    const T timers[] = {
        {form.StartScriptTimer, "StartScriptTimer", -1, false},
        {form.StopScriptTimer, "StopScriptTimer", -1, false},
        {form.FoulTimer, "FoulTimer", 100, false},
        {form.Slideshowtimer, "Slideshowtimer", -1, false},
        {form.SoundTimer, "SoundTimer", 100, false},
        {form.PauseTimer, "PauseTimer", 100, false},
        {form.KWTRecTimer, "KWTRecTimer", 200, true},
    };
    for (const T& t : timers) {
        // Timers are looked up through object(), like widgets, and must carry their own name.
        EXPECT_EQ(form.components().object(QString::fromLatin1(t.name)), t.timer) << t.name;
        EXPECT_EQ(t.timer->objectName(), t.name);
        EXPECT_EQ(t.timer->enabled(), t.enabled) << t.name;
        if (t.interval >= 0) {
            EXPECT_EQ(t.timer->interval(), t.interval) << t.name;
        }
    }

    // Filters are description|pattern pairs joined by '|'. A null filter in the table only
    // requires a non-empty one, and the two long filters are checked by their start and end below.
    struct D {
        common::TFileDialog* dialog;
        const char* name;
        common::TFileDialog::Kind kind;
        const char* defaultExt;
        const char* filter;
    };
    const D dialogs[] = {
        {form.OpenScriptDlg, "OpenScriptDlg", common::TFileDialog::Open, ".txt", "Designfiles|*.txt"},
        {form.SaveScriptDlg, "SaveScriptDlg", common::TFileDialog::Save, ".txt", "Designfiles|*.txt"},
        {form.OpenPrjDlg, "OpenPrjDlg", common::TFileDialog::Open, ".dcp", "Display Control Project|*.dcp"},
        {form.SavePrjDlg, "SavePrjDlg", common::TFileDialog::Save, ".dcp", "Display Control Project|*.dcp"},
        {form.SaveDataDlg, "SaveDataDlg", common::TFileDialog::Save, ".ply", "Player Files|*.ply"},
        {form.OpenDataDlg, "OpenDataDlg", common::TFileDialog::Open, ".ply", "Player Files|*.ply"},
        {form.OpenLanguageDlg, "OpenLanguageDlg", common::TFileDialog::Open, "", "Language Files|*.lng|All Files|*.*"},
        {form.InsertFileOpenDialog, "InsertFileOpenDialog", common::TFileDialog::Open, "", nullptr},
        {form.OpenPictureDialog1, "OpenPictureDialog1", common::TFileDialog::Open, "", nullptr},
        {form.OpenDialog1, "OpenDialog1", common::TFileDialog::Open, "", nullptr},
    };
    for (const D& d : dialogs) {
        ASSERT_NE(d.dialog, nullptr) << d.name;
        // Dialogs come from dialog(), the registry's separate lookup, since object() yields null
        // for them.
        EXPECT_EQ(d.dialog, form.components().dialog(QString::fromLatin1(d.name)));
        EXPECT_EQ(d.dialog->name(), d.name);
        EXPECT_EQ(d.dialog->kind(), d.kind) << d.name;
        // DefaultExt carries its leading dot, or is empty.
        EXPECT_EQ(d.dialog->DefaultExt, d.defaultExt) << d.name;
        if (d.filter) {
            EXPECT_EQ(d.dialog->Filter, d.filter) << d.name;
        } else {
            EXPECT_FALSE(d.dialog->Filter.isEmpty()) << d.name;
        }
    }
    EXPECT_TRUE(form.InsertFileOpenDialog->Filter.startsWith("Video Files|*.avi; *.mov; *.mpg; *.mpeg;|"));
    EXPECT_TRUE(form.OpenPictureDialog1->Filter.endsWith("|Metafiles (*.wmf)|*.wmf"));
}

// Applies the same rows twice. Each list's ListClear row precedes its items, so the second pass
// replaces the lists instead of appending to them. Each text is "L" plus the row's line number, so
// every expected value names the row that set it. Rows with line -1 are actions whose text never
// appears in the results.
TEST_F(Form1Test, ALanguageTextRunsNoHandlerAndListsDoNotGrow) {
    // What the language loader does with a line, shown on rows of the form.
    QSignalSpy textSpy(form.MasterText1E, &QLineEdit::textChanged);
    QSignalSpy groupSpy(form.ZRQOrientationGB, &console::TRadioGroup::itemIndexChanged);
    // Selecting item 1 first and then clearing the spy lets the test see that rewriting the items
    // keeps index 1 without emitting itemIndexChanged.
    form.ZRQOrientationGB->setItemIndex(1);
    groupSpy.clear();

    console::FormComponents& c = form.components();
    const LanguageRow rows[] = {
        {169, "MasterText1E", Vcl::Edit, Entry::Text, 0, nullptr},
        {193, "ZRQOrientationGB", Vcl::RadioGroup, Entry::Caption, 0, nullptr},
        {-1, "ZRQOrientationGB", Vcl::RadioGroup, Entry::ListClear, 0, nullptr},
        {195, "ZRQOrientationGB", Vcl::RadioGroup, Entry::Item, 0, nullptr},
        {196, "ZRQOrientationGB", Vcl::RadioGroup, Entry::Item, 0, nullptr},
        {-1, "ZRQOrientationGB", Vcl::RadioGroup, Entry::SelectionKept, 0, nullptr},
        {-1, "Memo2", Vcl::Memo, Entry::ListClear, 0, nullptr},
        {357, "Memo2", Vcl::Memo, Entry::MemoLine, 0, nullptr},
        {358, "Memo2", Vcl::Memo, Entry::MemoLine, 0, nullptr},
        {215, "KWTBD", Vcl::ComboBox, Entry::Hint, 0, nullptr},
        {-1, "KWTBD", Vcl::ComboBox, Entry::SelectionReset, -1, nullptr},
        {384, "DataTS", Vcl::TabSheet, Entry::Caption, 0, nullptr},
        {51, "Form1", Vcl::Form, Entry::Caption, 0, nullptr},
    };
    // Index 2 is set so that the SelectionReset row, with -1 in its fifth field, is seen to clear
    // it. The hint row leaves the four items alone.
    form.KWTBD->setCurrentIndex(2);
    for (int pass = 0; pass < 2; ++pass)
        for (const LanguageRow& row : rows)
            c.apply(row, QStringLiteral("L%1").arg(row.line));

    EXPECT_EQ(form.MasterText1E->text(), "L169");
    // No textChanged arrives even though the text changed, so apply sets the text without that
    // signal reaching handlers.
    EXPECT_EQ(textSpy.count(), 0);
    EXPECT_EQ(form.ZRQOrientationGB->items(), QStringList({"L195", "L196"}));
    EXPECT_EQ(form.ZRQOrientationGB->itemIndex(), 1);
    EXPECT_EQ(groupSpy.count(), 0);
    // The memo holds two lines, not four, after two passes.
    EXPECT_EQ(form.Memo2->toPlainText(), "L357\nL358");
    EXPECT_EQ(form.KWTBD->count(), 4);
    EXPECT_EQ(form.KWTBD->currentIndex(), -1);
    EXPECT_EQ(form.KWTBD->toolTip(), "L215");
    EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->indexOf(form.DataTS)), "L384");
    EXPECT_EQ(form.windowTitle(), "L51");
}

TEST_F(Form1Test, AHintIsShownAsPlainText) {
    // The raw hint is kept in the "hint" property, while the tooltip holds it HTML-escaped, so
    // markup and '&' in a language text show literally instead of being rendered.
    const LanguageRow hint{52, "Image1", Vcl::Image, Entry::Hint, 0, nullptr};
    form.components().apply(hint, QStringLiteral("<b>Logo</b> & more"));
    EXPECT_EQ(form.Image1->property("hint").toString(), "<b>Logo</b> & more");
    EXPECT_TRUE(form.Image1->toolTip().contains("&lt;b&gt;Logo&lt;/b&gt; &amp; more"));
    // A label shows its caption as it stands.
    EXPECT_EQ(form.RankL->textFormat(), Qt::PlainText);
}

TEST_F(Form1Test, ARowForAnotherKindOfComponentIsRefused) {
    // An entry kind that the component's class does not take, and a name that is not in the
    // registry, both throw std::logic_error instead of being ignored.
    const LanguageRow wrong{169, "MasterText1E", Vcl::Edit, Entry::Item, 0, nullptr};
    EXPECT_THROW(form.components().apply(wrong, QStringLiteral("x")), std::logic_error);
    const LanguageRow missing{169, "NoSuchThing", Vcl::Edit, Entry::Text, 0, nullptr};
    EXPECT_THROW(form.components().apply(missing, QStringLiteral("x")), std::logic_error);
}

TEST(EditProjectTest, ControlsAsDesigned) {
    console::TEditProject dialog;
    EXPECT_EQ(dialog.objectName(), "EditProject");
    EXPECT_EQ(dialog.windowTitle(), "Edit Project");
    // The ASSERT guards itemText(33) below, since 34 items make 33 the last index.
    ASSERT_EQ(dialog.StartEventCB->count(), 34);
    EXPECT_EQ(dialog.StartEventCB->currentIndex(), 0);
    EXPECT_EQ(dialog.StartEventCB->currentText(), "None");
    EXPECT_EQ(dialog.StartEventCB->itemText(33), "Startlist Swimming");
    EXPECT_EQ(dialog.StopEventCB->count(), 2);
    EXPECT_EQ(dialog.StopEventCB->itemText(1), "Timer");
    EXPECT_EQ(dialog.StopEventCB->currentIndex(), 0);
    EXPECT_EQ(dialog.ScriptFilesCB->currentIndex(), -1);
    EXPECT_EQ(dialog.ScriptNoL->text(), "000");
    EXPECT_EQ(dialog.StartEventL->text(), "Start Event:");
    EXPECT_EQ(dialog.StopEventL->text(), "Stop Event");
    // The event combos, the start timer edit, its up-down and the stop timer edit all start
    // disabled.
    for (QWidget* w : {static_cast<QWidget*>(dialog.StartEventCB), static_cast<QWidget*>(dialog.StopEventCB),
                       static_cast<QWidget*>(dialog.StartTimer), static_cast<QWidget*>(dialog.StartTimerUD),
                       static_cast<QWidget*>(dialog.StopTimer)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Both up-downs run from 1 to 32000 and start at 1000, and the start edit shows that value.
    for (common::TUpDown* ud : {dialog.StartTimerUD, dialog.StopTimerUD}) {
        EXPECT_EQ(ud->min(), 1);
        EXPECT_EQ(ud->max(), 32000);
        EXPECT_EQ(ud->position(), 1000);
    }
    EXPECT_EQ(dialog.StartTimer->text(), "1000");
    EXPECT_EQ(dialog.AddScript->toolTip(), "Add/inserts a script to the actual project");
    EXPECT_EQ(dialog.OpenScript->Filter, "Designfiles|*.txt");
    EXPECT_EQ(dialog.OpenScript->DefaultExt, ".txt");
}

// Each singleShot with a 0 delay fires once exec's event loop runs, pressing the button from
// inside the modal loop. Ok ends exec with 1. Cancel and a plain reject both end it with 2, so
// callers tell the two apart by these values.
TEST(EditProjectTest, OkAndCancelCloseWithTheirResults) {
    console::TEditProject dialog;
    QTimer::singleShot(0, dialog.Ok, &QPushButton::click);
    EXPECT_EQ(dialog.exec(), 1);
    QTimer::singleShot(0, dialog.Cancel, &QPushButton::click);
    EXPECT_EQ(dialog.exec(), 2);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(dialog.exec(), 2);
}

TEST(EnterFoulTest, ControlsAsDesigned) {
    // The dialog has its designed 358x220 size without being shown, a non-editable player combo
    // with no selection, and the same results of 1 and 2 as the project editor.
    console::TEnterFoul dialog;
    EXPECT_EQ(dialog.objectName(), "EnterFoul");
    EXPECT_EQ(dialog.windowTitle(), "Please enter Player Number and Foul type");
    EXPECT_EQ(dialog.size(), QSize(358, 220));
    EXPECT_TRUE(dialog.HomeRB->isChecked());
    EXPECT_FALSE(dialog.GuestRB->isChecked());
    EXPECT_TRUE(dialog.Foul20secRB->isChecked());
    EXPECT_FALSE(dialog.Foul4minRB->isChecked());
    EXPECT_EQ(dialog.PlayerTypeGB->title(), "Team");
    EXPECT_EQ(dialog.FoulTypeGB->title(), "Foul Type");
    EXPECT_EQ(dialog.Foul4minRB->toolTip(), "Advanced 4 min penalty");
    EXPECT_EQ(dialog.OKB->text(), "OK");
    EXPECT_EQ(dialog.CancelB->toolTip(), "Cancel Foul");
    EXPECT_EQ(dialog.PlayerNumberCB->currentIndex(), -1);
    EXPECT_FALSE(dialog.PlayerNumberCB->isEditable());
    QTimer::singleShot(0, dialog.OKB, &QPushButton::click);
    EXPECT_EQ(dialog.exec(), 1);
    QTimer::singleShot(0, dialog.CancelB, &QPushButton::click);
    EXPECT_EQ(dialog.exec(), 2);
}

// Each form keeps its own registry, so Foul20secRB, a name used by both, resolves to a different
// object depending on which form is asked.
TEST(EnterFoulTest, NamesSharedWithTheMainFormStayApart) {
    console::TForm1 form;
    console::TEnterFoul dialog(&form);
    EXPECT_NE(form.components().object("Foul20secRB"), dialog.components().object("Foul20secRB"));
    EXPECT_EQ(dialog.components().object("Foul20secRB"), dialog.Foul20secRB);
    EXPECT_TRUE(form.DataTS->isAncestorOf(form.Foul20secRB));
    EXPECT_TRUE(dialog.isAncestorOf(dialog.Foul20secRB));
}

} // namespace vistrel::test
