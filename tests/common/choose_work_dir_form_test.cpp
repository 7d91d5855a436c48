// The work-directory dialog: its form, its keys and buttons, and the language
// block it loads per program.

#include "common/choose_work_dir_form.h"
#include "common/widget_targets.h"
#include "common/choose_work_dir_keys.h"
#include "console/language/load_language_choose_work_dir_form.h"
#include "designer/language/load_language_choose_work_dir_form.h"
#include "common/qetools_constants.h"
#include "common/regtools.h"
#include "platform/message_box.h"
#include "tests/designer/dialog_answer.h"
#include "tests/support/language_file.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vistrel::test::englishWorkDirDialogTexts;
using vistrel::test::numberedTexts;
using vistrel::test::workDirDialogTexts;
using vistrel::test::writeNumberedLines;

// Text of the message box shown when a language file has fewer lines than the dialog's block
// needs; tests compare the recorded texts against it.
const QString kWrongFile = QStringLiteral("Wrong Language File, not completely loaded");
// Text of the message box shown when a language file exists but reading it fails.
const QString kLoadError = QStringLiteral("Error Loading Language File");

// Records the text of every message box and answers Ok.
struct MessageRecorder {
    // Texts in the order the boxes appeared; the title and the flags given to the answerer are not
    // kept.
    QStringList texts;
    MessageRecorder() {
        // The lambda captures this, so it must be unregistered before the recorder is destroyed,
        // or a later message box would write through a dangling pointer.
        vistrel::platform::setMessageBoxAnswerer([this](const QString&, const QString& text, unsigned) {
            texts << text;
            return 1;
        });
    }
    // Passing an empty function removes the answerer, so boxes raised after this test are no
    // longer recorded here.
    ~MessageRecorder() { vistrel::platform::setMessageBoxAnswerer({}); }
};

// Writes the language file path under the program's own-files key; the form's constructor reads it
// from there. An empty path is what the tests use for "no language file".
void setLanguageFile(VistrelProgram program, const QString& path) {
    TRegTools().WriteString(QString::fromLatin1(OwnFilesKey(program)), QString::fromLatin1(LanguageValueName), path);
}

// Every file the tests create lies under the test root, joined with a single '/'.
QString testFile(const QString& name) {
    return vistrel::test::testRoot() + "/" + name;
}

// --- Keys --------------------------------------------------------------------

TEST(ChooseWorkDirKeys, KeyGivesModalResult) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int result;
    };
    // Return and Enter give 1 with any modifier, Escape and Cancel give 2 with any modifier, Pause
    // gives 2 only with Control, and every other key gives 0.
    const std::vector<Case> cases = {
        {Qt::Key_Return, Qt::NoModifier, 1},      {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Return, Qt::ShiftModifier, 1},   {Qt::Key_Escape, Qt::NoModifier, 2},
        {Qt::Key_Escape, Qt::ControlModifier, 2}, {Qt::Key_Cancel, Qt::ControlModifier, 2},
        {Qt::Key_Pause, Qt::ControlModifier, 2},  {Qt::Key_Pause, Qt::NoModifier, 0},
        {Qt::Key_Space, Qt::NoModifier, 0},       {Qt::Key_Tab, Qt::NoModifier, 0},
        {Qt::Key_A, Qt::ControlModifier, 0},      {Qt::Key_F1, Qt::NoModifier, 0},
    };
    // The key is printed in hex so a failing case can be matched against Qt's key values.
    for (const Case& c : cases)
        EXPECT_EQ(vistrel::common::chooseWorkDirKeyResult(c.key, c.modifiers), c.result)
            << "key " << std::hex << c.key << " modifiers " << c.modifiers.toInt();
}

// --- Form ----------------------------------------------------------------------

// Each test starts from no settings and takes the language files it names
// along when it ends.
class ChooseWorkDirForm : public ::testing::Test {
    // As a member it is built before each test body and destroyed after it, so settings written by
    // setLanguageFile never reach the next test.
    vistrel::test::FreshSettingsFolders m_folders;
};

TEST_F(ChooseWorkDirForm, BuiltWithItsNamesTextsAndSize) {
    TChooseWorkDirForm form(VistrelProgram::Client);
    EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts());
    EXPECT_EQ(form.WorkDirE->text(), QString());
    EXPECT_EQ(form.size(), QSize(310, 245));
    // Widgets are looked up by object name; findChild returns null when no child carries the name.
    for (const char* name : {"ChangeWDAppGB", "ControlRB", "DesignerRB", "ClientRB", "AllAppRB", "WorkDirL", "WorkDirE",
                             "Search", "OkB", "Cancel"})
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // The child found by name must be the very object the public member points at, not a second
    // widget with the same name.
    EXPECT_EQ(form.findChild<QRadioButton*>("AllAppRB"), form.AllAppRB);
}

TEST_F(ChooseWorkDirForm, ExactlyOneRadioButtonChecked) {
    TChooseWorkDirForm form(VistrelProgram::Client);
    const QList<QRadioButton*> all = {form.ControlRB, form.DesignerRB, form.ClientRB, form.AllAppRB};
    auto checkedCount = [&] {
        int n = 0;
        for (QRadioButton* rb : all)
            n += rb->isChecked() ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(form.AllAppRB->isChecked());
    EXPECT_EQ(checkedCount(), 1);
    form.show();
    for (QRadioButton* rb : all) {
        // The click lands 8 pixels from the left, on the indicator rather than on the label; after
        // each click exactly one button is still checked.
        QTest::mouseClick(rb, Qt::LeftButton, Qt::NoModifier, QPoint(8, rb->height() / 2)); // on the indicator
        EXPECT_TRUE(rb->isChecked()) << rb->objectName().toStdString();
        EXPECT_EQ(checkedCount(), 1);
    }
    // Checking a button from code keeps the group exclusive as well: AllAppRB, checked by the
    // constructor, is cleared.
    form.DesignerRB->setChecked(true);
    EXPECT_FALSE(form.AllAppRB->isChecked());
    EXPECT_EQ(checkedCount(), 1);
}

// --- Modal results -------------------------------------------------------------

TEST_F(ChooseWorkDirForm, KeysAndButtonsCloseWithTheirResult) {
    struct Case {
        const char* name;
        std::function<void(TChooseWorkDirForm&)> act;
        int result;
    };
    // Enter on the focused Cancel button still gives 1, so the result follows the key, not the
    // button that has the focus.
    const std::vector<Case> cases = {
        {"Enter in the edit", [](TChooseWorkDirForm& f) { QTest::keyClick(f.WorkDirE, Qt::Key_Return); }, 1},
        {"keypad Enter in the edit",
         [](TChooseWorkDirForm& f) { QTest::keyClick(f.WorkDirE, Qt::Key_Enter, Qt::KeypadModifier); }, 1},
        {"Esc in the edit", [](TChooseWorkDirForm& f) { QTest::keyClick(f.WorkDirE, Qt::Key_Escape); }, 2},
        {"Enter on the Cancel button",
         [](TChooseWorkDirForm& f) {
             // The focus is moved first so that the key event is delivered to the button.
             f.Cancel->setFocus();
             QTest::keyClick(f.Cancel, Qt::Key_Return);
         },
         1},
        {"Esc on a radio button", [](TChooseWorkDirForm& f) { QTest::keyClick(f.ClientRB, Qt::Key_Escape); }, 2},
        {"Ctrl+Break", [](TChooseWorkDirForm& f) { QTest::keyClick(&f, Qt::Key_Pause, Qt::ControlModifier); }, 2},
        {"Ok clicked", [](TChooseWorkDirForm& f) { QTest::mouseClick(f.OkB, Qt::LeftButton); }, 1},
        {"Cancel clicked", [](TChooseWorkDirForm& f) { QTest::mouseClick(f.Cancel, Qt::LeftButton); }, 2},
        {"window closed", [](TChooseWorkDirForm& f) { f.close(); }, 2},
    };
    // A new form for each case, so a result cannot carry over from the case before.
    for (const Case& c : cases) {
        TChooseWorkDirForm form(VistrelProgram::Client);
        form.WorkDirE->setText(QStringLiteral("/srv/vistrel"));
        bool acted = false;
        // A zero-delay timer fires only once exec has started its event loop, so the action runs
        // while the dialog is modal.
        QTimer::singleShot(0, &form, [&] {
            acted = true;
            c.act(form);
            // A key the dialog did not take must not leave the test hanging.
            if (form.isVisible())
                form.done(-1);
        });
        // When the action did not close the dialog, the timer's fallback ends it with -1, which
        // matches no expected result.
        EXPECT_EQ(form.exec(), c.result) << c.name;
        EXPECT_TRUE(acted) << c.name;
        // Whatever way the dialog closes, the text typed into the edit stays as it was.
        EXPECT_EQ(form.WorkDirE->text(), QStringLiteral("/srv/vistrel")) << c.name;
    }
}

// Ordinary characters are not taken by the dialog's key handling: they reach the edit and the
// dialog stays open.
TEST_F(ChooseWorkDirForm, OtherKeysReachTheEdit) {
    TChooseWorkDirForm form(VistrelProgram::Client);
    form.show();
    form.WorkDirE->setFocus();
    QTest::keyClicks(form.WorkDirE, QStringLiteral("/data"));
    EXPECT_EQ(form.WorkDirE->text(), QStringLiteral("/data"));
    EXPECT_TRUE(form.isVisible());
}

// The dialog keeps its text and choice from one use to the next.
TEST_F(ChooseWorkDirForm, KeepsStateBetweenUses) {
    // One form serves both uses; only the first use changes the text and the choice, so the checks
    // after the second use see what was kept.
    TChooseWorkDirForm form(VistrelProgram::Client);
    for (int use = 0; use < 2; ++use) {
        QTimer::singleShot(0, &form, [&] {
            if (use == 0) {
                form.WorkDirE->setText(QStringLiteral("/media/show"));
                form.ClientRB->setChecked(true);
            }
            QTest::keyClick(form.WorkDirE, Qt::Key_Return);
        });
        EXPECT_EQ(form.exec(), 1);
        EXPECT_EQ(form.WorkDirE->text(), QStringLiteral("/media/show"));
        EXPECT_TRUE(form.ClientRB->isChecked());
    }
}

// --- Folder browser ------------------------------------------------------------

// Stands in for the folder browser: records its title and answers with folder.
struct FolderBrowserAnswer {
    // The current chooser is saved before the stub is installed, and the destructor puts it back,
    // so the stub only lives as long as this object.
    explicit FolderBrowserAnswer(const QString& folder) : saved(TChooseWorkDirForm::chooseFolder) {
        TChooseWorkDirForm::chooseFolder = [this, folder](QWidget* parent, const QString& title) {
            owner = parent;
            this->title = title;
            return folder;
        };
    }
    ~FolderBrowserAnswer() { TChooseWorkDirForm::chooseFolder = saved; }
    TChooseWorkDirForm::FolderChooser saved;
    QWidget* owner = nullptr;
    QString title;
};

// The browser gets the form as its parent and the Search button's hint as its title.
TEST_F(ChooseWorkDirForm, SearchPutsTheChosenFolderIntoTheEdit) {
    const QString folder = testFile("shows");
    ASSERT_TRUE(QDir().mkpath(folder));
    TChooseWorkDirForm form(VistrelProgram::Client);
    form.WorkDirE->setText(QStringLiteral("/old"));
    // The title is the hint as a language file gives it, also when it looks
    // like markup (its tooltip is escaped).
    vistrel::common::setHint(form.Search, QStringLiteral("Pick a <b>folder</b>"));
    FolderBrowserAnswer browser(folder);
    form.Search->click();
    EXPECT_EQ(browser.owner, &form);
    EXPECT_EQ(browser.title, QStringLiteral("Pick a <b>folder</b>"));
    EXPECT_EQ(form.WorkDirE->text(), folder);
}

TEST_F(ChooseWorkDirForm, CancelledSearchLeavesTheEdit) {
    TChooseWorkDirForm form(VistrelProgram::Client);
    form.WorkDirE->setText(QStringLiteral("/old"));
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    // An empty answer means the browser was cancelled.
    FolderBrowserAnswer browser{QString()};
    form.SearchClick(form.Search);
    // With no hint set on Search, the browser's title is this default text.
    EXPECT_EQ(browser.title, QStringLiteral("Search for Work directory"));
    EXPECT_EQ(form.WorkDirE->text(), QStringLiteral("/old"));
}

// Qt's own folder browser: the chosen folder arrives as the browser gives
// it, without a trailing separator, and the root stays "/".
TEST_F(ChooseWorkDirForm, RealFolderBrowserGivesTheFolderAsChosen) {
    const QString folder = testFile("x");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both an ordinary folder and the root are tried, so the root must not lose its only '/'.
    for (const QString& chosen : {folder, QStringLiteral("/")}) {
        TChooseWorkDirForm form(VistrelProgram::Client);
        form.WorkDirE->setText(QStringLiteral("/old"));
        // Takes over the next file dialog that opens, points it at the chosen folder and accepts
        // it.
        vistrel::designer::test::answerDialog<QFileDialog>(
            [&](QFileDialog* browser) { browser->setDirectory(chosen); }, QDialog::Accepted);
        form.Search->click();
        EXPECT_EQ(form.WorkDirE->text(), chosen);
    }
    TChooseWorkDirForm form(VistrelProgram::Client);
    form.WorkDirE->setText(QStringLiteral("/old"));
    // The same browser closed with Rejected must leave the edit untouched.
    vistrel::designer::test::answerDialog<QFileDialog>(
        [&](QFileDialog* browser) { browser->setDirectory(folder); }, QDialog::Rejected);
    form.Search->click();
    EXPECT_EQ(form.WorkDirE->text(), QStringLiteral("/old"));
}

// --- Language files ------------------------------------------------------------

struct ProgramBlock {
    VistrelProgram program;
    LanguageLoader loader;
    int first;  // first line of the dialog's block
    int needed; // lines the file must have
};
// In both programs, needed lies 21 lines past first.
const std::vector<ProgramBlock> kBlocks = {
    {VistrelProgram::Console, &vistrel::console::LoadLanguageChooseWorkDirForm, 874, 895},
    {VistrelProgram::Designer, &vistrel::designer::LoadLanguageChooseWorkDirForm, 584, 605}};

TEST_F(ChooseWorkDirForm, NoLanguageFileLoadsNothingAndSaysNothing) {
    // A directory named like a language file, so one of the paths exists but is not a file.
    ASSERT_TRUE(QDir().mkpath(testFile("folder.lng")));
    for (const ProgramBlock& b : kBlocks) {
        // An empty path, a missing file and a folder all give the English texts without any
        // message box.
        for (const QString& path : {QString(), testFile("missing.lng"), testFile("folder.lng")}) {
            MessageRecorder messages;
            setLanguageFile(b.program, path);
            TChooseWorkDirForm form(b.program, b.loader);
            EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts()) << path.toStdString();
            EXPECT_TRUE(messages.texts.isEmpty()) << path.toStdString();
        }
    }
}

TEST_F(ChooseWorkDirForm, ShortLanguageFileChangesNothing) {
    for (const ProgramBlock& b : kBlocks) {
        // Every count stays below needed; each one must give exactly one "wrong file" message and
        // leave all texts English, so nothing of a short file is applied.
        for (int lines : {0, 1, b.first + 20, b.needed - 1}) {
            MessageRecorder messages;
            setLanguageFile(b.program, writeNumberedLines(testFile("short.lng"), lines));
            TChooseWorkDirForm form(b.program, b.loader);
            EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts()) << lines;
            EXPECT_EQ(messages.texts, QStringList{kWrongFile}) << lines;
        }
    }
}

TEST_F(ChooseWorkDirForm, FullLanguageFileSetsTheBlockInOrder) {
    for (const ProgramBlock& b : kBlocks) {
        // Files longer than needed load the same block; lines past it are ignored.
        for (int lines : {b.needed, 914, 5000}) {
            MessageRecorder messages;
            setLanguageFile(b.program, writeNumberedLines(testFile("full.lng"), lines));
            TChooseWorkDirForm form(b.program, b.loader);
            EXPECT_EQ(workDirDialogTexts(form), numberedTexts(b.first)) << lines;
            EXPECT_TRUE(messages.texts.isEmpty());
        }
    }
}

TEST_F(ChooseWorkDirForm, UnreadableLanguageFileIsReported) {
    // Reading /proc/self/mem from its start fails even for root.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    // Asserting that it is a regular file makes sure the failure comes from reading, not from a
    // missing file.
    ASSERT_TRUE(QFileInfo(unreadable).isFile());
    for (const ProgramBlock& b : kBlocks) {
        MessageRecorder messages;
        setLanguageFile(b.program, unreadable);
        TChooseWorkDirForm form(b.program, b.loader);
        EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts());
        // Exactly one box, with the load-error text, and the English texts are kept.
        EXPECT_EQ(messages.texts, QStringList{kLoadError});
    }
}

TEST_F(ChooseWorkDirForm, SecondCreationReloadsTextsButKeepsLayout) {
    for (const ProgramBlock& b : kBlocks) {
        // The file is filled with lines marked "A" so the texts of the first load can be told
        // apart from those of the second.
        setLanguageFile(b.program, writeNumberedLines(testFile("first.lng"), b.needed, QStringLiteral("A")));
        TChooseWorkDirForm form(b.program, b.loader);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(workDirDialogTexts(form), numberedTexts(b.first, QStringLiteral("A")));
        // Size and every child's geometry are recorded once the window is exposed, so they can be
        // compared after the reload.
        const QSize size = form.size();
        QList<QRect> geometries;
        const QList<QWidget*> children = form.findChildren<QWidget*>();
        for (QWidget* w : children)
            geometries << w->geometry();

        setLanguageFile(b.program, writeNumberedLines(testFile("second.lng"), b.needed, QStringLiteral("B")));
        // A plain object that is not one of the form's widgets is passed as the sender of
        // FormCreate.
        QObject reloadButton;
        MessageRecorder messages;
        form.FormCreate(&reloadButton);
        // Pending events are processed so any queued resize or relayout has run before the
        // geometries are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(workDirDialogTexts(form), numberedTexts(b.first, QStringLiteral("B")));
        EXPECT_TRUE(messages.texts.isEmpty());
        // The size after the reload must be both the built-in 310 by 245 and the size seen before
        // it.
        EXPECT_EQ(form.size(), QSize(310, 245));
        EXPECT_EQ(form.size(), size);
        // The list from before the reload is reused, so each widget is compared with its own
        // earlier geometry.
        for (int i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->geometry(), geometries[i]) << children[i]->objectName().toStdString();
    }
}

TEST_F(ChooseWorkDirForm, ClientKeepsItsEnglishTexts) {
    MessageRecorder messages;
    const QString full = writeNumberedLines(testFile("full.lng"), 914);
    // Every program's key, and the client's own key below, points at a file long enough for any
    // block.
    for (const ProgramBlock& b : kBlocks)
        setLanguageFile(b.program, full);
    TRegTools().WriteString(QString::fromLatin1(ClientFilesKey), QString::fromLatin1(LanguageValueName), full);
    TChooseWorkDirForm form(VistrelProgram::Client);
    // FormCreate is called with the form itself and with an unrelated object; neither call may
    // load a language file for the client.
    form.FormCreate(&form);
    QObject other;
    form.FormCreate(&other);
    EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts());
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
