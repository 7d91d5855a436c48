// The Edit menu's work-directory and language commands on the editor's forms
// as the program creates them: the three work-directory choices and the
// set-up after them, and the language reload in place with its close
// question, the pointers into the old canvas and a work directory that
// cannot be made during the reload.
#include "common/choose_work_dir_form.h"
#include "common/language_file.h"
#include "common/qetools_constants.h"
#include "common/widget_targets.h"
#include "designer/core/canvas_editor.h"
#include "designer/designer_forms.h"
#include "designer/designer_language_forms.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/object_dialogs.h"
#include "display/evaluation.h"
#include "display/slabel.h"
#include "platform/registry.h"
#include "tests/designer/dialog_answer.h"
#include "tests/designer/editor_forms.h"
#include "tests/support/file_answers.h"
#include "tests/support/language_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/qt_print.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace vistrel::designer {
namespace {

using platform::Registry;
using platform::RegistryRoot;

class EditCommands : public ::testing::Test, protected test::EditorForms {
protected:
    const QString kDesignerFiles = QString::fromLatin1(DesignerFilesKey);
    const QString kClientFiles = QString::fromLatin1(ClientFilesKey);
    using Choice = QRadioButton* TChooseWorkDirForm::*;

    static std::optional<QString> stored(const QString& key, const char* name) {
        return Registry::readString(RegistryRoot::CurrentUser, key, QString::fromLatin1(name));
    }

    void SetUp() override {
        QFile::remove(Registry::settingsFilePath());
        static int run = 0;
        root = vistrel::test::testRoot() + QStringLiteral("/editcmds%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(root + "/start"));
        ASSERT_TRUE(QDir::setCurrent(root + "/start"));
        common = qEnvironmentVariable("XDG_DATA_HOME");
        marker = vistrel::test::writeNumberedLines(root + "/marker.lng", 605, "L");
        ASSERT_FALSE(marker.isEmpty());
    }
    void TearDown() override {
        forms.reset();
        qputenv("XDG_DATA_HOME", common.toLocal8Bit());
    }

    // The work-directory command answered with text and choice (result 1 Ok,
    // 2 Cancel); act sees the dialog as it is shown.
    void changeWorkDir(const QString& text, Choice choice, int result = 1,
                       std::function<void(TChooseWorkDirForm*)> seen = {}) {
        test::answerDialog<TChooseWorkDirForm>(
            [=](TChooseWorkDirForm* d) {
                if (seen)
                    seen(d);
                d->WorkDirE->setText(text);
                (d->*choice)->setChecked(true);
            },
            result);
        form()->ChangeWorkdir1->trigger();
    }

    // The language command choosing path; the close question (when one
    // comes) answered with answer; the Save-as dialog answered with saveAs
    // (none: cancelled).
    void chooseLanguage(const QString& path, int answer = platform::IdNo,
                        std::optional<QString> saveAs = std::nullopt) {
        vistrel::test::FileAnswers files;
        files.queue.push_back(path);
        files.queue.push_back(saveAs);
        messages.setAnswer(answer);
        form()->Language1->trigger();
    }

    display::TSLabel* label(int n) const { return form()->Evaluation->Labels[std::size_t(n)]; }
    TLabelEdit* labelEdit() const { return forms->LabelEdit; }

    // Label 0 on the canvas, unsaved.
    void addLabel() {
        form()->AddLabel->trigger();
        ASSERT_TRUE(label(0)->visible());
        ASSERT_FALSE(form()->Saved);
    }

    // Each translatable form shows its block of the marker file.
    void expectMarkerTexts() {
        for (const DesignerLanguageForm& f : designerLanguageForms(*forms)) {
            SCOPED_TRACE(f.formName.toStdString());
            const QStringList shown = common::currentLanguageLines(f.block, *f.targets, f.messages);
            ASSERT_EQ(shown.size(), f.block.needs - f.block.firstLine);
            // A list's text that names no item of the list cannot show.
            std::set<int> listTexts;
            for (const common::LanguageRow& row : f.block.rows)
                if (row.vcl == common::Vcl::ComboBox && row.entry == common::Entry::Text)
                    listTexts.insert(f.block.fileLine(row));
            for (int i = 0; i < shown.size(); ++i) {
                const int line = f.block.firstLine + i;
                if (!listTexts.count(line)) {
                    EXPECT_EQ(shown[i], "L" + QString::number(line)) << "line " << line;
                }
            }
        }
    }

    vistrel::test::MessageRecorder messages;
    QString root, common, marker;
};

// ---- the work-directory command ----

TEST_F(EditCommands, WorkDirectoryChoices) {
    struct Case {
        const char* name;
        Choice choice;
        QString typed;
        std::optional<QString> designerValue, clientValue;
        QString workDir;    // "" = unchanged
        QString message;    // "" = none
        bool dialogsFollow; // the four file dialogs start in the new WorkDir
    };
    const QString r = root;
    const QString cwd = root + "/start/";
    const Case cases[] = {
        {"client", &TChooseWorkDirForm::ClientRB, r + "/Shows", std::nullopt, r + "/Shows", "", "", false},
        {"all", &TChooseWorkDirForm::AllAppRB, r + "/New", r + "/New", r + "/New/", r + "/New/", "", true},
        {"designer", &TChooseWorkDirForm::DesignerRB, r + "/Made", r + "/Made", std::nullopt, r + "/Made/", "", true},
        {"designer two levels", &TChooseWorkDirForm::DesignerRB, r + "/a/b", r + "/a/b", std::nullopt, r + "/a/b/",
         "Cannot create " + r + "/a/b/", false},
        {"all two levels", &TChooseWorkDirForm::AllAppRB, r + "/c/d", r + "/c/d", std::nullopt, r + "/c/d/",
         "Cannot create " + r + "/c/d/", false},
        {"designer empty", &TChooseWorkDirForm::DesignerRB, "", QString(""), std::nullopt, cwd, "", true},
        {"backslashes", &TChooseWorkDirForm::DesignerRB, r + "\\Back", r + "\\Back", std::nullopt, r + "/Back/", "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Registry::settingsFilePath());
        ASSERT_TRUE(QDir::setCurrent(cwd));
        startEditor();
        ASSERT_EQ(form()->WorkDir, cwd);
        messages.messages.clear();
        QString shownText;
        changeWorkDir(c.typed, c.choice, 1, [&](TChooseWorkDirForm* d) { shownText = d->WorkDirE->text(); });
        EXPECT_EQ(shownText, cwd);
        EXPECT_EQ(stored(kDesignerFiles, "Work Directory"), c.designerValue);
        EXPECT_EQ(stored(kClientFiles, "Work Directory"), c.clientValue);
        const QString workDir = c.workDir.isEmpty() ? cwd : c.workDir;
        EXPECT_EQ(form()->WorkDir, workDir);
        EXPECT_EQ(QDir(workDir).exists(), c.message.isEmpty());
        for (const common::TFileDialog* d :
             {&form()->OpenDesignDlg, &form()->SaveDesignDlg, &form()->OpenImageDlg, &form()->OpenVideoDlg})
            EXPECT_EQ(d->InitialDir, c.dialogsFollow ? workDir : cwd) << d->name().toStdString();
        ASSERT_EQ(messages.messages.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.messages[0].text, c.message);
        }
        // The process's current folder is the command's to leave alone.
        EXPECT_EQ(QDir::currentPath() + "/", cwd);
        forms.reset();
    }
}

TEST_F(EditCommands, WorkDirectoryDialogKeepsItsChoiceAndNeverOffersTheConsole) {
    startEditor();
    const QString before = form()->WorkDir;
    struct Seen {
        bool controlEnabled;
        QString checked;
    };
    std::vector<Seen> seen;
    const auto look = [&](TChooseWorkDirForm* d) {
        seen.push_back({d->ControlRB->isEnabled(), d->AppButtons->checkedButton()->objectName()});
    };
    // Cancel: nothing changes, whatever was typed.
    changeWorkDir(root + "/Cancelled", &TChooseWorkDirForm::ClientRB, 2, look);
    EXPECT_FALSE(QDir(root + "/Cancelled").exists());
    EXPECT_EQ(stored(kClientFiles, "Work Directory"), std::nullopt);
    EXPECT_EQ(form()->WorkDir, before);
    forms->ChooseWorkDirForm->ControlRB->setEnabled(true);
    changeWorkDir(root + "/Second", &TChooseWorkDirForm::DesignerRB, 1, look);
    forms->ChooseWorkDirForm->ControlRB->setEnabled(true);
    changeWorkDir(root + "/Third", &TChooseWorkDirForm::DesignerRB, 2, look);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].checked, "AllAppRB");
    EXPECT_EQ(seen[1].checked, "ClientRB");
    EXPECT_EQ(seen[2].checked, "DesignerRB");
    for (const Seen& s : seen)
        EXPECT_FALSE(s.controlEnabled);
    EXPECT_EQ(form()->WorkDir, root + "/Second/");
    EXPECT_TRUE(messages.messages.empty());
}

// ---- the language command ----

TEST_F(EditCommands, LanguageFileThatDoesNotExistStoresNothing) {
    startEditor();
    addLabel();
    chooseLanguage(root + "/nosuch.lng", platform::IdYes);
    EXPECT_EQ(form()->OpenLanguageDlg.InitialDir, QCoreApplication::applicationDirPath());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Could not load Language File");
    EXPECT_EQ(messages.messages[0].caption, "Error Loading Language File");
    EXPECT_EQ(messages.messages[0].flags, unsigned(platform::MbOk));
    EXPECT_EQ(stored(kDesignerFiles, "Load Language File"), std::nullopt);
    EXPECT_TRUE(label(0)->visible());
}

// A bad file chosen: the main form and the dialogs load their blocks of it
// again, in creation order, and each that does not get its block says so in
// a box of its own (the label dialog in its own words) and keeps its texts. A
// folder is no file: the main form says it cannot load it, nothing is stored.
TEST_F(EditCommands, EachFormReportsABadLanguageFileItLoadsAgain) {
    const QString wrong = QStringLiteral("Wrong Language File, not completely loaded");
    const QString error = QStringLiteral("Error Loading Language File");
    // The boxes of the forms from the k-th on: main form, NewDesign,
    // LabelEdit, EditScript, ImageEdit, EditWebsite, EditShape, EditVideo,
    // ChooseWorkDirForm.
    const auto from = [](int k, const QString& text, const QString& labelText) {
        QStringList boxes;
        for (int form = k; form < 9; ++form)
            boxes << (form == 2 ? labelText : text);
        return boxes;
    };
    const auto lines = [&](int count) {
        const QString path = root + QStringLiteral("/n%1.lng").arg(count);
        common::writeLanguageFile(path, vistrel::test::markerLines(count));
        return path;
    };
    const QString folder = root + "/folder.lng";
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* name;
        QString path;
        QStringList boxes;
        bool stored;  // the path is stored for the next start
        QString menu; // the File menu's title after it
    };
    const Case cases[] = {
        {"604 lines", lines(604), from(8, wrong, {}), true, "L39"},
        {"583 lines", lines(583), from(7, wrong, {}), true, "L39"},
        {"372 lines", lines(372), from(2, wrong, QStringLiteral("Wrong language file, not completely loaded")),
         true, "L39"},
        {"empty", lines(0), from(0, wrong, QStringLiteral("Wrong language file, not completely loaded")), true,
         "&File"},
        // Reading it from its start fails even for root.
        {"unreadable", QStringLiteral("/proc/self/mem"), from(0, error, QStringLiteral("Error loading language file")),
         true, "&File"},
        {"a folder", folder, {QStringLiteral("Could not load Language File")}, false, "&File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms.reset();
        QFile::remove(Registry::settingsFilePath());
        startEditor();
        messages.messages.clear();
        chooseLanguage(c.path);
        QStringList shown;
        for (const vistrel::test::RecordedMessage& m : messages.messages)
            shown << m.text;
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(stored(kDesignerFiles, "Load Language File"), c.stored ? std::optional(c.path) : std::nullopt);
        EXPECT_EQ(form()->File1->title(), c.menu);
    }
}

TEST_F(EditCommands, LanguageCommandKeepsAnUnsavedDesignUnlessClosingIsAllowed) {
    const QString savedAs = root + "/saved.txt";
    struct Case {
        const char* name;
        int answer;
        std::optional<QString> saveAs;
        bool reloaded;
    } cases[] = {
        {"cancel", platform::IdCancel, std::nullopt, false},
        // Yes on a design without a file: the Save-as dialog is cancelled,
        // the design is not saved and must not be lost.
        {"yes, save cancelled", platform::IdYes, std::nullopt, false},
        {"yes, saved", platform::IdYes, savedAs, true},
        {"no", platform::IdNo, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Registry::settingsFilePath());
        startEditor();
        addLabel();
        display::TEvaluation* oldModel = form()->Evaluation.get();
        messages.messages.clear();
        chooseLanguage(marker, c.answer, c.saveAs);
        EXPECT_EQ(stored(kDesignerFiles, "Load Language File"), marker);
        EXPECT_EQ(QFile::exists(savedAs), c.saveAs.has_value());
        QFile::remove(savedAs);
        ASSERT_GE(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Design not saved, save now?");
        if (c.reloaded) {
            EXPECT_EQ(messages.messages.size(), 1u);
            EXPECT_NE(form()->Evaluation, nullptr);
            EXPECT_FALSE(label(0)->visible());
            EXPECT_TRUE(form()->VisibleLines->isEmpty());
            EXPECT_TRUE(form()->Saved);
            EXPECT_EQ(form()->File1->title(), "L39");
            EXPECT_EQ(labelEdit()->PlaceCB->count(), 999);
            EXPECT_EQ(forms->ImageEdit->PlaceCB->count(), 999);
            expectMarkerTexts();
            EXPECT_EQ(vistrel::test::workDirDialogTexts(*forms->ChooseWorkDirForm),
                      vistrel::test::numberedTexts(584, "L"));
        } else {
            ASSERT_EQ(messages.messages.size(), 2u);
            EXPECT_EQ(messages.messages[1].text, "Please Restart Program to load Language File");
            EXPECT_EQ(messages.messages[1].caption, "Restart Program");
            EXPECT_EQ(messages.messages[1].flags, unsigned(platform::MbOk));
            EXPECT_EQ(form()->Evaluation.get(), oldModel);
            EXPECT_TRUE(label(0)->visible());
            EXPECT_FALSE(form()->Saved);
            EXPECT_EQ(form()->File1->title(), "&File");
            EXPECT_TRUE(form()->rescaleOnResize());
        }
        forms.reset();
    }
}

TEST_F(EditCommands, ReloadLeavesNoPointerIntoTheOldCanvas) {
    startEditor();
    addLabel();
    display::TSLabel* old = label(0);
    old->setAutoSize(false);
    old->setBounds(100, 100, 40, 20);
    form()->MarkObject(old);
    form()->Copy1->trigger();
    ASSERT_EQ(form()->CopiedObject, old);
    // The left button goes down on the label and is still held while the
    // reload runs (from the keyboard).
    QWidget* canvas = form()->canvas();
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint p(110, 110);
        QMouseEvent event(type, QPointF(p), QPointF(canvas->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    chooseLanguage(marker, platform::IdNo);
    EXPECT_EQ(form()->SelectedObject, nullptr);
    EXPECT_EQ(form()->CopiedObject, nullptr);
    for (QWidget* dot : {form()->DotUpLeft, form()->DotUpRight, form()->DotDownLeft, form()->DotDownRight})
        EXPECT_FALSE(dot->isVisible());
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    form()->PasteV1->trigger();
    form()->DeleteObjectdel1Click();
    form()->ObjectProperties1Click();
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // Nothing was pasted and nothing is shown.
    EXPECT_TRUE(form()->VisibleLines->isEmpty());
    for (const display::TSLabel* l : form()->Evaluation->Labels)
        EXPECT_FALSE(l->visible());
    EXPECT_TRUE(form()->Saved);
    // The canvas works on the new model.
    form()->AddLabel->trigger();
    EXPECT_TRUE(label(0)->visible());
    EXPECT_EQ(form()->SelectedObject, label(0));
    EXPECT_EQ(*form()->VisibleLines, QStringList{"Label 0 Visible 1"});
}

TEST_F(EditCommands, ReloadWhileTheVideoPanelIsMarkedAndHeld) {
    startEditor();
    ASSERT_NE(form()->canvasEditor(), nullptr);
    form()->canvasEditor()->showVideo();
    form()->AddVideo->setEnabled(false); // as Add Video leaves it
    QPointer<QWidget> panel = form()->Evaluation->VideoPanel;
    ASSERT_TRUE(panel && panel->isVisible());
    form()->MarkObject(panel);
    form()->Copy1->trigger();
    const auto press = [](QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint p(5, 5);
        QMouseEvent event(type, QPointF(p), QPointF(target->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    press(panel, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    chooseLanguage(marker);
    EXPECT_TRUE(panel.isNull()); // the old model's panel is gone
    EXPECT_EQ(form()->SelectedObject, nullptr);
    EXPECT_EQ(form()->CopiedObject, nullptr);
    // The button comes up on the canvas; then the new panel is pressed.
    press(form()->canvas(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    press(form()->canvas(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    form()->PasteV1->trigger();
    EXPECT_TRUE(form()->VisibleLines->isEmpty());
    EXPECT_FALSE(form()->Evaluation->VideoPanel->isVisible());
    EXPECT_TRUE(form()->AddVideo->isEnabled());
}

TEST_F(EditCommands, ReloadGivesTheMenuOfAFreshStart) {
    startEditor();
    TForm1& f = *form();
    // As a design with a video, a web page and every label in use, an
    // object marked, leaves them.
    for (QAction* item : {f.AddLabel, f.AddVideo, f.AddWebpage, f.PasteV1})
        item->setEnabled(false);
    for (QAction* item : {f.ObjectProperties1, f.DeleteObjectdel1, f.WebpageProperties1, f.DeleteWebpage1})
        item->setEnabled(true);
    chooseLanguage(marker);
    for (QAction* item : {f.AddLabel, f.AddShape, f.AddImage, f.AddVideo, f.AddWebpage, f.Copy1, f.PasteV1})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    for (QAction* item : {f.ObjectProperties1, f.DeleteObjectdel1, f.WebpageProperties1, f.DeleteWebpage1})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(EditCommands, ThreeReloadsKeepTheListsOfTheBindingDialogs) {
    startEditor();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        chooseLanguage(marker);
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(labelEdit()->LAlignmentCB->count(), 3);
        EXPECT_EQ(labelEdit()->ChangeEventCB->count(), 24);
        EXPECT_EQ(labelEdit()->ContentCB->count(), 138);
        EXPECT_EQ(labelEdit()->PositionCB->count(), 9);
        EXPECT_EQ(labelEdit()->PlaceCB->count(), 999);
        EXPECT_EQ(labelEdit()->PlaceCB->itemText(998), "999");
        EXPECT_EQ(forms->ImageEdit->PlaceCB->count(), 999);
        expectMarkerTexts();
        // The version is added once to the caption the file gives.
        EXPECT_EQ(form()->windowTitle().count("L31"), 1);
    }
}

TEST_F(EditCommands, DesignNamedOnTheCommandLineComesBackAfterTheReload) {
    const QString work = root + "/W";
    ASSERT_TRUE(QDir().mkpath(work));
    QFile design(work + "/a.txt");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write("Label 0 Text Hello\r\nLabel 0 Visible 1\r\n");
    design.close();
    Registry::writeString(RegistryRoot::CurrentUser, kDesignerFiles, "Work Directory", work);
    startEditor({"a.txt"});
    ASSERT_TRUE(label(0)->visible());
    // Another label, and the first one changed: the answer No drops both.
    form()->AddLabel->trigger();
    ASSERT_TRUE(label(1)->visible());
    label(0)->setCaption("Changed");
    chooseLanguage(marker, platform::IdNo);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(label(0)->visible());
    EXPECT_EQ(label(0)->caption(), "Hello");
    EXPECT_FALSE(label(1)->visible());
    EXPECT_EQ(*form()->VisibleLines, QStringList{"Label 0 Visible 1"});
    EXPECT_EQ(form()->SaveDesignDlg.FileName, work + "/a.txt");
    EXPECT_TRUE(form()->rescaleOnResize());
}

TEST_F(EditCommands, ReloadForgetsTheFileOfTheDesignItDropped) {
    startEditor();
    const QString path = root + "/opened.txt";
    const QByteArray bytes = "Label 0 Text Hello\r\nLabel 0 Visible 1\r\n";
    QFile design(path);
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(bytes);
    design.close();
    form()->OpenDesignFile(path);
    ASSERT_TRUE(label(0)->visible());
    ASSERT_TRUE(form()->Saved);
    chooseLanguage(marker);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(label(0)->visible());
    // Save on the empty canvas asks for a file (cancelled here) and leaves
    // the old design as it was.
    vistrel::test::FileAnswers files;
    form()->Saved = false;
    form()->Save1->trigger();
    EXPECT_EQ(files.asked, QStringList{"SaveDesignDlg"});
    ASSERT_TRUE(design.open(QIODevice::ReadOnly));
    EXPECT_EQ(design.readAll(), bytes);
}

TEST_F(EditCommands, WorkDirectoryThatCannotBeMadeDuringTheReloadLeavesAUsableEditor) {
    startEditor();
    ASSERT_NE(form()->Evaluation, nullptr);
    // From now on neither the stored folder (its parent is gone) nor the
    // common-files folder (it lies below a file) can be made.
    QFile blocker(root + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", (root + "/file/data").toLocal8Bit());
    Registry::writeString(RegistryRoot::CurrentUser, kDesignerFiles, "Work Directory", root + "/gone/sub");
    chooseLanguage(marker);
    const QString wanted = root + "/file/data/Vistrel/";
    ASSERT_EQ(messages.messages.size(), 1u);
    // The start-up's message, in the new language.
    EXPECT_EQ(messages.messages[0].text, "L5 " + wanted);
    EXPECT_EQ(form()->WorkDir, wanted);
    // The reload went on: the dialogs speak the new language and the canvas
    // has its model.
    expectMarkerTexts();
    ASSERT_NE(form()->Evaluation, nullptr);
    form()->AddLabel->trigger();
    EXPECT_TRUE(label(0)->visible());
    EXPECT_EQ(*form()->VisibleLines, QStringList{"Label 0 Visible 1"});
}

} // namespace
} // namespace vistrel::designer
