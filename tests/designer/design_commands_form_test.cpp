// The editor's whole-design commands in the forms as the program builds
// them: New, Design Values, Clear Design and Edit Script, with their two
// dialogs answered by the test, and the stored "Save Design as Unicode".
#include "common/language_loader.h"
#include "common/regtools.h"
#include "common/up_down.h"
#include "common/widget_targets.h"
#include "designer/core/design_file.h"
#include "designer/core/design_values.h"
#include "designer/designer_forms.h"
#include "designer/edit_script_dialog.h"
#include "designer/form1.h"
#include "tests/designer/editor_forms.h"
#include "designer/label_edit_dialog.h"
#include "designer/language/load_language_design_dialogs.h"
#include "designer/new_design_dialog.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "display/graphic_control.h"
#include "display/slabel.h"
#include "platform/registry.h"
#include "tests/designer/dialog_answer.h"
#include "tests/support/qt_print.h"
#include "tests/support/file_answers.h"
#include "tests/support/full_disk.h"
#include "tests/support/language_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::designer {
namespace {

using platform::Registry;
using platform::RegistryRoot;

// Registry key of the editor's settings; the tests read stored values such as "Default new
// Transparency" and "Save Design as unicode" back from it.
const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings");

class DesignCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the settings file makes each test start from the built-in defaults.
        QFile::remove(Registry::settingsFilePath());
        // The static counter gives each test its own folder, commands1, commands2 and so on, so
        // design files written by one test are never seen by the next; the folder is made current
        // before the forms are built.
        static int run = 0;
        const QString start = vistrel::test::testRoot() + QStringLiteral("/commands%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(start));
        ASSERT_TRUE(QDir::setCurrent(start));
        startEditor();
    }
    // Destroying the forms is what stores settings such as "Save Design as unicode", as
    // SaveAsUnicodeIsKeptFromRunToRun checks.
    void TearDown() override { forms.reset(); }

    // Builds every form anew and shows the main form placed; calling it again stands for a second
    // run of the program.
    void startEditor() {
        forms = std::make_unique<DesignerForms>();
        test::showPlaced(form());
    }
    TForm1* form() const { return forms->Form1.get(); }
    TNewDesign* dialog() const { return forms->NewDesign; }
    TEditScript* script() const { return forms->EditScript; }
    display::TEvaluation& model() const { return *form()->Evaluation; }

    // Runs the command; while its dialog is shown, look() sees it and the
    // dialog closes with result.
    void answer(QDialog* shown, QAction* command, int result, const std::function<void()>& look = {}) {
        // The zero-delay timer fires from the event loop of the modal dialog the command opens, so
        // look() sees the dialog open and done(result) ends it with that result, 1 for Ok and 2
        // for Cancel as the button test shows; seen stays false if the dialog was not shown when
        // the timer fired.
        bool seen = false;
        QTimer::singleShot(0, shown, [&] {
            seen = shown->isVisible();
            if (look)
                look();
            shown->done(result);
        });
        command->trigger();
        EXPECT_TRUE(seen) << shown->objectName().toStdString();
    }

    // Shows labels as a design does, each with its visible line.
    void showLabels(std::initializer_list<int> numbers) {
        // Evaluates the Text, X and Visible lines as a design would and adds each visible line to
        // VisibleLines by hand, then sets NextLabel one past the highest number: {0, 149} gives
        // 150.
        for (int n : numbers) {
            for (const QString& line :
                 {QStringLiteral("Label %1 Text L%1").arg(n), QStringLiteral("Label %1 X %2").arg(n).arg(10 * n),
                  QStringLiteral("Label %1 Visible 1").arg(n)})
                model().EvaluateCommand(line);
            form()->VisibleLines->append(QStringLiteral("Label %1 Visible 1").arg(n));
        }
        form()->NextLabel = *std::max_element(numbers.begin(), numbers.end()) + 1;
    }

    // A design file of these bytes in the current folder; its full path.
    static QString writeDesign(const QString& name, const QByteArray& bytes) {
        // Static because it needs nothing but the current folder.
        const QString path = QDir::current().filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    void setSwitches(bool clearClient, bool saveClientInfo) {
        // Sets the two file switches of the design-values dialog, which New, Clear Design, Open
        // and the script may change.
        dialog()->ClearClientCB->setChecked(clearClient);
        dialog()->SaveClientInfoCB->setChecked(saveClientInfo);
    }

    vistrel::test::MessageRecorder messages;
    std::unique_ptr<DesignerForms> forms;
};

TEST_F(DesignCommands, NewOffersTheStoredDefaultsAndEmptiesTheDesign) {
    // Labels 0 and 149 with Add Label disabled stand for a full label table; New must hand back an
    // empty design with the Add item and the counter reset.
    showLabels({0, 149});
    form()->AddLabel->setEnabled(false);
    form()->SaveDesignDlg.FileName = QStringLiteral("old.txt");
    form()->Saved = true;
    setSwitches(false, false);

    DesignValues offered;
    DesignColors colors;
    bool clearClientShown = false;
    answer(dialog(), form()->New1, 1, [&] {
        // Inside the dialog: the values and colours offered and the Clear Client switch, which New
        // ticks although it was set off above.
        offered = dialog()->values();
        colors = dialog()->colors();
        clearClientShown = dialog()->ClearClientCB->isChecked();
        EXPECT_EQ(dialog()->ClientWidth->text(), "384");
    });
    // The seven values are stored with their defaults (the settings tests
    // list them); the last one read is there.
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, kSettings, "Default new Transparency"), 0);
    // DesignValues are x, y, width and height: the corner 0, 0 and the default size 384 x 144.
    EXPECT_EQ(offered, (DesignValues{0, 0, 384, 144}));
    // DesignColors are background, transparent colour and the transparency switch, here off.
    EXPECT_EQ(colors, (DesignColors{-16777201, 0, false}));
    EXPECT_TRUE(clearClientShown);

    // Ok applies the values: canvas size, window corner and background.
    EXPECT_EQ(form()->canvas()->size(), QSize(384, 144));
    EXPECT_EQ(form()->pos(), QPoint(0, 0));
    EXPECT_EQ(form()->canvas()->color(), -16777201);
    EXPECT_FALSE(form()->canvas()->transparentColorOn());
    EXPECT_FALSE(form()->Saved);
    EXPECT_TRUE(form()->SaveDesignDlg.FileName.isEmpty()); // the next Save asks for a file
    // New empties both line lists and resets the label counter, so the next Add Label takes slot
    // 0.
    EXPECT_TRUE(form()->VisibleLines->isEmpty());
    EXPECT_TRUE(form()->DesignLines->isEmpty());
    EXPECT_EQ(form()->NextLabel, 0);
    EXPECT_TRUE(form()->AddLabel->isEnabled());
    EXPECT_FALSE(model().Labels[0]->visible());
    EXPECT_FALSE(model().Labels[149]->visible());
    // Clear Client stays ticked after the dialog closes, so a save of the new design writes the
    // Client lines.
    EXPECT_TRUE(dialog()->ClearClientCB->isChecked());
}

TEST_F(DesignCommands, NewWithStoredValuesAndCancel) {
    // Stored settings take the place of the defaults; the stored transparency 3 is offered as the
    // switch on.
    for (const auto& [name, value] : {std::pair{"Default new Width", 200},
                                      {"Default new Height", 100},
                                      {"Default new Background Color", 255},
                                      {"Default new Transparency", 3}})
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    showLabels({2});
    form()->move(30, 40);
    const QRect before = form()->frameGeometry();
    const QSize canvasBefore = form()->canvas()->size();
    form()->Saved = true;
    setSwitches(false, false);

    answer(dialog(), form()->New1, 2, [&] {
        EXPECT_EQ(dialog()->values(), (DesignValues{0, 0, 200, 100}));
        EXPECT_EQ(dialog()->colors(), (DesignColors{255, 0, true}));
    });
    // The canvas is emptied, the window keeps its geometry, the switches
    // are back.
    EXPECT_FALSE(model().Labels[2]->visible());
    EXPECT_TRUE(form()->VisibleLines->isEmpty());
    EXPECT_EQ(form()->frameGeometry(), before);
    EXPECT_EQ(form()->canvas()->size(), canvasBefore);
    // Cancel sets both switches back to the off state they had before New, although New ticks
    // Clear Client while its dialog is open.
    EXPECT_FALSE(dialog()->ClearClientCB->isChecked());
    EXPECT_FALSE(dialog()->SaveClientInfoCB->isChecked());
    // Even cancelled, New forgets the file name, so the next Save asks for one.
    EXPECT_TRUE(form()->SaveDesignDlg.FileName.isEmpty());
}

TEST_F(DesignCommands, NewWithAZeroSizeKeepsTheCanvasUsable) {
    // A width or height of 0 leaves that side as it was: 0 x 0 keeps the start size, 200 x 0 takes
    // width 200 and the old height, and 0 x 50 keeps the width 200 from the step before and takes
    // height 50.
    const QSize before = form()->canvas()->size();
    // Each new design is unsaved: the next New's question gives it up.
    messages.setAnswer(platform::IdNo);
    for (const auto& [width, height, expected] :
         {std::tuple{"0", "0", before}, {"200", "0", QSize(200, before.height())}, {"0", "50", QSize(200, 50)}}) {
        answer(dialog(), form()->New1, 1, [&, w = width, h = height] {
            dialog()->ClientWidth->setText(w);
            dialog()->ClientHeight->setText(h);
        });
        EXPECT_EQ(form()->canvas()->size(), expected) << width << "x" << height;
    }
}

TEST_F(DesignCommands, DesignValuesOfferTheClientCornerAndKeepTheWindowOnOk) {
    // Client Color 255 sets the background the dialog must offer; designValuesOf derives the
    // offered corner and size from the window frame and the canvas size.
    form()->move(100, 50);
    model().EvaluateCommand("Client Color 255");
    form()->Saved = true;
    const QRect outer = form()->frameGeometry();
    const QSize client = form()->canvas()->size();

    answer(dialog(), form()->DesignValues1, 1, [&] {
        EXPECT_EQ(dialog()->values(), designValuesOf(outer, client));
        EXPECT_EQ(dialog()->colors().background, 255);
    });
    // Ok without a change keeps window and canvas, records the width in LoadClientWidth and still
    // marks the design unsaved.
    EXPECT_EQ(form()->frameGeometry(), outer);
    EXPECT_EQ(form()->canvas()->size(), client);
    EXPECT_EQ(form()->LoadClientWidth, client.width());
    EXPECT_FALSE(form()->Saved);

    // A new corner and size: the window moves by as much, the canvas takes
    // the size and the colour.
    answer(dialog(), form()->DesignValues1, 1, [&] {
        DesignValues v = dialog()->values();
        // The corner moved by 20, 10 moves the window by the same offset; the height "x" is not a
        // number, so only the width 300 and the colour 65280 apply.
        dialog()->ClientX->setText(QString::number(v.x + 20));
        dialog()->ClientY->setText(QString::number(v.y + 10));
        dialog()->ClientWidth->setText("300");
        dialog()->ClientHeight->setText("x"); // not a number: the height stays
        dialog()->BGColor->setColor(65280);
    });
    EXPECT_EQ(form()->pos(), outer.topLeft() + QPoint(20, 10));
    EXPECT_EQ(form()->canvas()->size(), QSize(300, client.height()));
    EXPECT_EQ(form()->canvas()->color(), 65280);
}

TEST_F(DesignCommands, DesignValuesKeepASizeBeyondTheDialogsRangeUntilItIsChanged) {
    // The editor's largest canvas, with a label drawn on it.
    for (const char* line : {"Client Width 16384", "Client Height 16384", "Label 0 Text L", "Label 0 X 1000",
                             "Label 0 Y 2000", "Label 0 FontSize 20", "Label 0 Visible 1"})
        model().EvaluateCommand(line);
    const display::TSLabel* label = model().Labels[0];
    // 16384 lies above the up-downs' limit of 10000, which the dialog shows instead.
    ASSERT_EQ(form()->canvas()->size(), QSize(16384, 16384));
    const QRect bounds = label->bounds();

    // Ok without a change: the up-downs show their limit, the design stays.
    answer(dialog(), form()->DesignValues1, 1, [&] {
        EXPECT_EQ(dialog()->ClientWidth->text(), "10000");
        EXPECT_EQ(dialog()->ClientHeight->text(), "10000");
    });
    // Ok with the limits shown changes nothing, since no field was edited: the label keeps its
    // bounds and font.
    EXPECT_EQ(form()->canvas()->size(), QSize(16384, 16384));
    EXPECT_EQ(label->bounds(), bounds);
    EXPECT_EQ(label->font().size, 20);

    // A width stepped down and a height typed count, within the range, and
    // rescale the design.
    answer(dialog(), form()->DesignValues1, 1, [&] {
        // The down key steps the width from the shown 10000 to 9999.
        QTest::keyClick(dialog()->ClientWidth, Qt::Key_Down);
        dialog()->ClientHeight->setText("8192");
    });
    EXPECT_EQ(form()->canvas()->size(), QSize(9999, 8192));
    EXPECT_EQ(label->bounds().topLeft(), QPoint(610, 1000)); // 1000 x 9999 / 16384, 2000 / 2
    // The font size 20 halves to 10, the height's ratio 8192 / 16384; the width's ratio would give
    // about 12.
    EXPECT_EQ(label->font().size, 10);
}

TEST_F(DesignCommands, CancelledDesignValuesRestoreTheFileSwitches) {
    // Cancel after changing both switches and the width: the switches go back, the window stays,
    // and the design still counts as saved.
    setSwitches(true, false);
    const QRect outer = form()->frameGeometry();
    form()->Saved = true;
    answer(dialog(), form()->DesignValues1, 2, [&] {
        setSwitches(false, true);
        dialog()->ClientWidth->setText("100");
    });
    EXPECT_TRUE(dialog()->ClearClientCB->isChecked());
    EXPECT_FALSE(dialog()->SaveClientInfoCB->isChecked());
    EXPECT_EQ(form()->frameGeometry(), outer);
    EXPECT_TRUE(form()->Saved);
}

TEST_F(DesignCommands, ClearDesignEmptiesTheCanvasAndKeepsTheFile) {
    // Clear Design, unlike New, opens no dialog, keeps the file name and the saved state, turns
    // Clear Client off and Save client info on, and leaves Recalc as it was.
    showLabels({1, 5});
    form()->SaveDesignDlg.FileName = QStringLiteral("kept.txt");
    form()->Saved = true;
    form()->AddVideo->setEnabled(false);
    setSwitches(true, false);
    dialog()->RecalcObjectsCB->setChecked(true);

    form()->ClearDesign1->trigger();
    EXPECT_FALSE(model().Labels[1]->visible());
    EXPECT_FALSE(model().Labels[5]->visible());
    EXPECT_TRUE(form()->VisibleLines->isEmpty());
    EXPECT_EQ(form()->NextLabel, 0);
    EXPECT_FALSE(dialog()->ClearClientCB->isChecked());
    EXPECT_TRUE(dialog()->SaveClientInfoCB->isChecked());
    EXPECT_TRUE(dialog()->RecalcObjectsCB->isChecked());
    EXPECT_EQ(form()->SaveDesignDlg.FileName, "kept.txt");
    EXPECT_TRUE(form()->Saved);
    // No video is shown any more: it can be added again.
    EXPECT_TRUE(form()->AddVideo->isEnabled());
}

TEST_F(DesignCommands, EditScriptShowsWhatSaveWritesAndRunsTheEditedText) {
    showLabels({0, 3});
    // A no-break space is a character of the text like any other.
    model().EvaluateCommand(QStringLiteral("Label 0 Text 1\u00A0000"));
    form()->Saved = true;
    // The script must show what Save writes: the design lines followed by the visible lines.
    const QStringList saved = DesignToLines(model(), dialog()->switches(), form()->WorkDir) + *form()->VisibleLines;

    // Unchanged and Ok: the same canvas, lines and state.
    answer(script(), form()->EditScript1, 1, [&] { EXPECT_EQ(script()->lines(), saved); });
    EXPECT_EQ(DesignToLines(model(), dialog()->switches(), form()->WorkDir) + *form()->VisibleLines, saved);
    // The no-break space survives the round trip through the script text.
    EXPECT_EQ(model().Labels[0]->caption(), QStringLiteral("1\u00A0000"));
    EXPECT_TRUE(form()->Saved);
    // NextLabel stays one past label 3.
    EXPECT_EQ(form()->NextLabel, 4);

    // Cancel after editing: nothing changes.
    answer(script(), form()->EditScript1, 2, [&] { script()->Script->setPlainText("Label 3 Visible 0"); });
    // Cancel drops the edit that would have hidden label 3.
    EXPECT_TRUE(model().Labels[3]->visible());
    EXPECT_EQ(form()->VisibleLines->size(), 2);
    EXPECT_TRUE(form()->Saved);

    // Label 0's lines taken out: it stays shown, its visible line is gone,
    // and the design counts as changed.
    answer(script(), form()->EditScript1, 1, [&] {
        // Every line of label 0 is left out and a new text for label 3 is added.
        QStringList edited;
        for (const QString& line : saved)
            if (!line.startsWith("Label 0 "))
                edited << line;
        edited << "Label 3 Text Changed";
        script()->setLines(edited);
    });
    // Running the edited lines does not hide label 0; only the visible lines are rebuilt from the
    // text, leaving label 3's.
    EXPECT_TRUE(model().Labels[0]->visible());
    EXPECT_EQ(model().Labels[3]->caption(), "Changed");
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 3 Visible 1"}));
    EXPECT_FALSE(form()->Saved);
    EXPECT_EQ(form()->NextLabel, 4);
}

TEST_F(DesignCommands, EditScriptTakesTheSwitchesAndMenuStatesOfTheText) {
    // Client Width without Client Clear turns Clear Client off and Save client info on; "Webpage
    // Visible 0" disables Add Webpage and enables its properties item; Label 9 sets NextLabel to
    // 10 and turns Add Label back on.
    setSwitches(true, false);
    form()->AddLabel->setEnabled(false);
    answer(script(), form()->EditScript1, 1, [&] {
        script()->setLines({"Client Width 320", "Webpage Visible 0", "Label 9 Visible 1"});
    });
    EXPECT_FALSE(dialog()->ClearClientCB->isChecked());
    EXPECT_TRUE(dialog()->SaveClientInfoCB->isChecked());
    EXPECT_FALSE(form()->AddWebpage->isEnabled());
    EXPECT_TRUE(form()->WebpageProperties1->isEnabled());
    EXPECT_TRUE(form()->AddLabel->isEnabled());
    EXPECT_EQ(form()->NextLabel, 10);
    EXPECT_FALSE(form()->Saved);
}

TEST_F(DesignCommands, EditScriptKeepsOnlyTheApplicationsVisibleLine) {
    // Of the Application lines only the visible one joins VisibleLines; when the script is opened
    // again it shows no "Application Width 5", and the visible lines close the text.
    answer(script(), form()->EditScript1, 1, [&] {
        script()->setLines({"Label 1 Visible 1", "Application Width 5", "Application Visible 1"});
    });
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 1 Visible 1", "Application Visible 1"}));
    answer(script(), form()->EditScript1, 2, [&] {
        const QStringList lines = script()->lines();
        EXPECT_FALSE(lines.contains("Application Width 5"));
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"Label 1 Visible 1", "Application Visible 1"}));
    });
}

TEST_F(DesignCommands, DialogKeys) {
    // Result 0 marks a key that leaves the dialog open, which the timer then ends with done(0):
    // Return and Enter act as Ok and Escape as Cancel in the design-values dialog, while in the
    // script memo Escape cancels and Return breaks the line.
    struct Case {
        bool script; // the script editor, else the design-values dialog
        Qt::Key key;
        int result; // 0: the dialog stays open
    };
    const Case cases[] = {
        {false, Qt::Key_Return, 1}, {false, Qt::Key_Enter, 1}, {false, Qt::Key_Escape, 2},
        {true, Qt::Key_Escape, 2},  {true, Qt::Key_Return, 0},
    };
    for (const Case& c : cases) {
        QDialog* shown = c.script ? static_cast<QDialog*>(script()) : dialog();
        QWidget* focus = c.script ? static_cast<QWidget*>(script()->Script) : dialog()->ClientWidth;
        int result = -1;
        QString memo;
        QTimer::singleShot(0, shown, [&] {
            if (c.script)
                script()->setLines({"Label 0 Text A"});
            QTest::keyClick(focus, c.key);
            // memo is read from the script memo in every case, but checked only when the script
            // stays open.
            memo = script()->Script->toPlainText();
            if (shown->isVisible())
                shown->done(0);
        });
        // exec shows the dialog directly, without a menu command.
        result = shown->exec();
        EXPECT_EQ(result, c.result) << c.script << " " << c.key;
        if (c.script && c.result == 0) {
            EXPECT_EQ(memo.count('\n'), 1) << "Enter breaks the line in the memo";
        }
    }
}

TEST_F(DesignCommands, ButtonsAndTheCloseBoxGiveTheModalResults) {
    // Ok and Cancel are found by object name; the empty name stands for the close box, which gives
    // 2 like Cancel.
    for (QDialog* shown : {static_cast<QDialog*>(dialog()), static_cast<QDialog*>(script())}) {
        for (const auto& [button, result] : {std::pair{"Ok", 1}, {"Cancel", 2}, {"", 2}}) {
            QTimer::singleShot(0, shown, [&, b = QString::fromLatin1(button)] {
                if (b.isEmpty())
                    shown->close();
                else
                    QTest::mouseClick(shown->findChild<QPushButton*>(b), Qt::LeftButton);
            });
            EXPECT_EQ(shown->exec(), result) << shown->objectName().toStdString() << " " << button;
        }
    }
}

TEST_F(DesignCommands, ColourPanelsTakeTheChosenColour) {
    std::vector<qint32> starts;
    std::optional<qint32> choice = 255;
    // The static chooser hook is replaced by a recorder and restored before the checks, so no real
    // colour dialog opens; starts records the colour each call began from.
    const TNewDesign::ColorChooser previous = TNewDesign::chooseColor;
    TNewDesign::chooseColor = [&](QWidget*, qint32 start) {
        starts.push_back(start);
        return choice;
    };
    dialog()->setColors({-16777201, 0, false});
    // Chooses 255 for the background.
    dialog()->BGColorClick();
    choice.reset(); // cancelled: the colour stays
    dialog()->TrColorClick();
    // A click on the panel calls the chooser as TrColorClick does, again starting from the
    // unchanged 0.
    QTest::mouseClick(dialog()->TrColor, Qt::LeftButton);
    TNewDesign::chooseColor = previous;
    // Starts: the background's first value, then 0 twice for the transparent colour.
    EXPECT_EQ(starts, (std::vector<qint32>{-16777201, 0, 0}));
    EXPECT_EQ(dialog()->colors(), (DesignColors{255, 0, false}));
}

TEST_F(DesignCommands, SaveAsUnicodeIsKeptFromRunToRun) {
    // Off by default with Save client info on; ticking it and destroying the forms stores 1.
    EXPECT_FALSE(dialog()->SaveAsUnicodeCB->isChecked());
    EXPECT_TRUE(dialog()->SaveClientInfoCB->isChecked());
    dialog()->SaveAsUnicodeCB->setChecked(true);
    forms.reset();
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, kSettings, "Save Design as unicode"), 1);

    startEditor();
    // The second run reads the stored 1.
    EXPECT_TRUE(dialog()->SaveAsUnicodeCB->isChecked());
    // New and a save of the new design write UTF-16.
    answer(dialog(), form()->New1, 1);
    showLabels({0});
    const QString path = QDir::current().filePath("unicode.txt");
    EditorState state;
    QStringList written;
    ASSERT_TRUE(saveDesign(model(), path, dialog()->switches(), state, form()->WorkDir, written).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must start with the byte order mark of UTF-16.
    EXPECT_TRUE(file.read(2) == QByteArray("\xFF\xFE", 2));
    // A reload of the texts sets the switch back to the stored value and
    // "Save client info" on.
    dialog()->SaveAsUnicodeCB->setChecked(false);
    dialog()->SaveClientInfoCB->setChecked(false);
    // FormCreate reloads the dialog's texts from the language form.
    dialog()->FormCreate(form()->Language1);
    EXPECT_TRUE(dialog()->SaveAsUnicodeCB->isChecked());
    EXPECT_TRUE(dialog()->SaveClientInfoCB->isChecked());
    dialog()->SaveAsUnicodeCB->setChecked(false);
    forms.reset();
    // Unticked before the forms are destroyed, the stored value goes back to 0.
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, kSettings, "Save Design as unicode"), 0);
}

// File > Save writes by the switches the design-values dialog shows: a new
// design with "Clear Client" and "Save client info" writes those lines, and
// "Save Design as Unicode" and "Recalc Object Nr. at Save" ticked in the
// dialog make the file UTF-16 and the labels renumbered.
TEST_F(DesignCommands, SaveObeysTheSwitchesOfTheDialog) {
    // FileAnswers hands queued paths to the file dialogs and records which dialogs asked.
    vistrel::test::FileAnswers files;
    const QString path = QDir::current().filePath("switches.txt");
    answer(dialog(), form()->New1, 1);
    form()->AddLabel->trigger();
    files.queue.push_back(path);
    form()->Save1->trigger();
    // New cleared the file name, so the first Save asks exactly once, through SaveDesignDlg.
    ASSERT_EQ(files.asked, QStringList{"SaveDesignDlg"});
    QByteArray written = vistrel::test::fileContents(path);
    // A new design has Clear Client and Save client info ticked, so the file starts with the
    // Client lines.
    EXPECT_TRUE(written.startsWith("Client Clear\r\nClient Width 384\r\nClient Height 144\r\n"))
        << written.left(80).toStdString();
    EXPECT_TRUE(written.endsWith("Label 0 Visible 1\r\n"));

    showLabels({5});
    dialog()->SaveAsUnicodeCB->setChecked(true);
    dialog()->RecalcObjectsCB->setChecked(true);
    // With both switches off, the Client lines are dropped and the file starts with label 0's
    // lines.
    setSwitches(false, false);
    // The file name is known now, so this Save asks for nothing.
    form()->Save1->trigger();
    written = vistrel::test::fileContents(path);
    ASSERT_TRUE(written.startsWith("\xFF\xFE")) << written.left(40).toHex().toStdString();
    // The text after the 2-byte order mark is read as UTF-16 code units, (size - 2) / 2 of them.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2), (written.size() - 2) / 2);
    EXPECT_TRUE(text.startsWith("Label 0 Color ")) << text.left(40).toStdString();
    // Renumbering gave label 5 the number 1.
    EXPECT_TRUE(text.contains("Label 1 FontCharset "));
    EXPECT_TRUE(text.endsWith("Label 0 Visible 1\r\nLabel 1 Visible 1\r\n")) << text.right(60).toStdString();
    // Slot 5 is empty in the model after the renumbering.
    EXPECT_FALSE(model().Labels[5]->visible());
}

// A label made only through New, Add Label and its dialog is written line
// by line with the presets it was made from.
TEST_F(DesignCommands, LabelMadeThroughTheDialogsIsWrittenLineByLine) {
    const QString preValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");
    // Same key as the canvas fixture's preset key; the label font presets written here are what
    // Add Label takes.
    TRegTools().WriteString(preValues, QStringLiteral("Label Font Name"), QStringLiteral("DejaVu Sans"));
    TRegTools().WriteInteger(preValues, QStringLiteral("Label Font Size"), 12);
    TRegTools().WriteInteger(preValues, QStringLiteral("Label Font Color"), 0);
    answer(dialog(), form()->New1, 1);
    form()->AddLabel->trigger();
    // Answers the label dialog, opened by Object Properties below, with Ok (1) after setting text,
    // size, position and the three combo indexes.
    test::answerDialog<TLabelEdit>(
        [](TLabelEdit* d) {
            d->Edit1->setText("Home");
            d->AutoSizeC->setChecked(false);
            d->TopUD->setPosition(20);
            d->LeftUD->setPosition(10);
            d->WidthUD->setPosition(100);
            d->HeightUD->setPosition(30);
            d->LAlignmentCB->setCurrentIndex(int(display::TAlignment::Left));
            d->ContentCB->setCurrentIndex(58);
            d->PositionCB->setCurrentIndex(6);
            d->PlaceCB->setCurrentIndex(0);
        },
        1);
    form()->ObjectProperties1->trigger();

    vistrel::test::FileAnswers files;
    const QString path = QDir::current().filePath("home.txt");
    files.queue.push_back(path);
    form()->Saveas1->trigger();
    // Unicode is off, so the file is single-byte text; the Settings line ends with the content,
    // position and place indexes set above, 58, 6 and 0.
    const QStringList expected = {
        "Client Clear",           "Client Width 384",           "Client Height 144",
        "Client Color -16777201", "Client TColor 0",            "Client Transparent 0",
        "Label 0 Color -16777201", "Label 0 FontName DejaVu Sans", "Label 0 FontColor 0",
        "Label 0 FontSize 12",    "Label 0 FontBold 0",         "Label 0 FontItalic 0",
        "Label 0 FontUnderline 0", "Label 0 FontStrikeout 0",   "Label 0 Alignment Left",
        "Label 0 X 10",           "Label 0 Y 20",               "Label 0 Stretch 0",
        "Label 0 Height 30",      "Label 0 Width 100",          "Label 0 Text Home",
        "Label 0 Transparent 0",  "Label 0 Settings 0 58 6 0",  "Label 0 Visible 1"};
    // Every line ends in CR LF, the last one too.
    EXPECT_EQ(QString::fromLatin1(vistrel::test::fileContents(path)), expected.join("\r\n") + "\r\n");
}

// Renumbering at save frees the slots above the shown objects: the Add item
// of a kind that was full comes back.
TEST_F(DesignCommands, RenumberingAtSaveGivesTheAddItemsBack) {
    vistrel::test::FileAnswers files;
    // Label 149 and Image 24 sit in the last slots of their tables, so after Open both Add items
    // are disabled.
    const QString path = writeDesign("full.txt", "Label 149 Visible 1\r\nImage 24 Visible 1\r\n");
    files.queue.push_back(path);
    form()->Open1->trigger();
    ASSERT_FALSE(form()->AddLabel->isEnabled());
    ASSERT_FALSE(form()->AddImage->isEnabled());
    // With Recalc ticked the save renumbers both objects to 0, NextLabel and NextImage become 1
    // and the Add items come back; the next label takes slot 1.
    dialog()->RecalcObjectsCB->setChecked(true);
    form()->Save1->trigger();
    EXPECT_EQ(form()->NextLabel, 1);
    EXPECT_EQ(form()->NextImage, 1);
    EXPECT_TRUE(form()->AddLabel->isEnabled());
    EXPECT_TRUE(form()->AddImage->isEnabled());
    form()->AddLabel->trigger();
    EXPECT_TRUE(model().Labels[1]->visible());
}

// Open, the script's OK and a save that renumbers can put another object
// (or none) into the marked slot: the marks go, so Delete cannot remove an
// object nobody picked. A plain save keeps them.
TEST_F(DesignCommands, CommandsThatRefillTheSlotsDropTheMarks) {
    vistrel::test::FileAnswers files;
    const QString path = writeDesign("other.txt", "Label 5 Text other\r\nLabel 5 Visible 1\r\n");
    // The file name is set so the Save cases ask for no file.
    form()->SaveDesignDlg.FileName = QDir::current().filePath("saved.txt");
    struct Case {
        const char* name;
        std::function<void()> run;
        bool marksKept;
    } cases[] = {
        {"open",
         [&] {
             files.queue.push_back(path);
             form()->Open1->trigger();
         },
         false},
        {"script", [&] { answer(script(), form()->EditScript1, 1, [&] { script()->setLines({"Label 5 Visible 1"}); }); },
         false},
        {"save renumbering",
         [&] {
             dialog()->RecalcObjectsCB->setChecked(true);
             form()->Save1->trigger();
         },
         false},
        {"plain save",
         [&] {
             dialog()->RecalcObjectsCB->setChecked(false);
             form()->Save1->trigger();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state: a click on the form, labels 5 and 9 shown and
        // label 9 marked, which enables Delete.
        form()->FormClick();
        showLabels({5, 9});
        form()->MarkObject(model().Labels[9]);
        ASSERT_TRUE(form()->DeleteObjectdel1->isEnabled());
        c.run();
        // Marks, Delete and Object Properties go together: all kept after a plain save, all gone
        // after the other three commands.
        EXPECT_EQ(form()->SelectedObject != nullptr, c.marksKept);
        EXPECT_EQ(form()->DeleteObjectdel1->isEnabled(), c.marksKept);
        EXPECT_EQ(form()->ObjectProperties1->isEnabled(), c.marksKept);
    }
}

// Open sets "Clear Client" and "Save client info" in the dialog from the
// design read, so that the next save and the dialog agree with the file.
TEST_F(DesignCommands, OpenSetsTheDialogsFileSwitches) {
    vistrel::test::FileAnswers files;
    struct Case {
        const char* name;
        QByteArray lines;
        bool clearClient, saveClientInfo;
    } cases[] = {
        {"plain", "Label 0 Visible 1\r\n", false, false},
        {"client", "Client Clear\r\nClient Width 320\r\nLabel 0 Visible 1\r\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first sets the switches opposite to what the file should give, so only Open
        // can make them match.
        setSwitches(!c.clearClient, !c.saveClientInfo);
        const QString path = writeDesign(QStringLiteral("%1.txt").arg(c.name), c.lines);
        files.queue.push_back(path);
        form()->Open1->trigger();
        EXPECT_EQ(dialog()->ClearClientCB->isChecked(), c.clearClient);
        EXPECT_EQ(dialog()->SaveClientInfoCB->isChecked(), c.saveClientInfo);
    }
}

// The dialogs' blocks of the language file: lines 97 to 140 and 373 to 379.
TEST_F(DesignCommands, LanguageBlocksFillTheDialogs) {
    // Writes 605 numbered lines and points the editor's language setting at the file; the new run
    // started below loads it.
    const QString file = vistrel::test::writeNumberedLines(vistrel::test::testRoot() + "/dialogs.lng", 605);
    ASSERT_FALSE(file.isEmpty());
    Registry::writeString(RegistryRoot::CurrentUser, "Software\\ZELK-TIMING\\Vistrel\\Designer\\Files",
                          "Load Language File", file);
    startEditor();
    struct Case {
        QWidget* dialog;
        common::LanguageBlock block;
    };
    for (const Case& c : {Case{dialog(), newDesignLanguageBlock()}, Case{script(), editScriptLanguageBlock()}}) {
        // For each dialog the block has no row problems, and its texts read back as the lines from
        // firstLine up to needs.
        EXPECT_TRUE(common::languageRowProblems(c.block).isEmpty()) << c.dialog->objectName().toStdString();
        QStringList expected;
        for (int line = c.block.firstLine; line < c.block.needs; ++line)
            expected << QStringLiteral("Line %1").arg(line);
        common::WidgetTargets targets(c.dialog);
        EXPECT_EQ(common::currentLanguageLines(c.block, targets, {}), expected);
    }
    EXPECT_EQ(dialog()->windowTitle(), "Line 98");
    EXPECT_EQ(dialog()->SaveAsUnicodeCB->text(), "Line 139");
    EXPECT_EQ(script()->Cancel->text(), "Line 378");
    EXPECT_TRUE(messages.messages.empty());

    // Too short for the script editor's block: reported, its texts stay.
    vistrel::test::writeNumberedLines(file, 300, "Text ");
    // 300 lines cover the design-values block but not the script editor's: the script keeps its
    // "Line" texts, the dialog takes the new "Text" ones, and one message reports the short file.
    script()->FormCreate(form()->Language1);
    dialog()->FormCreate(form()->Language1);
    EXPECT_EQ(script()->windowTitle(), "Line 374");
    EXPECT_EQ(dialog()->windowTitle(), "Text 98");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Wrong Language File, not completely loaded");
}

TEST_F(DesignCommands, DialogComponentsByName) {
    for (const char* name :
         {"XLabel1",       "YLabel1",         "WidthL",          "HeightL",   "BackgroundL",  "TrColorL",
          "ClientX",       "ClientXUD",       "ClientY",         "ClientYUD", "ClientWidth",  "ClientWidthUD",
          "ClientHeight",  "ClientHeightUD",  "BGColor",         "TrColor",   "Transparency", "SaveClientInfoCB",
          "ClearClientCB", "RecalcObjectsCB", "SaveAsUnicodeCB", "Ok",        "Cancel"})
        EXPECT_NE(dialog()->findChild<QWidget*>(name), nullptr) << name;
    for (const char* name : {"Script", "Ok", "Cancel"})
        EXPECT_NE(script()->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(dialog()->windowTitle(), "Enter Design Values");
    EXPECT_EQ(script()->windowTitle(), "Edit Script");
    // The up-downs' limit of 10000 is the one the large-canvas test sees.
    EXPECT_EQ(dialog()->ClientXUD->max(), 10000);
    EXPECT_EQ(dialog()->SaveAsUnicodeCB->toolTip(), "Unicode needs more space but has Multilanguage support");
}

} // namespace
} // namespace vistrel::designer
