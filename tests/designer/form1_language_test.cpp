// The editor main form's language block: its rows line by line against the
// file's layout (with the built-in menu captions), and the loader on the
// running form with numbered marker files, so that a shifted or swapped line
// shows as the wrong number.
#include "tests/support/qt_print.h"
#include "common/language_loader.h"
#include "common/widget_targets.h"
#include "designer/form1.h"
#include "designer/form1_language.h"
#include "designer/language/form1_language_table.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/designer/editor_forms.h"
#include "tests/designer/language_rows.h"
#include "tests/support/language_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace vistrel::designer {
namespace {

using common::Entry;
using common::LanguageRow;
using common::Vcl;

using Expected = test::ExpectedRow;

// The main menu as the layout gives it: the item at [menu][item] (item -1
// for the menu itself), its first line and its built-in caption.
struct MenuRow {
    // line is the first of the item's two lines, caption then hint; menu and item index the menu
    // bar as the comment above gives.
    int line, menu, item;
    const char* name;
    const char* caption;
};
const MenuRow kMenu[] = {
    {39, 0, -1, "File1", "&File"},
    {41, 0, 0, "New1", "&New"},
    {43, 0, 1, "Open1", "&Open"},
    {45, 0, 2, "Save1", "&Save"},
    {47, 0, 3, "Saveas1", "Save as"},
    {49, 0, 4, "Exit1", "E&xit"},
    {51, 1, -1, "Edit1", "&Edit"},
    {53, 1, 0, "ObjectProperties1", "Object Properties"},
    {55, 1, 1, "DeleteObjectdel1", "Delete Object \tdel"},
    {57, 1, 2, "Copy1", "Copy"},
    {59, 1, 3, "PasteV1", "Paste"},
    {61, 1, 4, "BringtoFront1", "Bring to Front"},
    {63, 1, 5, "Sendtoback1", "Send to back"},
    {65, 1, 6, "WebpageProperties1", "Webpage Properties"},
    {67, 1, 7, "DeleteWebpage1", "Delete Webpage"},
    {69, 1, 8, "DesignValues1", "Design &Values"},
    {71, 1, 9, "EditScript1", "Edit &Script"},
    {73, 1, 10, "ClearDesign1", "Clear &Design"},
    {75, 1, 11, "Language1", "&Language"},
    {77, 1, 12, "ChangeWorkdir1", "Change &Workdir"},
    {79, 2, -1, "Add1", "&Add"},
    {81, 2, 0, "AddLabel", "Label"},
    {83, 2, 1, "AddShape", "Shape"},
    {85, 2, 2, "AddImage", "Image"},
    {87, 2, 3, "AddVideo", "Video"},
    {89, 2, 4, "AddWebpage", "Webpage"},
    {91, 3, -1, "Help1", "&Help"},
    {93, 3, 0, "About1", "&About"},
};

// The rows the block must have, in line order: messages 0–29, the form's hint 30 and caption 31,
// the four dots' hints 32–35, three dialog filters 36–38, the menu 39–94, then filters 95 and 96,
// 97 lines in all.
std::vector<Expected> expectedRows() {
    std::vector<Expected> rows;
    const auto add = [&](const QString& name, Vcl vcl, Entry entry, int arg = 0, const QString& text = {}) {
        // Each row takes the line after the one before; the first takes 0.
        const int line = rows.empty() ? 0 : rows.back().line + 1;
        rows.push_back({line, name, vcl, entry, arg, text});
    };
    // A message row carries its index as its argument.
    for (int k = 0; k < 30; ++k)
        add("Messages", Vcl::Form, Entry::Message, k);
    add("Form1", Vcl::Form, Entry::Hint);
    add("Form1", Vcl::Form, Entry::Caption);
    for (const char* dot : {"DotUpLeft", "DotUpRight", "DotDownLeft", "DotDownRight"})
        add(dot, Vcl::Shape, Entry::Hint);
    add("OpenVideoDlg", Vcl::OpenDialog, Entry::Filter);
    add("OpenDesignDlg", Vcl::OpenDialog, Entry::Filter);
    add("SaveDesignDlg", Vcl::SaveDialog, Entry::Filter);
    for (const MenuRow& m : kMenu) {
        // The line kMenu gives must be the next one free, so an item listed at the wrong line
        // fails here under its name.
        EXPECT_EQ(m.line, rows.back().line + 1) << m.name;
        // The caption row holds the built-in caption; the hint row that follows has no text.
        add(m.name, Vcl::MenuItem, Entry::Caption, menuPosition(m.menu, m.item), QString::fromUtf8(m.caption));
        add(m.name, Vcl::MenuItem, Entry::Hint, menuPosition(m.menu, m.item));
    }
    add("OpenLanguageDlg", Vcl::OpenDialog, Entry::Filter);
    add("OpenImageDlg", Vcl::OpenPictureDialog, Entry::Filter);
    return rows;
}

TEST(Form1LanguageRows, EveryLineInItsPlaceWithItsTarget) {
    const common::LanguageBlock block = form1LanguageBlock();
    EXPECT_EQ(block.firstLine, 0);
    EXPECT_EQ(block.needs, 97);
    EXPECT_EQ(Form1LanguageLines, 97);
    test::expectRows(block, expectedRows());
}

// Counts rows by target kind and entry: 30 + 1 + 1 + 4 + 5 + 28 + 28 = 97.
TEST(Form1LanguageRows, TotalsByKind) {
    std::map<std::pair<Vcl, Entry>, int> counts;
    int lines = 0;
    for (const LanguageRow& row : form1LanguageBlock().rows) {
        ++counts[{row.vcl, row.entry}];
        // Only entries for which takesLine holds count; 97 means every row takes a line.
        lines += common::takesLine(row.entry) ? 1 : 0;
    }
    EXPECT_EQ(lines, 97); // no action without a line
    EXPECT_EQ((counts[{Vcl::Form, Entry::Message}]), 30);
    EXPECT_EQ((counts[{Vcl::Form, Entry::Hint}]), 1);
    EXPECT_EQ((counts[{Vcl::Form, Entry::Caption}]), 1);
    EXPECT_EQ((counts[{Vcl::Shape, Entry::Hint}]), 4);
    EXPECT_EQ((counts[{Vcl::OpenDialog, Entry::Filter}] + counts[{Vcl::SaveDialog, Entry::Filter}] +
               counts[{Vcl::OpenPictureDialog, Entry::Filter}]),
              5);
    EXPECT_EQ((counts[{Vcl::MenuItem, Entry::Caption}]), 28);
    EXPECT_EQ((counts[{Vcl::MenuItem, Entry::Hint}]), 28);
    // 19 of the 30 built-in messages have a text.
    const QStringList messages = form1BuiltInMessages();
    // One built-in message for each message line.
    ASSERT_EQ(messages.size(), MessageCount);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const QString& m) { return !m.isEmpty(); }), 19);
}

using platform::Registry;
using platform::RegistryRoot;

// Settings key under which the editor looks for the language file to load at start, as the value
// "Load Language File".
const QString kLanguageFilesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");

using test::marker;

// Each test runs in its own folder, made current, with no stored settings; the editor forms are
// started by the test itself.
class Form1Language : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        QFile::remove(Registry::settingsFilePath());
        // The counter gives each test a new folder, form1lang1, form1lang2 and so on, so no test
        // sees another's files.
        static int run = 0;
        dir = vistrel::test::testRoot() + QStringLiteral("/form1lang%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QDir::setCurrent(dir));
    }
    // Destroys the forms before the next test starts its own.
    void TearDown() override { forms.reset(); }

    QString markerFile(int count, const QString& name = QStringLiteral("m.lng")) {
        return vistrel::test::writeNumberedLines(dir + u'/' + name, count, QStringLiteral("L"));
    }

    // Every text of the block as the form shows it, in line order from 30.
    QStringList formTexts() const {
        QStringList texts = {common::hintOf(form()), common::captionOf(form())};
        for (QWidget* dot : {form()->DotUpLeft, form()->DotUpRight, form()->DotDownLeft, form()->DotDownRight})
            texts << common::hintOf(dot);
        texts << form()->OpenVideoDlg.Filter << form()->OpenDesignDlg.Filter << form()->SaveDesignDlg.Filter;
        // The menu walked by position, independent of the rows.
        for (QAction* top : form()->menuBar()->actions()) {
            // A menu hint is compared as the item's status tip.
            texts << top->text() << top->statusTip();
            for (QAction* item : top->menu()->actions())
                texts << item->text() << item->statusTip();
        }
        texts << form()->OpenLanguageDlg.Filter << form()->OpenImageDlg.Filter;
        return texts;
    }

    vistrel::test::MessageRecorder boxes;
    QString dir;
};

// The file of 97 lines stored in the settings before start, so the editor loads it itself.
TEST_F(Form1Language, MarkerFileAtStartFillsEveryLineOfTheBlock) {
    Registry::writeString(RegistryRoot::CurrentUser, kLanguageFilesKey, "Load Language File", markerFile(97));
    startEditor();
    QStringList expected;
    for (int line = 30; line < 97; ++line)
        expected << marker(line);
    EXPECT_EQ(formTexts(), expected);
    for (int k = 0; k < MessageCount; ++k)
        EXPECT_EQ(form()->Messages[k], marker(k));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("L31 V" VISTREL_VERSION));
    EXPECT_EQ(form()->Edit1->actions().at(1)->text(), "L55");
    EXPECT_EQ(form()->Help1->actions().at(0)->toolTip(), "L94");
    // The form's hint shows on the canvas that covers the form.
    EXPECT_EQ(form()->canvas()->toolTip(), "L30");
    ASSERT_NE(form()->Evaluation, nullptr);
    EXPECT_EQ(form()->Evaluation->Labels[7]->hint(), "Label7L18");
}

TEST_F(Form1Language, BuiltInTextsAreTheRowsAndAShortFileKeepsThem) {
    startEditor();
    // The built-in text of every row; mid(30) drops the 30 messages.
    const QStringList builtIn = common::builtInLanguageLines(form1LanguageBlock());
    EXPECT_EQ(formTexts(), builtIn.mid(30));
    EXPECT_EQ(form()->Edit1->actions().at(1)->text(), "Delete Object \tdel");

    std::array<QString, MessageCount> messages;
    // The settings file as it is now, or empty when there is none, to show below that no load
    // writes to it.
    const QByteArray store = [] {
        QFile f(Registry::settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Counts menu actions triggered, which must stay 0 across all the loads below.
    int triggered = 0;
    for (QAction* top : form()->menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            QObject::connect(item, &QAction::triggered, [&] { ++triggered; });

    // A file one line short of the block gives -1 and changes neither the form nor the messages.
    EXPECT_EQ(LoadLanguageForm1(form(), messages.data(), markerFile(96)), -1);
    EXPECT_EQ(formTexts(), builtIn.mid(30));
    EXPECT_TRUE(messages[0].isEmpty());
    // Loaded twice, and with lines past the block: the same texts, the menu
    // keeps its items.
    for (int count : {97, 97, 200}) {
        EXPECT_EQ(LoadLanguageForm1(form(), messages.data(), markerFile(count)), 97) << count;
        EXPECT_EQ(formTexts().mid(0, 2), (QStringList{"L30", "L31"}));
        EXPECT_EQ(formTexts().size(), 67);
        EXPECT_EQ(messages[29], "L29");
    }
    // With no messages array, the form still loads all 97 lines.
    EXPECT_EQ(LoadLanguageForm1(form(), nullptr, markerFile(97)), 97);
    EXPECT_EQ(triggered, 0);
    QFile after(Registry::settingsFilePath());
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), store);
    // With no form, -1.
    EXPECT_EQ(LoadLanguageForm1(nullptr, messages.data(), markerFile(97)), -1);
}

// Over the menu bar the tooltip is the menu title's own hint (lines 40, 52,
// 80, 92), or none where that is empty or no title is; never the canvas's
// hint of line 30. Built-in texts and a language file alike.
TEST_F(Form1Language, MenuBarShowsTheMenusOwnHintsNeverTheCanvasHint) {
    // Sends a tooltip help event to the menu bar at pos and returns the tooltip shown, if any.
    const auto tooltipAt = [this](QPoint pos) -> std::optional<QString> {
        QMenuBar* bar = form()->menuBar();
        QHelpEvent help(QEvent::ToolTip, pos, bar->mapToGlobal(pos));
        QApplication::sendEvent(bar, &help);
        if (!QToolTip::isVisible())
            return std::nullopt;
        return QToolTip::text();
    };
    // Hides any tooltip and waits until it is gone, so the next reading does not see the one
    // before.
    const auto noTooltip = [] {
        QToolTip::hideText();
        return vistrel::test::pumpUntil([] { return !QToolTip::isVisible(); });
    };
    startEditor();
    for (const bool loaded : {false, true}) {
        if (loaded) {
            ASSERT_EQ(LoadLanguageForm1(form(), nullptr, markerFile(97)), 97);
        }
        const QString canvasHint = loaded ? QStringLiteral("L30") : common::hintOf(form()->canvas());
        ASSERT_FALSE(canvasHint.isEmpty());
        // The File menu's built-in hint is empty, so no tooltip is expected over it.
        const QStringList hints = loaded ? QStringList{"L40", "L52", "L80", "L92"}
                                         : QStringList{"", "edit menu", "add menu", "Help edit menu"};
        const QList<QAction*> menus = form()->menuBar()->actions();
        ASSERT_EQ(menus.size(), 4);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(noTooltip());
            const std::optional<QString> shown = tooltipAt(form()->menuBar()->actionGeometry(menus[i]).center());
            // No tooltip counts as an empty text, which the empty hint expects.
            EXPECT_EQ(shown.value_or(QString()), hints[i]) << "menu " << i << (loaded ? " loaded" : " built-in");
        }
        ASSERT_TRUE(noTooltip());
        const QRect last = form()->menuBar()->actionGeometry(menus.last());
        // The point 20 pixels past the last title must still be on the bar, else that check would
        // not be over it.
        ASSERT_LT(last.right() + 20, form()->menuBar()->width());
        EXPECT_EQ(tooltipAt(QPoint(last.right() + 20, last.center().y())), std::nullopt) << "beside the titles";
        EXPECT_NE(QToolTip::text(), canvasHint);
    }
}

// A line left empty in the file empties its target rather than keeping the built-in text.
TEST_F(Form1Language, AnEmptyLineEmptiesItsTarget) {
    startEditor();
    QStringList lines;
    for (int i = 0; i < 97; ++i)
        lines << marker(i);
    lines[37].clear();
    lines[55] = QStringLiteral("Objekt löschen\tEntf");
    QFile f(dir + "/e.lng");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // UTF-8 with a byte order mark and CRLF line ends.
    f.write("\xEF\xBB\xBF" + lines.join("\r\n").toUtf8());
    f.close();
    EXPECT_EQ(LoadLanguageForm1(form(), nullptr, f.fileName()), 97);
    EXPECT_TRUE(form()->OpenDesignDlg.Filter.isEmpty());
    EXPECT_EQ(form()->DeleteObjectdel1->text(), QStringLiteral("Objekt löschen\tEntf"));
    // The next line, 38, is still read in its place.
    EXPECT_EQ(form()->SaveDesignDlg.Filter, "L38");
}

} // namespace
} // namespace vistrel::designer
