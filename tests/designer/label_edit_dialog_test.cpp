// The label dialog: its binding lists (the numbers designs store and the
// console reads), the up-downs, auto size, font and colour, the keys, the
// language block, and the canvas's fill and apply around it.
#include "canvas_fixture.h"

#include "common/language_file.h"
#include "common/language_loader.h"
#include "common/up_down.h"
#include "common/widget_targets.h"
#include "console/core/design_bindings.h"
#include "console/core/foul_display.h"
#include "console/core/label_clock.h"
#include "console/core/label_contents.h"
#include "console/core/team.h"
#include "designer/core/design_file.h"
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/language/label_edit_language_table.h"
#include "display/slabel.h"
#include "platform/registry.h"
#include "tests/support/event_loop.h"
#include "tests/support/message_recorder.h"
#include "tests/support/private_fonts.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

using display::TAlignment;
using display::TSLabel;
using platform::Registry;
using platform::RegistryRoot;

const QString kLabelEditFilesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");

QStringList listItemTexts(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Runs answer on the dialog once it is shown modally (bounded wait), while
// the caller's exec runs.
void whenLabelDialogModal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(QCoreApplication::instance()); // freed with the application at the latest
    auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && deadline->elapsed() < 3000)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal == nullptr)
            return;
        QPointer<QWidget> shown = modal;
        answer(modal);
        // An answer that failed half-way must not leave the test waiting.
        if (shown && shown->isVisible() && QApplication::activeModalWidget() == shown)
            shown->close();
    });
    timer->start(5);
}

void pressLabelDialogKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class LabelEditTest : public vistrel::test::CanvasTest {
protected:
    void SetUp() override {
        vistrel::test::CanvasTest::SetUp();
        QFile::remove(Registry::settingsFilePath());
        dialog = std::make_unique<TLabelEdit>();
    }
    void TearDown() override {
        dialog.reset();
        vistrel::test::CanvasTest::TearDown();
    }

    // A shown label of the canvas with the given geometry, auto size off.
    TSLabel* placed(int n, TAlignment alignment, int left, int top, int width, int height) {
        TSLabel* l = label(n);
        l->setAutoSize(false);
        l->setAlignment(alignment);
        l->setBounds(left, top, width, height);
        l->setVisible(true);
        return l;
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->setText(text); // as typing does: the change handler runs
    }

    std::unique_ptr<TLabelEdit> dialog;
};

TEST_F(LabelEditTest, BindingListsHoldEveryItemInOrder) {
    EXPECT_EQ(dialog->ChangeEventCB->count(), 24);
    EXPECT_EQ(dialog->ContentCB->count(), 138);
    EXPECT_EQ(dialog->PositionCB->count(), 9);
    EXPECT_EQ(dialog->PlaceCB->count(), 999);
    EXPECT_EQ(listItemTexts(dialog->LAlignmentCB), QStringList({"Left  justify", "Right  justify", "Center justify"}));
    struct Case {
        QComboBox* list;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {dialog->ChangeEventCB, 0, "None"},           {dialog->ChangeEventCB, 4, "Target time intermediate 1"},
        {dialog->ChangeEventCB, 11, "Target time finish"}, {dialog->ChangeEventCB, 23, "Direct"},
        {dialog->ContentCB, 0, "Text"},               {dialog->ContentCB, 4, "Surname / MS: Player Name Line"},
        {dialog->ContentCB, 55, "MS: Time"},          {dialog->ContentCB, 58, "MS: Score"},
        {dialog->ContentCB, 96, "Reaction Time"},     {dialog->ContentCB, 121, "S.LastName, Club"},
        {dialog->ContentCB, 137, "Wrestling CAU."},   {dialog->PositionCB, 0, "Place"},
        {dialog->PositionCB, 5, "Competitor List"},   {dialog->PositionCB, 6, "MS: Home"},
        {dialog->PositionCB, 8, "QJD Address"},       {dialog->PlaceCB, 0, "1"},
        {dialog->PlaceCB, 998, "999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list->itemText(c.index), QString::fromUtf8(c.text)) << c.list->objectName().toStdString() << " "
                                                                         << c.index;
    // The lists offer no free text: the stored number is always an item's place.
    for (QComboBox* list : {dialog->ChangeEventCB, dialog->ContentCB, dialog->PositionCB, dialog->PlaceCB,
                            dialog->LAlignmentCB})
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
}

TEST_F(LabelEditTest, ControlsCarryTheirBuiltInTexts) {
    EXPECT_EQ(dialog->windowTitle(), "Edit label");
    EXPECT_EQ(dialog->objectName(), "LabelEdit");
    struct Case {
        const char* name;
        const char* caption; // text of a label, button, check box or edit
        const char* hint;
    };
    const Case cases[] = {
        {"ChangeEventL", "Change event:", "When should Label change?"},
        {"NumberL", "Number:", "Enter Number according to Content and Position"},
        {"LabelNameL", "Label name", "Enter static Text on showing"},
        {"Edit1", "Text", "Enter static Text on showing"},
        {"TopE", "0", "Pixels from top"},
        {"WidthE", "0", "Width in pixels"},
        {"AutoSizeC", "Auto size", "Height and width will be calculated automatic"},
        {"Font", "Font", "Change Font"},
        {"Color", "Color", "Background color"},
        {"TransparentCB", "Transparent", "Background visibility"},
        {"ShowFixedPitchOnly", "Show fonts with fixed pitch only",
         "If checked only fonts  with have fixed pitch are shown"},
        {"OK", "OK", "Apply Changes"},
        {"Cancel", "Cancel", "Abort Edit"},
    };
    for (const Case& c : cases) {
        QWidget* w = dialog->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        EXPECT_EQ(text, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(common::hintOf(w), QString::fromUtf8(c.hint)) << c.name;
    }
    EXPECT_EQ(common::hintOf(dialog->WidthUD), "Width in Pixels");
    EXPECT_EQ(common::hintOf(dialog->PreviewGB), "Preview of the Font settings and Text");
    EXPECT_EQ(dialog->TestLabel->caption(), "Test label");
}

// The console picks the labels that receive a value by these numbers: the
// item at each number the console uses names that value.
TEST_F(LabelEditTest, ConsoleNumbersNameTheirItems) {
    const std::pair<int, const char*> contents[] = {
        {console::ContentTime, "MS: Time"},
        {console::ContentScore, "MS: Score"},
        {console::ContentPeriod, "MS: Period"},
        {console::ContentPlayer1Fouls, "MS: Player 1 fouls"},
        {console::ContentPlayer13Fouls, "MS: Player 13 fouls"},
        {console::ContentPenaltyTime1, "MS: Penalty time1"},
        {console::ContentPlayerPen2, "MS: Player Pen 2"},
        {console::TimerTimeContent, "Timer time"},
        {console::TimerDateContent, "Timer Date"},
    };
    for (const auto& [number, text] : contents)
        EXPECT_EQ(dialog->ContentCB->itemText(number), QString::fromUtf8(text)) << number;
    EXPECT_EQ(dialog->PositionCB->itemText(console::PositionHome), "MS: Home");
    EXPECT_EQ(dialog->PositionCB->itemText(console::PositionGuest), "MS: Guest");
    EXPECT_EQ(dialog->ChangeEventCB->itemText(console::ChangeEventTimer), "Timer");
}

TEST_F(LabelEditTest, LanguageBlockIsSoundAndNumberListStaysAt999) {
    EXPECT_EQ(common::languageRowProblems(labelEditLanguageBlock()), QStringList());
    EXPECT_EQ(labelEditListItems("ContentCB"), listItemTexts(dialog->ContentCB));
    for (int run = 0; run < 3; ++run)
        dialog->FormCreate(false);
    EXPECT_EQ(dialog->PlaceCB->count(), 999);
    EXPECT_EQ(dialog->PlaceCB->itemText(998), "999");
}

// A language file: every line of the label dialog's block from the built-in
// texts, the items of the lists replaced.
QString writeLabelEditLanguageFile(const QString& path, int lineCount, const QString& itemPrefix) {
    QStringList lines;
    for (int i = 0; i < kLabelEditFirstLine; ++i)
        lines << QStringLiteral("line %1").arg(i);
    const common::LanguageBlock block = labelEditLanguageBlock();
    const QStringList builtIn = common::builtInLanguageLines(block);
    int row = 0;
    for (const common::LanguageRow& r : block.rows) {
        if (!common::takesLine(r.entry))
            continue;
        lines << (r.entry == common::Entry::Item ? itemPrefix + builtIn[row] : builtIn[row]);
        ++row;
    }
    lines = lines.mid(0, lineCount);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    return path;
}

// "&Oben:" on the Top field's label (line 143): Alt+O moves the focus to
// the field, as the class library's label with its focus control does; the
// line reads back whole.
TEST_F(LabelEditTest, AccessKeyOfALabelMovesTheFocusToItsField) {
    QStringList lines = common::readLanguageFile(writeLabelEditLanguageFile(
        workDir.path() + "/keys.lng", kLabelEditNeeds, QString()));
    ASSERT_EQ(lines.size(), kLabelEditNeeds);
    lines[143] = QStringLiteral("&Oben:");
    lines[159] = QStringLiteral("&Nummer:");
    const QString path = workDir.path() + "/keys.lng";
    common::writeLanguageFile(path, lines);
    ASSERT_EQ(LoadLanguageLabelEdit(dialog.get(), nullptr, path), kLabelEditNeeds);
    EXPECT_EQ(dialog->TopL->text(), "&Oben:");
    EXPECT_EQ(labelEditLanguageTargets(dialog.get())->read(labelEditLanguageBlock().rows[2], 0), "&Oben:");

    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->Edit1->setFocus();
    for (auto [key, field] : {std::pair<int, QWidget*>{Qt::Key_O, dialog->TopE}, {Qt::Key_N, dialog->PlaceCB}}) {
        QTest::keyClick(dialog->Edit1, Qt::Key(key), Qt::AltModifier);
        EXPECT_TRUE(vistrel::test::pumpUntil([field = field] { return QApplication::focusWidget() == field; },
                                             vistrel::test::HangMs))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        dialog->Edit1->setFocus();
    }
    dialog->hide();
}

TEST_F(LabelEditTest, LanguageFileChangesTextsNeverNumbers) {
    struct Case {
        int lines;
        QString report;  // the message box shown, empty for none
        QString item58;  // ContentCB item 58 after loading
    };
    const Case cases[] = {
        {200, QStringLiteral("Wrong language file, not completely loaded"), QStringLiteral("MS: Score")},
        {kLabelEditNeeds, QString(), QStringLiteral("X-MS: Score")},
    };
    for (const Case& c : cases) {
        const QString path = writeLabelEditLanguageFile(workDir.path() + "/label.lng", c.lines, QStringLiteral("X-"));
        Registry::writeString(RegistryRoot::CurrentUser, kLabelEditFilesKey, QStringLiteral("Load Language File"), path);
        vistrel::test::MessageRecorder recorder;
        TLabelEdit loaded;
        ASSERT_EQ(recorder.messages.size(), c.report.isEmpty() ? 0u : 1u) << c.lines;
        if (!c.report.isEmpty()) {
            EXPECT_EQ(recorder.messages[0].text, c.report);
        }
        EXPECT_EQ(loaded.ContentCB->count(), 138);
        EXPECT_EQ(loaded.ContentCB->itemText(58), c.item58);
        EXPECT_EQ(loaded.PlaceCB->count(), 999);
        // A label bound to 58 keeps its number through the dialog.
        TSLabel* l = placed(3, TAlignment::Left, 10, 10, 40, 20);
        l->Content = 58;
        loaded.fillFrom(*l);
        EXPECT_EQ(loaded.ContentCB->currentIndex(), 58);
        loaded.applyTo(*l);
        EXPECT_EQ(l->Content, 58);
    }
}

TEST_F(LabelEditTest, UpDownsReadNonNumbersAsZeroAndClamp) {
    struct Case {
        QLineEdit* edit;
        common::TUpDown* upDown;
        const char* typed;
        int position;
    };
    const Case cases[] = {
        {dialog->TopE, dialog->TopUD, "abc", 0},        {dialog->TopE, dialog->TopUD, "12", 12},
        {dialog->TopE, dialog->TopUD, "-100", -30},     {dialog->TopE, dialog->TopUD, " 7", 0},
        {dialog->LeftE, dialog->LeftUD, "-30", -30},    {dialog->LeftE, dialog->LeftUD, "10001", 10000},
        {dialog->HeightE, dialog->HeightUD, "-1", 0},   {dialog->HeightE, dialog->HeightUD, "0x10", 0},
        {dialog->WidthE, dialog->WidthUD, "20000", 10000}, {dialog->WidthE, dialog->WidthUD, "99999999999", 0},
        {dialog->WidthE, dialog->WidthUD, "640", 640},
    };
    for (const Case& c : cases) {
        c.upDown->setPosition(5);
        type(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.upDown->position(), c.position) << c.typed;
        EXPECT_EQ(c.edit->text(), QString::number(c.position)) << c.typed;
    }
}

// Typing a number key by key: the sign alone or an emptied box reads 0 but
// stays as typed, so a negative number can be typed.
TEST_F(LabelEditTest, UpDownsLetANumberBeTypedKeyByKey) {
    struct Case {
        QLineEdit* edit;
        common::TUpDown* upDown;
        QStringList keys; // the edit's text after each key
        int position;
        const char* shown;
    };
    const Case cases[] = {
        {dialog->TopE, dialog->TopUD, {"-", "-2", "-20"}, -20, "-20"},
        {dialog->LeftE, dialog->LeftUD, {"", "-", "-4", "-40"}, -30, "-30"},
        {dialog->WidthE, dialog->WidthUD, {"", "7"}, 7, "7"},
        {dialog->HeightE, dialog->HeightUD, {"+", "+3"}, 3, "3"},
    };
    for (const Case& c : cases) {
        type(c.edit, QStringLiteral("12"));
        for (const QString& text : c.keys) {
            type(c.edit, text);
            if (text == "" || text == "-" || text == "+") {
                EXPECT_EQ(c.upDown->position(), 0);
                EXPECT_EQ(c.edit->text(), text);
            }
        }
        EXPECT_EQ(c.upDown->position(), c.position) << c.keys.join(' ').toStdString();
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(LabelEditTest, AutoSizeSwitchesSizeControlsAndFontUpdatesSize) {
    dialog->AutoSizeC->setChecked(false);
    dialog->AutoSizeC->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{dialog->HeightE, dialog->HeightL, dialog->HeightUD,
                                                      dialog->WidthE, dialog->WidthL, dialog->WidthUD})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    type(dialog->Edit1, QStringLiteral("Score"));
    const int smallHeight = dialog->HeightUD->position();
    const int smallWidth = dialog->WidthUD->position();
    EXPECT_EQ(smallHeight, dialog->TestLabel->height());
    EXPECT_EQ(smallWidth, dialog->TestLabel->width());
    dialog->chooseFont = [](display::TFontSpec& font, bool) {
        font.size = 40;
        font.color = 255;
        return true;
    };
    dialog->FontClick();
    EXPECT_GT(dialog->HeightUD->position(), smallHeight);
    EXPECT_GT(dialog->WidthUD->position(), smallWidth);
    EXPECT_EQ(dialog->HeightUD->position(), dialog->TestLabel->height());
    EXPECT_EQ(dialog->TestLabel->font().color, 255);
    // Off again: the controls are enabled and the preview takes their size.
    dialog->AutoSizeC->setChecked(false);
    EXPECT_TRUE(dialog->WidthE->isEnabled());
    type(dialog->WidthE, QStringLiteral("300"));
    dialog->AutoSizeCClick();
    EXPECT_EQ(dialog->TestLabel->width(), 300);
}

TEST_F(LabelEditTest, CancelledFontAndColourChangeNothing) {
    const display::TFontSpec before = dialog->TestLabel->font();
    const qint32 colourBefore = dialog->TestLabel->color();
    dialog->chooseFont = [](display::TFontSpec& font, bool) {
        font.size = 50;
        return false;
    };
    dialog->chooseColor = [](qint32& colour) {
        colour = 123;
        return false;
    };
    dialog->FontClick();
    dialog->ColorClick();
    EXPECT_EQ(dialog->TestLabel->font(), before);
    EXPECT_EQ(dialog->TestLabel->color(), colourBefore);
}

TEST_F(LabelEditTest, FixedPitchChoiceReachesTheFontDialog) {
    std::optional<bool> asked;
    dialog->chooseFont = [&](display::TFontSpec&, bool fixedPitchOnly) {
        asked = fixedPitchOnly;
        return false;
    };
    dialog->ShowFixedPitchOnly->setChecked(true);
    dialog->FontClick();
    EXPECT_EQ(asked, true);
    dialog->ShowFixedPitchOnly->setChecked(false);
    dialog->FontClick();
    EXPECT_EQ(asked, false);
}

// The anchor the dialog shows and takes is the design file's "X".
TEST_F(LabelEditTest, AnchorsOfRightAndCentredLabels) {
    struct Case {
        TAlignment alignment;
        int left, width;
        int shownAnchor;
        int newAnchor, newWidth;
        int newLeft;
    };
    const Case cases[] = {
        {TAlignment::Right, 100, 50, 150, 200, 60, 140},
        {TAlignment::Center, 10, 51, 35, 35, 51, 10},
        {TAlignment::Center, 10, 50, 35, 100, 31, 85},
        {TAlignment::Left, 7, 30, 7, 9, 30, 9},
    };
    for (const Case& c : cases) {
        TSLabel* l = placed(2, c.alignment, c.left, 20, c.width, 18);
        dialog->fillFrom(*l);
        EXPECT_EQ(dialog->LeftUD->position(), c.shownAnchor) << c.left << " " << c.width;
        EXPECT_EQ(dialog->WidthUD->position(), c.width);
        EXPECT_EQ(dialog->LAlignmentCB->currentIndex(), int(c.alignment));
        EXPECT_FALSE(dialog->WidthE->isEnabled() && dialog->AutoSizeC->isChecked());
        type(dialog->LeftE, QString::number(c.newAnchor));
        type(dialog->WidthE, QString::number(c.newWidth));
        dialog->applyTo(*l);
        EXPECT_EQ(l->left(), c.newLeft) << c.left << " " << c.width;
        EXPECT_EQ(l->width(), c.newWidth);
        EXPECT_EQ(l->top(), 20);
        EXPECT_EQ(l->alignment(), c.alignment);
    }
}

// An auto-sized label whose text changes in the dialog stays at the anchor
// the dialog showed: a right-aligned one keeps its right edge there.
TEST_F(LabelEditTest, AutoSizedLabelKeepsItsAnchorWhenItsTextChanges) {
    for (const TAlignment alignment : {TAlignment::Left, TAlignment::Right, TAlignment::Center}) {
        TSLabel* l = label(3);
        l->setAutoSize(true);
        l->setAlignment(alignment);
        l->setCaption(QStringLiteral("12"));
        l->setLeft(200);
        l->setTop(20);
        l->setVisible(true);
        dialog->fillFrom(*l);
        ASSERT_TRUE(dialog->AutoSizeC->isChecked());
        const int anchor = dialog->LeftUD->position();
        for (const QString& text : {QStringLiteral("12345678"), QStringLiteral("1")}) {
            type(dialog->Edit1, text);
            dialog->applyTo(*l);
            ASSERT_EQ(l->caption(), text);
            EXPECT_EQ(QSize(l->width(), l->height()), l->textExtent());
            const int x = alignment == TAlignment::Right    ? l->left() + l->width()
                          : alignment == TAlignment::Center ? l->left() + l->width() / 2
                                                            : l->left();
            EXPECT_EQ(x, anchor) << int(alignment) << ' ' << text.toStdString();
            dialog->fillFrom(*l);
            EXPECT_EQ(dialog->LeftUD->position(), anchor);
        }
        // Auto size switched on in the dialog for a label of another width.
        l->setAutoSize(false);
        l->setWidth(100);
        dialog->fillFrom(*l);
        const int fixedAnchor = dialog->LeftUD->position();
        dialog->AutoSizeC->setChecked(true);
        dialog->applyTo(*l);
        ASSERT_TRUE(l->autoSize());
        EXPECT_EQ(dialog->WidthUD->position(), l->width());
        dialog->fillFrom(*l);
        EXPECT_EQ(dialog->LeftUD->position(), fixedAnchor) << int(alignment);
    }
}

TEST_F(LabelEditTest, FillAndApplyCarryEveryValue) {
    TSLabel* l = placed(5, TAlignment::Left, 30, 40, 120, 30);
    l->setCaption(QStringLiteral("Home"));
    l->setColor(255);
    l->setTransparent(true);
    display::TFontSpec font;
    font.name = QStringLiteral("Liberation Sans");
    font.size = 20;
    font.color = 65535;
    font.bold = true;
    l->setFont(font);
    l->ChangeEvent = 3;
    l->Content = 58;
    l->Position = 6;
    l->Number = 12;
    dialog->fillFrom(*l);
    EXPECT_EQ(dialog->Edit1->text(), "Home");
    EXPECT_EQ(dialog->TestLabel->caption(), "Home");
    EXPECT_EQ(dialog->LabelNameL->text(), "Label5");
    EXPECT_TRUE(dialog->TransparentCB->isChecked());
    EXPECT_FALSE(dialog->AutoSizeC->isChecked());
    EXPECT_EQ(dialog->TopUD->position(), 40);
    EXPECT_EQ(dialog->HeightUD->position(), 30);
    EXPECT_EQ(dialog->ChangeEventCB->currentIndex(), 3);
    EXPECT_EQ(dialog->ContentCB->currentIndex(), 58);
    EXPECT_EQ(dialog->PositionCB->currentIndex(), 6);
    EXPECT_EQ(dialog->PlaceCB->currentIndex(), 12);

    // The user's changes reach the label.
    type(dialog->Edit1, QStringLiteral("Guest"));
    dialog->chooseColor = [](qint32& colour) {
        colour = 8421504;
        return true;
    };
    dialog->ColorClick();
    dialog->LAlignmentCB->setCurrentIndex(1);
    dialog->LAlignmentCBChange();
    dialog->TransparentCB->setChecked(false);
    dialog->PositionCB->setCurrentIndex(7);
    type(dialog->HeightE, QStringLiteral("44"));
    dialog->applyTo(*l);
    EXPECT_EQ(l->caption(), "Guest");
    EXPECT_EQ(l->color(), 8421504);
    EXPECT_EQ(l->font(), font);
    EXPECT_EQ(l->alignment(), TAlignment::Right);
    EXPECT_EQ(l->left(), 30 - 120);
    EXPECT_EQ(l->height(), 44);
    EXPECT_FALSE(l->transparent());
    EXPECT_EQ(l->Position, 7);
    EXPECT_EQ(l->Content, 58);

    // Auto size on: the label measures itself, the size controls do not count.
    dialog->fillFrom(*l);
    dialog->AutoSizeC->setChecked(true);
    type(dialog->Edit1, QStringLiteral("A much longer text than before"));
    dialog->applyTo(*l);
    EXPECT_TRUE(l->autoSize());
    EXPECT_EQ(QSize(l->width(), l->height()), l->textExtent());
}

// A long caption (a design line may hold any length) comes back whole.
TEST_F(LabelEditTest, LongCaptionIsKeptWhole) {
    TSLabel* l = placed(8, TAlignment::Left, 0, 0, 50, 20);
    const QString text(100000, QLatin1Char('x'));
    l->setCaption(text);
    dialog->fillFrom(*l);
    dialog->applyTo(*l);
    EXPECT_EQ(l->caption().size(), text.size());
    type(dialog->Edit1, text + QLatin1Char('y'));
    dialog->applyTo(*l);
    EXPECT_EQ(l->caption().size(), text.size() + 1);
}

// The text is one line, as a design line holds it: pasted text ends at its
// first line break (a spreadsheet cell copies with one), what stood behind
// the cursor stays; a text set with line breaks keeps its first line.
TEST_F(LabelEditTest, PastedLineBreakEndsTheText) {
    const struct {
        const char* name;
        QString before;
        int cursor;
        QString pasted;
        QString expected;
    } cases[] = {
        {"cell with its line end", "", 0, "Team A\r\n", "Team A"},
        {"two lines into a text", "ABCD", 2, "Team A\r\nx", "ABTeam ACD"},
        {"line feed first", "AB", 2, "\nX", "AB"},
        {"carriage return alone", "", 0, "one\rtwo", "one"},
        {"one line", "AB", 1, "x y", "Ax yB"},
    };
    TSLabel* l = placed(9, TAlignment::Center, 100, 10, 50, 20);
    l->setAutoSize(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->fillFrom(*l);
        type(dialog->Edit1, c.before);
        dialog->Edit1->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(c.pasted);
        dialog->Edit1->paste();
        EXPECT_EQ(dialog->Edit1->text(), c.expected);
        dialog->applyTo(*l);
        EXPECT_EQ(l->caption(), c.expected);
    }
    type(dialog->Edit1, "first\r\nApplication Exit\r\n");
    EXPECT_EQ(dialog->Edit1->text(), "first");
}

// The platform's font dialog with the colour choice: the font chosen there
// reaches the preview; cancelled, nothing changes.
TEST_F(LabelEditTest, FontDialogChoosesFontAndFixedPitchOnly) {
    for (bool fixedPitch : {false, true}) {
        dialog->ShowFixedPitchOnly->setChecked(fixedPitch);
        std::optional<bool> monospacedOffered;
        whenLabelDialogModal([&](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), "FontDialog1");
            auto* fonts = modal->findChild<QFontDialog*>();
            ASSERT_NE(fonts, nullptr);
            monospacedOffered = fonts->testOption(QFontDialog::MonospacedFonts);
            QFont chosen(QStringLiteral("Liberation Mono"));
            chosen.setPointSize(fixedPitch ? 30 : 24);
            chosen.setUnderline(true);
            fonts->setCurrentFont(chosen);
            qobject_cast<QDialog*>(modal)->accept();
        });
        dialog->FontClick(); // the platform's dialog, as built
        EXPECT_EQ(monospacedOffered, fixedPitch);
        EXPECT_EQ(dialog->TestLabel->font().size, fixedPitch ? 30 : 24);
        EXPECT_TRUE(dialog->TestLabel->font().underline);
    }
}

// The preview shows the working copy: its background colour behind its text.
TEST_F(LabelEditTest, PreviewShowsTheWorkingCopy) {
    dialog->show();
    dialog->TestLabel->setTransparent(false);
    dialog->TestLabel->setColor(0x00FF00);
    type(dialog->Edit1, QStringLiteral("Preview"));
    const QImage shown = dialog->PreviewSurface->grab().toImage();
    const QPoint inside(dialog->TestLabel->left() + 1, dialog->TestLabel->top() + 1);
    ASSERT_TRUE(shown.rect().contains(inside));
    EXPECT_EQ(shown.pixelColor(inside), QColor(0, 255, 0));
    EXPECT_EQ(dialog->TestLabel->caption(), "Preview");
    dialog->hide();
}

// The colour dialog starts at the preview's colour and gives back a colour
// number with red in the low byte.
TEST_F(LabelEditTest, ColourDialogPresetAndChosenColourNumber) {
    dialog->TestLabel->setColor(0x0000FF); // red
    QColor preset;
    whenLabelDialogModal([&](QWidget* modal) {
        auto* colours = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(colours, nullptr);
        preset = colours->currentColor();
        colours->setCurrentColor(QColor(1, 2, 3));
        colours->accept();
    });
    dialog->ColorClick();
    EXPECT_EQ(preset, QColor(255, 0, 0));
    EXPECT_EQ(dialog->TestLabel->color(), 1 | 2 << 8 | 3 << 16);
}

// A number read from a file that lies outside its list shows no selection
// and is kept when the dialog is confirmed.
TEST_F(LabelEditTest, StoredNumberOutsideItsListIsKept) {
    TSLabel* l = placed(1, TAlignment::Left, 0, 0, 50, 20);
    l->ChangeEvent = 24;
    l->Content = 138;
    l->Position = -2;
    l->Number = 999;
    dialog->fillFrom(*l);
    for (QComboBox* list : {dialog->ChangeEventCB, dialog->ContentCB, dialog->PositionCB, dialog->PlaceCB})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    dialog->applyTo(*l);
    EXPECT_EQ(l->ChangeEvent, 24);
    EXPECT_EQ(l->Content, 138);
    EXPECT_EQ(l->Position, -2);
    EXPECT_EQ(l->Number, 999);
}

// Lines of a design read into the canvas, through the dialog and OK, saved:
// the binding numbers come back as they were and the console reads them.
TEST_F(LabelEditTest, BindingsRoundTripThroughDesignAndConsole) {
    const QStringList lines = {"Label 0 Text Score", "Label 0 Settings 3 58 6 12", "Label 0 Visible 1"};
    ExecuteDesignLines(model(), lines, workDir.path());
    QStringList designLines = lines;
    DesignSwitches switches;
    EditorState state;
    LinesToEditorState(model(), designLines, switches, state);
    dialog->fillFrom(*label(0));
    EXPECT_EQ(dialog->ContentCB->currentText(), "MS: Score");
    EXPECT_EQ(dialog->PositionCB->currentText(), "MS: Home");
    dialog->applyTo(*label(0));
    const QStringList saved = DesignToLines(model(), switches, workDir.path());
    ASSERT_TRUE(saved.contains("Label 0 Settings 3 58 6 12")) << saved.join('\n').toStdString();
    const console::LabelSettings read = console::settingsFromLine(QStringLiteral("Label 0 Settings 3 58 6 12"));
    EXPECT_EQ(read.Content, console::ContentScore);
    EXPECT_EQ(read.Position, console::PositionHome);
}

class LabelPropertiesTest : public LabelEditTest {
protected:
    // The operator opens the label's Font dialog, does there what `operate`
    // does and closes both dialogs with OK: what the label dialog returns.
    int editInFontDialog(TSLabel* l, const std::function<void(QFontDialog*)>& operate) {
        whenLabelDialogModal([&](QWidget*) {
            whenLabelDialogModal([&](QWidget* modal) {
                auto* fonts = modal->findChild<QFontDialog*>();
                ASSERT_NE(fonts, nullptr);
                operate(fonts);
                auto* buttons = modal->findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                buttons->button(QDialogButtonBox::Ok)->click();
            });
            dialog->Font->click();
            dialog->OK->click();
        });
        return editLabelProperties(form, *l, *dialog);
    }

    // Label 3 in the family, 12 points, bold and italic as given.
    TSLabel* labelInFont(const char* family, bool bold, bool italic) {
        TSLabel* l = placed(3, TAlignment::Left, 10, 10, 80, 20);
        display::TFontSpec font = l->font();
        font.name = QString::fromLatin1(family);
        font.size = 12;
        font.bold = bold;
        font.italic = italic;
        l->setFont(font);
        return l;
    }

    TForm1 form;
};

TEST_F(LabelPropertiesTest, OkAppliesAndMarksUnsavedCancelChangesNothing) {
    TSLabel* l = placed(4, TAlignment::Right, 100, 10, 50, 20);
    l->setCaption(QStringLiteral("before"));
    struct Case {
        int key; // pressed in Edit1 after typing
        int result;
        int left;
        QString caption;
        bool saved;
    };
    const Case cases[] = {
        {Qt::Key_Escape, 2, 100, QStringLiteral("before"), true},
        {Qt::Key_Return, 1, 140, QStringLiteral("typed"), false},
    };
    for (const Case& c : cases) {
        form.Saved = true;
        whenLabelDialogModal([&](QWidget* modal) {
            EXPECT_EQ(modal, dialog.get());
            EXPECT_EQ(dialog->LeftUD->position(), 150);
            type(dialog->LeftE, QStringLiteral("200"));
            type(dialog->WidthE, QStringLiteral("60"));
            dialog->Edit1->setFocus();
            type(dialog->Edit1, QStringLiteral("typed"));
            pressLabelDialogKey(dialog->Edit1, c.key);
        });
        EXPECT_EQ(editLabelProperties(form, *l, *dialog), c.result);
        EXPECT_EQ(l->left(), c.left);
        EXPECT_EQ(l->caption(), c.caption);
        EXPECT_EQ(form.Saved, c.saved);
    }
}

TEST_F(LabelPropertiesTest, ButtonsGiveTheirModalResults) {
    TSLabel* l = placed(6, TAlignment::Left, 5, 5, 20, 20);
    for (auto [button, result] : {std::pair{dialog->Cancel, 2}, {dialog->OK, 1}}) {
        whenLabelDialogModal([button = button](QWidget*) { button->click(); });
        EXPECT_EQ(editLabelProperties(form, *l, *dialog), result);
    }
}

// The font dialog gives back the label's font with what the operator changed
// there and nothing else. A label may ask for a Windows font this machine
// lacks ("Arial", the preset of every new label): the dialog shows an
// installed stand-in with all its styles, so that Bold can be chosen, and the
// label keeps its family, its styles and its effects unless the operator
// changes them; fixed-pitch fonts and installed families alike.
struct FontStyles {
    bool bold = false, italic = false, underline = false, strikeout = false;
};

struct FontDialogCase {
    const char* name;
    const char* family;
    bool fixedPitch;
    FontStyles given;
    // The operator: the family picked from the list (nullptr: left), the
    // size picked (12: left), the style picked as bold/italic (-1: left;
    // bit 0 bold, bit 1 italic), the underline box clicked.
    const char* picked;
    int size;
    int style;
    bool underlineClicked;
    const char* saved;
    FontStyles expected;
};

void PrintTo(const FontDialogCase& c, std::ostream* os) {
    *os << c.name;
}

// The font dialog's lists, as the operator clicks them: family, style, size.
QListView* fontList(QFontDialog* fonts, int which) {
    const QList<QListView*> lists = fonts->findChildren<QListView*>();
    return which < lists.size() ? lists[which] : nullptr;
}

// Makes the first row that `matches` the current one, as a click does.
bool pick(QListView* list, const std::function<bool(const QString&)>& matches) {
    for (int row = 0; list && row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (matches(index.data().toString())) {
            list->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

// The style picked, then the family (nullptr: left), as the operator clicks
// them, and the events of the clicks handled; false when one is not listed.
bool pickStyleThenFamily(QFontDialog* fonts, const char* style, const char* family) {
    bool picked = true;
    if (style)
        picked = pick(fontList(fonts, 1), [&](const QString& s) { return s == QLatin1String(style); });
    if (family)
        picked = picked && pick(fontList(fonts, 0), [&](const QString& f) { return f == QLatin1String(family); });
    QCoreApplication::processEvents();
    return picked;
}

class FontDialogTest : public LabelPropertiesTest, public ::testing::WithParamInterface<FontDialogCase> {};

TEST_P(FontDialogTest, FontDialogChangesOnlyWhatTheOperatorChanged) {
    const FontDialogCase& c = GetParam();
    const QString family = QString::fromLatin1(c.family);
    const bool missing = !QFontDatabase::hasFamily(family);
    if (c.picked && !QFontDatabase::hasFamily(QString::fromLatin1(c.picked)))
        GTEST_SKIP() << c.picked << " is not installed here: the case picks it in the font dialog";
    TSLabel* l = placed(3, TAlignment::Left, 10, 10, 80, 20);
    display::TFontSpec font = l->font();
    font.name = family;
    font.size = 12;
    font.bold = c.given.bold;
    font.italic = c.given.italic;
    font.underline = c.given.underline;
    font.strikeout = c.given.strikeout;
    font.color = 0x00FF00;
    l->setFont(font);
    dialog->ShowFixedPitchOnly->setChecked(c.fixedPitch);
    QString shownFamily;
    QStringList shownStyles;
    bool picked = true;
    ASSERT_EQ(editInFontDialog(l, [&](QFontDialog* fonts) {
        shownFamily = fonts->currentFont().family();
        shownStyles = QFontDatabase::styles(shownFamily);
        if (c.picked)
            picked = pick(fontList(fonts, 0), [&](const QString& f) { return f == QLatin1String(c.picked); });
        if (c.style >= 0) {
            const QString in = fonts->currentFont().family();
            picked = picked && pick(fontList(fonts, 1), [&](const QString& style) {
                         const QFont face = QFontDatabase::font(in, style, 12);
                         return face.bold() == bool(c.style & 1) && face.italic() == bool(c.style & 2);
                     });
        }
        if (c.size != 12)
            picked = picked && pick(fontList(fonts, 2), [&](const QString& s) { return s.toInt() == c.size; });
        if (c.underlineClicked) {
            QCheckBox* underline = nullptr;
            for (QCheckBox* box : fonts->findChildren<QCheckBox*>())
                if (box->text().remove('&') == QLatin1String("Underline"))
                    underline = box;
            ASSERT_NE(underline, nullptr);
            underline->click();
        }
        }), 1);
    EXPECT_TRUE(picked) << "the operator's choice was not offered; styles shown: "
                        << shownStyles.join(", ").toStdString();
    if (missing) {
        EXPECT_NE(shownFamily, family) << "the dialog shows an installed stand-in";
    }
    // Every style can be chosen for the family shown.
    for (bool bold : {false, true})
        EXPECT_TRUE(std::any_of(shownStyles.begin(), shownStyles.end(), [&](const QString& style) {
            return QFontDatabase::font(shownFamily, style, 12).bold() == bold;
        })) << shownFamily.toStdString() << ": " << shownStyles.join(", ").toStdString();
    const display::TFontSpec got = l->font();
    EXPECT_EQ(got.name, QString::fromLatin1(c.saved));
    EXPECT_EQ(got.size, c.size);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.italic, c.expected.italic);
    EXPECT_EQ(got.underline, c.expected.underline);
    EXPECT_EQ(got.strikeout, c.expected.strikeout);
    EXPECT_EQ(got.color, 0x00FF00);
    const QStringList lines = designer::DesignToLines(model(), {}, workDir.path());
    const auto line = [](const char* key, const QString& value) {
        return QStringLiteral("Label 3 %1 %2").arg(QLatin1String(key), value);
    };
    for (const QString& expected :
         {line("FontName", QString::fromLatin1(c.saved)), line("FontSize", QString::number(c.size)),
          line("FontBold", QString::number(int(c.expected.bold))),
          line("FontItalic", QString::number(int(c.expected.italic)))})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " in "
                                              << lines.filter("Label 3 Font").join('|').toStdString();
}

constexpr FontStyles kPlain{};
constexpr FontStyles kBold{true, false, false, false};
constexpr FontStyles kItalic{false, true, false, false};
constexpr FontStyles kBoldItalic{true, true, false, false};
constexpr FontStyles kEverything{true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Families, FontDialogTest,
    ::testing::Values(
        FontDialogCase{"MissingNothingChanged", "Arial", false, kEverything, nullptr, 12, -1, false, "Arial",
                       kEverything},
        FontDialogCase{"MissingSizeChanged", "Arial", false, kBoldItalic, nullptr, 20, -1, false, "Arial",
                       kBoldItalic},
        FontDialogCase{"MissingScriptFontSizeChanged", "Comic Sans MS", false, kBoldItalic, nullptr, 16, -1, false,
                       "Comic Sans MS", kBoldItalic},
        FontDialogCase{"MissingBoldPicked", "Arial", false, kPlain, nullptr, 12, 1, false, "Arial", kBold},
        FontDialogCase{"MissingScriptFontBoldPicked", "Comic Sans MS", false, kPlain, nullptr, 12, 1, false,
                       "Comic Sans MS", kBold},
        FontDialogCase{"MissingRegularPicked", "Arial", false, kBoldItalic, nullptr, 12, 0, false, "Arial", kPlain},
        FontDialogCase{"MissingUnderlineSwitchedOff", "Arial", false, kEverything, nullptr, 12, -1, true, "Arial",
                       {true, true, false, true}},
        FontDialogCase{"MissingFixedPitch", "Courier New", true, kBold, nullptr, 16, -1, false, "Courier New", kBold},
        FontDialogCase{"MissingAnotherPicked", "Times New Roman", false, kBoldItalic, "DejaVu Serif", 12, -1, false,
                       "DejaVu Serif", kBoldItalic},
        FontDialogCase{"InstalledNothingChanged", "Liberation Sans", false, kEverything, nullptr, 12, -1, false,
                       "Liberation Sans", kEverything},
        FontDialogCase{"InstalledBoldPicked", "Liberation Serif", false, kPlain, nullptr, 12, 1, false,
                       "Liberation Serif", kBold}),
    [](const auto& info) { return std::string(info.param.name); });

// The font dialog shows the label's face, and a family picked there keeps
// the label's weight and slant, or those of the style the operator picked,
// in the face of that family closest to them; italic comes only from the
// operator's pick. DejaVu names its regular face "Book", which the dialog's
// own choice by name misses. With the DejaVu and Liberation fonts only.
TEST_F(LabelPropertiesTest, FontDialogKeepsWeightAndSlantAcrossFamilies) {
    QStringList fonts;
    for (const QString& name : QDir(vistrel::test::kDejaVuFonts).entryList({"DejaVuSans*.ttf", "DejaVuSerif*.ttf"}))
        if (!name.contains("Mono"))
            fonts << vistrel::test::kDejaVuFonts + name;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        for (const char* family : {"LiberationSans-", "LiberationSerif-"})
            fonts << vistrel::test::kLiberationFonts + family + style + ".ttf";
    struct Case {
        const char* name;
        const char* family;
        FontStyles given;
        const char* shown;       // the style the dialog shows at its start
        const char* pickedStyle; // nullptr: none picked
        const char* picked;      // the family picked then; nullptr: none
        const char* chosen;      // the style shown at OK
        FontStyles expected;
    } cases[] = {
        {"upright to DejaVu Sans", "Liberation Sans", kPlain, "Regular", nullptr, "DejaVu Sans", "Book", kPlain},
        {"upright to DejaVu Serif", "Liberation Sans", kPlain, "Regular", nullptr, "DejaVu Serif", "Book", kPlain},
        {"upright to Liberation Serif", "Liberation Sans", kPlain, "Regular", nullptr, "Liberation Serif", "Regular",
         kPlain},
        {"bold italic to DejaVu Sans", "Liberation Sans", kBoldItalic, "Bold Italic", nullptr, "DejaVu Sans",
         "Bold Oblique", kBoldItalic},
        {"DejaVu Sans upright", "DejaVu Sans", kPlain, "Book", nullptr, nullptr, "Book", kPlain},
        {"DejaVu Serif bold to Liberation Sans", "DejaVu Serif", kBold, "Bold", nullptr, "Liberation Sans", "Bold",
         kBold},
        {"a light style picked, then Liberation Sans", "DejaVu Sans", kPlain, "Book", "ExtraLight", "Liberation Sans",
         "Regular", kPlain},
        {"oblique picked, then DejaVu Serif", "DejaVu Sans", kPlain, "Book", "Oblique", "DejaVu Serif", "Italic",
         kItalic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!vistrel::test::withOnlyFonts(c.name, fonts))
            continue;
        TSLabel* l = labelInFont(c.family, c.given.bold, c.given.italic);
        QString shown, chosen;
        bool picked = true;
        ASSERT_EQ(editInFontDialog(l, [&](QFontDialog* fonts) {
        shown = fonts->currentFont().styleName();
        picked = pickStyleThenFamily(fonts, c.pickedStyle, c.picked);
        chosen = fonts->currentFont().styleName();
        }), 1);
        EXPECT_TRUE(picked);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(chosen, QString::fromLatin1(c.chosen));
        const display::TFontSpec got = l->font();
        EXPECT_EQ(got.name, QString::fromLatin1(c.picked ? c.picked : c.family));
        EXPECT_EQ(got.bold, c.expected.bold);
        EXPECT_EQ(got.italic, c.expected.italic);
        const QStringList lines = designer::DesignToLines(model(), {}, workDir.path());
        for (const QString& expected : {QStringLiteral("Label 3 FontBold %1").arg(int(c.expected.bold)),
                                        QStringLiteral("Label 3 FontItalic %1").arg(int(c.expected.italic))})
            EXPECT_TRUE(lines.contains(expected))
                << expected.toStdString() << " in " << lines.filter("Label 3 Font").join('|').toStdString();
    }
}

// A family the system has from two foundries, as Debian has each URW family
// as OpenType and as Type 1 files: the dialog lists it only by foundry
// ("URW Gothic [urw]", "URW Gothic [UKWN]"). It opens on the label's family
// there and on its face, a style picked there reaches the label, and a
// family picked by such an entry is saved by its name alone. Liberation Sans
// and a Liberation Serif renamed "Twofold Serif" (after the dialog's generic
// "Sans Serif", as "URW Gothic" is), each from its own foundry and from a
// second one; DejaVu Sans from one.
TEST_F(LabelPropertiesTest, FontDialogOfAFamilyListedByFoundry) {
    QStringList fonts, twofold;
    for (const QString& name : QDir(vistrel::test::kDejaVuFonts).entryList({"DejaVuSans*.ttf"}))
        if (!name.contains("Mono"))
            fonts << vistrel::test::kDejaVuFonts + name;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        for (const char* family : {"LiberationSans-", "LiberationSerif-"})
            twofold << vistrel::test::kLiberationFonts + family + style + ".ttf";
    const vistrel::test::FontFilesOfFoundry second = vistrel::test::fromFoundry("vxq", twofold);
    fonts += twofold + second.fontFiles;
    const QString rules = second.rules +
                          "<match target=\"scan\"><test name=\"family\"><string>Liberation Serif</string>"
                          "</test><edit name=\"family\" mode=\"assign_replace\">"
                          "<string>Twofold Serif</string></edit></match>";
    struct Case {
        const char* name;
        const char* family;
        FontStyles given;
        const char* shown;       // the style the dialog shows at its start
        const char* pickedStyle; // nullptr: none picked
        const char* picked;      // the entry picked then; nullptr: none
        const char* saved;       // FontName
        FontStyles expected;
    } cases[] = {
        {"bold, nothing picked", "Twofold Serif", kBold, "Bold", nullptr, nullptr, "Twofold Serif", kBold},
        {"bold, Regular picked", "Twofold Serif", kBold, "Bold", "Regular", nullptr, "Twofold Serif", kPlain},
        {"bold italic, Italic picked", "Twofold Serif", kBoldItalic, "Bold Italic", "Italic", nullptr, "Twofold Serif",
         kItalic},
        {"italic, Bold Italic picked", "Liberation Sans", kItalic, "Italic", "Bold Italic", nullptr, "Liberation Sans",
         kBoldItalic},
        {"the family from its own foundry picked", "Liberation Sans", kBold, "Bold", nullptr, "Liberation Sans [1ASC]",
         "Liberation Sans", kBold},
        {"the family from the second foundry picked", "Liberation Sans", kBold, "Bold", nullptr,
         "Liberation Sans [vxq]", "Liberation Sans", kBold},
        {"another family picked by its entry", "DejaVu Sans", kItalic, "Oblique", nullptr, "Twofold Serif [vxq]",
         "Twofold Serif", kItalic},
        {"a style, then another family", "DejaVu Sans", kPlain, "Book", "Bold", "Liberation Sans [1ASC]",
         "Liberation Sans", kBold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!vistrel::test::withOnlyFonts(c.name, fonts, rules))
            continue;
        TSLabel* l = labelInFont(c.family, c.given.bold, c.given.italic);
        QString shownEntry, listEntry, shown;
        bool picked = true;
        ASSERT_EQ(editInFontDialog(l, [&](QFontDialog* fonts) {
        shownEntry = fonts->currentFont().family();
        listEntry = fontList(fonts, 0)->currentIndex().data().toString();
        shown = fonts->currentFont().styleName();
        picked = pickStyleThenFamily(fonts, c.pickedStyle, c.picked);
        }), 1);
        EXPECT_TRUE(picked);
        // The label's family, by one of its foundries where it is listed so.
        const QString family = QString::fromLatin1(c.family);
        EXPECT_TRUE(shownEntry == family || shownEntry.startsWith(family + " [")) << shownEntry.toStdString();
        EXPECT_EQ(listEntry, shownEntry);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        const QStringList lines = designer::DesignToLines(model(), {}, workDir.path());
        for (const QString& expected : {QStringLiteral("Label 3 FontName %1").arg(QLatin1String(c.saved)),
                                        QStringLiteral("Label 3 FontBold %1").arg(int(c.expected.bold)),
                                        QStringLiteral("Label 3 FontItalic %1").arg(int(c.expected.italic))})
            EXPECT_TRUE(lines.contains(expected))
                << expected.toStdString() << " in " << lines.filter("Label 3 Font").join('|').toStdString();
    }
}

// In the running editor a label opens the label dialog the program created;
// an object without a dialog of its own opens nothing.
TEST_F(LabelEditTest, ObjectPropertiesOpenTheLabelDialogOfTheEditor) {
    DesignerForms forms;
    forms.Form1->show();
    ASSERT_TRUE(forms.Form1->Evaluation);
    TSLabel* l = forms.Form1->Evaluation->Labels[0];
    l->setVisible(true);
    l->Content = 58;
    forms.Form1->Saved = true;
    QString opened;
    whenLabelDialogModal([&](QWidget* modal) {
        opened = modal->objectName();
        forms.LabelEdit->PositionCB->setCurrentIndex(7);
        forms.LabelEdit->OK->click();
    });
    forms.Form1->editObjectProperties(l);
    EXPECT_EQ(opened, "LabelEdit");
    EXPECT_EQ(l->Position, 7);
    EXPECT_EQ(l->Content, 58);
    EXPECT_FALSE(forms.Form1->Saved);
    forms.Form1->Saved = true;
    QObject other;
    forms.Form1->editObjectProperties(&other);
    EXPECT_TRUE(forms.Form1->Saved);
}

} // namespace
} // namespace vistrel::designer
