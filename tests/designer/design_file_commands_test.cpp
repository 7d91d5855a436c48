// The main form's design file commands in the test process: Open, Save,
// Save as, the close question's save, the design named on the command line
// and the rescaling of the design when the window is resized.
#include "tests/support/qt_print.h"
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/new_design_dialog.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/designer/design_fixture.h"
#include "tests/designer/editor_forms.h"
#include "tests/display/mjpeg_avi.h"
#include "tests/support/event_loop.h"
#include "tests/support/file_answers.h"
#include "tests/support/full_disk.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMediaPlayer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace vistrel::designer {
namespace {

using platform::Registry;
using platform::RegistryRoot;
using test::crlf;
using test::goldenBytes;
using test::goldenLines;
using vistrel::test::fileContents;

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class DesignFileCommands : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        QFile::remove(Registry::settingsFilePath());
        static int run = 0;
        work = vistrel::test::testRoot() + QStringLiteral("/files%1/W/").arg(++run);
        ASSERT_TRUE(QDir().mkpath(work + "pics"));
        QImage flag(96, 64, QImage::Format_RGB32);
        flag.fill(Qt::red);
        ASSERT_TRUE(flag.save(work + "pics/flag.png"));
        Registry::writeString(RegistryRoot::CurrentUser,
                              QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files"),
                              QStringLiteral("Work Directory"), work);
    }
    void TearDown() override { forms.reset(); }

    void startEditor(const QStringList& arguments = {}) {
        EditorForms::startEditor(arguments);
        // The web engine stays out of these tests.
        form()->Evaluation->setWebBrowserAllowed(false);
    }
    display::TEvaluation& model() const { return *form()->Evaluation; }

    QString writeFile(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Opens path through File > Open.
    void open(const QString& path) {
        dialogs.queue.push_back(path);
        form()->Open1->trigger();
    }
    // Resizes the window so that the canvas gets this size.
    void resizeCanvas(QSize size) {
        const QSize around = form()->size() - form()->canvas()->size();
        form()->resize(size + around);
        ASSERT_EQ(form()->canvas()->size(), size);
    }
    vistrel::test::MessageRecorder messages;
    vistrel::test::FileAnswers dialogs;
    QString work;
};

// Open and Save write a design back as its golden bytes; lines the writer
// never makes are dropped, visible lines kept. Save writes to the opened
// file without a dialog; Save as writes elsewhere and makes that the
// design's file.
TEST_F(DesignFileCommands, OpenSaveAndSaveAsGiveTheGoldenBytes) {
    const QStringList g1 = goldenLines(false);
    const qsizetype visible = g1.indexOf("Shape 0 Visible 1");
    const QStringList g2 =
        g1.mid(0, visible) +
        QStringList{"Line 0 Draw 1 2 3 4", "Application Exit", "Label 9 Text gone", "Label 9 Settings 1 2 3 4"} +
        g1.mid(visible) + QStringList{"Application Visible 1", "Label 3 Visible 0"};
    struct Case {
        const char* name;
        QByteArray in;
        bool unicode;
        QByteArray out;
    } cases[] = {
        {"G1", goldenBytes(false), false, goldenBytes(false)},
        {"G1u", goldenBytes(true), true, goldenBytes(true)},
        {"G2", crlf(g2), false, goldenBytes(false) + "Application Visible 1\r\nLabel 3 Visible 0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startEditor();
        forms->NewDesign->SaveAsUnicodeCB->setChecked(c.unicode);
        const QString design = writeFile(work + "design.txt", c.in);
        const ino_t before = inodeOf(design);
        open(design);
        EXPECT_TRUE(model().Labels[2]->visible());
        EXPECT_EQ(form()->SaveDesignDlg.FileName, design);
        EXPECT_EQ(form()->canvas()->size(), QSize(640, 480));

        form()->Saved = false;
        dialogs.asked.clear();
        form()->Save1->trigger();
        EXPECT_TRUE(dialogs.asked.isEmpty());
        EXPECT_TRUE(form()->Saved);
        EXPECT_EQ(fileContents(design), c.out);
        EXPECT_NE(inodeOf(design), before); // written anew, not left alone

        const QString copy = work + "copy.txt";
        dialogs.queue.push_back(copy);
        form()->Saveas1->trigger();
        EXPECT_EQ(dialogs.asked, QStringList{"SaveDesignDlg"});
        EXPECT_EQ(fileContents(copy), c.out);
        EXPECT_EQ(form()->OpenDesignDlg.FileName, copy);
        EXPECT_EQ(form()->SaveDesignDlg.FileName, copy);
        EXPECT_TRUE(messages.messages.empty());
        QFile::remove(copy);
        forms.reset();
    }
}

// Save as shows a dialog that replaces an existing file without a
// question of its own.
TEST_F(DesignFileCommands, SaveAsReplacesAnExistingFileWithoutAQuestion) {
    startEditor();
    const common::TFileDialog::Answerer answerer = common::TFileDialog::setAnswerer({});
    std::optional<bool> asksBeforeReplacing;
    int looks = 0;
    std::function<void()> look = [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->reject();
        } else if (++looks < 500) {
            QTimer::singleShot(10, look);
        }
    };
    QTimer::singleShot(0, look);
    form()->Saveas1->trigger();
    common::TFileDialog::setAnswerer(answerer);
    EXPECT_EQ(asksBeforeReplacing, std::optional<bool>(false));
}

// A design file that is gone: Save asks for a name; Cancel there changes
// nothing. A name typed into Open that names no file opens nothing (the
// unsaved design was given up at Open's question, but it stays).
TEST_F(DesignFileCommands, SaveWithoutAFileAsksAndOpenOfNothingOpensNothing) {
    startEditor();
    model().EvaluateCommand(QStringLiteral("Label 0 Visible 1"));
    *form()->VisibleLines = QStringList{"Label 0 Visible 1"};
    form()->Saved = false;
    form()->Save1->trigger();
    EXPECT_EQ(dialogs.asked, QStringList{"SaveDesignDlg"});
    EXPECT_FALSE(form()->Saved);
    EXPECT_TRUE(messages.messages.empty());
    messages.setAnswer(platform::IdNo);
    open(work + "nosuch.txt");
    EXPECT_TRUE(form()->SaveDesignDlg.FileName.isEmpty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Design not saved, save now?");
    EXPECT_TRUE(model().Labels[0]->visible());
    EXPECT_FALSE(form()->Saved);
}

// A save that cannot be written says so, leaves the old file whole, keeps
// the design unsaved and the normal cursor; the close question's "Yes"
// then keeps the editor open.
TEST_F(DesignFileCommands, FailedSaveKeepsTheOldFileAndTheDesignUnsaved) {
    vistrel::test::FullDisk disk;
    const QString design = writeFile(disk.path("full.txt"), goldenBytes(false));
    startEditor();
    open(design);
    form()->Saved = false;
    messages.setAnswer(platform::IdYes);
    disk.fill();
    for (QAction* command : {form()->Save1, form()->Saveas1}) {
        SCOPED_TRACE(command->objectName().toStdString());
        messages.messages.clear();
        dialogs.queue.push_back(design);
        command->trigger();
        EXPECT_FALSE(form()->Saved);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.messages[0].text.startsWith("Cannot create file \"" + design + "\". "))
            << messages.messages[0].text.toStdString();
        EXPECT_EQ(messages.messages[0].flags, unsigned(platform::MbIconError));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(form()->isVisible());
    disk.release();
    EXPECT_EQ(fileContents(design), goldenBytes(false));
    EXPECT_EQ(disk.entries(), QStringList{"full.txt"}); // no temporary file left
}

// The close question's "Yes" saves, and closing goes on only when it did.
TEST_F(DesignFileCommands, CloseQuestionYesClosesOnlyWhenSaved) {
    const QString design = writeFile(work + "a.txt", "Label 0 Text Hello\r\nLabel 0 Visible 1\r\n");
    const QString chosen = work + "chosen.txt";
    struct Case {
        const char* name;
        bool opened;                  // the design has its file
        std::optional<QString> where; // the Save dialog's answer
        bool closes;
        QString written; // the file that holds the design afterwards
    } cases[] = {
        {"own file", true, std::nullopt, true, design},
        {"new, named", false, chosen, true, chosen},
        {"new, dialog cancelled", false, std::nullopt, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(chosen);
        startEditor();
        if (c.opened)
            open(design);
        else
            model().EvaluateCommand(QStringLiteral("Label 0 Visible 1"));
        form()->Saved = false;
        messages.setAnswer(platform::IdYes);
        dialogs.asked.clear();
        dialogs.queue = {c.where};
        EXPECT_EQ(closeWindow(), c.closes);
        EXPECT_EQ(form()->isVisible(), !c.closes);
        EXPECT_EQ(dialogs.asked.size(), c.opened ? 0 : 1);
        if (!c.written.isEmpty())
            EXPECT_TRUE(fileContents(c.written).contains("Label 0 FontName "));
        else
            EXPECT_FALSE(QFileInfo::exists(chosen));
        forms.reset();
    }
}

// The design named on the command line is shown, and F2 writes it back
// to that file without a dialog.
TEST_F(DesignFileCommands, CommandLineDesignIsOpenedAndSavedInPlace) {
    QDir().mkpath(work + "designs");
    const QString design = writeFile(work + "designs/a.txt", "Label 0 Text Hello\r\nLabel 0 Visible 1\r\n");
    startEditor({"designs\\a.txt"});
    EXPECT_TRUE(model().Labels[0]->visible());
    EXPECT_EQ(model().Labels[0]->caption(), "Hello");
    EXPECT_EQ(form()->VisibleLines->join('|'), "Label 0 Visible 1");
    EXPECT_EQ(form()->NextLabel, 1);
    form()->Save1->trigger();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    const QByteArray written = fileContents(design);
    EXPECT_TRUE(written.contains("Label 0 Text Hello\r\n"));
    EXPECT_TRUE(written.endsWith("Label 0 Visible 1\r\n"));
    EXPECT_TRUE(written.contains("Label 0 Stretch "));
}

// A web page that fills the canvas, saved at once after the design that
// sized the canvas was read: the canvas is on the screen while a design is
// read, so the page has followed the new size and is written at it, and the
// file written again is the same.
TEST_F(DesignFileCommands, FillingWebPageIsSavedAtTheSizeTheDesignGaveTheCanvas) {
    startEditor();
    const QString design = writeFile(work + "page.txt", "Webpage Visible 1\nClient Width 4");
    open(design);
    form()->Save1->trigger();
    const QByteArray first = fileContents(design);
    EXPECT_TRUE(first.startsWith("Client Width 4\r\n")) << first.toStdString();
    EXPECT_TRUE(first.contains("Webpage Width 4\r\nWebpage Stretch 1\r\n")) << first.toStdString();
    open(design);
    form()->Save1->trigger();
    EXPECT_EQ(fileContents(design).toStdString(), first.toStdString());
}

// A start in the maximised window that the last run ended in, with a
// design on the command line: the design is shown as written, at the size
// the window takes on the screen, and F2 writes it back unchanged.
TEST_F(DesignFileCommands, CommandLineDesignInAMaximisedWindowIsNotRescaled) {
    Registry::writeInteger(RegistryRoot::CurrentUser, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings"),
                           QStringLiteral("Window State"), 2);
    const QStringList lines = {"Client Clear", "Label 0 Stretch 0", "Label 0 Width 100", "Label 0 Height 50",
                               "Label 0 X 100", "Label 0 Y 100", "Label 0 Visible 1"};
    writeFile(work + "m.txt", crlf(lines));
    // The window manager maximises the window as it puts it on the screen.
    startEditor({"m.txt"});
    vistrel::test::pumpFor(50);
    ASSERT_TRUE(form()->windowState() & Qt::WindowMaximized);
    ASSERT_NE(form()->canvas()->size(), QSize(792, 498)); // larger than the normal window
    EXPECT_EQ(model().Labels[0]->bounds(), QRect(100, 100, 100, 50));
    EXPECT_EQ(form()->LoadClientWidth, form()->canvas()->width());
    form()->Save1->trigger();
    EXPECT_TRUE(fileContents(work + "m.txt").contains(crlf({"Label 0 X 100", "Label 0 Y 100", "Label 0 Stretch 0",
                                                             "Label 0 Height 50", "Label 0 Width 100"})));
    // Then the window resizes the design as always.
    resizeCanvas(form()->canvas()->size() / 2);
    EXPECT_EQ(model().Labels[0]->bounds().topLeft(), QPoint(50, 50));
}

// Resizing the window scales the shown objects from the size the design
// was opened at; going back to that size gives every value again. The
// design fits the test's screen (800 x 800) with the window's frame.
TEST_F(DesignFileCommands, ResizeScalesTheDesignAndTheWayBackRestoresIt) {
    const QStringList lines = {"Client Width 720",
                               "Client Height 600",
                               "Client Color 0",
                               "Client TColor 0",
                               "Client Transparent 0",
                               "Label 0 Color 0",
                               "Label 0 FontName DejaVu Sans",
                               "Label 0 FontColor 0",
                               "Label 0 FontSize 11",
                               "Label 0 FontBold 0",
                               "Label 0 FontItalic 0",
                               "Label 0 FontUnderline 0",
                               "Label 0 FontStrikeout 0",
                               "Label 0 Alignment Left",
                               "Label 0 X 101",
                               "Label 0 Y 61",
                               "Label 0 Stretch 0",
                               "Label 0 Height 41",
                               "Label 0 Width 81",
                               "Label 0 Text Home",
                               "Label 0 Transparent 0",
                               "Label 0 Settings 0 0 0 0",
                               "Shape 0 X 3",
                               "Shape 0 Y 5",
                               "Shape 0 Height 7",
                               "Shape 0 Width 9",
                               "Shape 0 BColor 0",
                               "Shape 0 BStyle 0",
                               "Shape 0 PColor 0",
                               "Shape 0 PMode 4",
                               "Shape 0 PStyle 0",
                               "Shape 0 PWidth 3",
                               "Shape 0 Shape 0",
                               "Label 0 Visible 1",
                               "Shape 0 Visible 1"};
    const QString design = writeFile(work + "r.txt", crlf(lines));
    startEditor();
    open(design);
    ASSERT_EQ(form()->canvas()->size(), QSize(720, 600));
    EXPECT_EQ(form()->LoadClientWidth, 720);
    EXPECT_EQ(form()->LoadClientHeight, 600);

    resizeCanvas({360, 300});
    const display::TSLabel* label = model().Labels[0];
    EXPECT_EQ(label->bounds(), QRect(51, 31, 41, 21));
    EXPECT_EQ(label->font().size, 6);
    EXPECT_EQ(model().Shapes[0]->pen().width, 2);

    resizeCanvas({720, 600});
    form()->Save1->trigger();
    EXPECT_EQ(fileContents(design), crlf(lines));
}

// What the reader finds switches the menu: a video disables Add Video, a
// web page disables Add Webpage and enables its two commands. "Client
// Visible 0" does not hide the editor's window.
TEST_F(DesignFileCommands, ReadDesignSwitchesTheMenuAndKeepsTheWindow) {
    startEditor();
    EXPECT_TRUE(form()->AddVideo->isEnabled());
    EXPECT_TRUE(form()->AddWebpage->isEnabled());
    EXPECT_FALSE(form()->WebpageProperties1->isEnabled());
    open(writeFile(work + "w.txt", crlf({"Client Visible 0", "Webpage X 10", "Webpage Visible 1"})));
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(form()->AddVideo->isEnabled());
    EXPECT_FALSE(form()->AddWebpage->isEnabled());
    EXPECT_TRUE(form()->WebpageProperties1->isEnabled());
    EXPECT_TRUE(form()->DeleteWebpage1->isEnabled());
    open(writeFile(work + "v.txt", crlf({"Video X 10"})));
    EXPECT_FALSE(form()->AddVideo->isEnabled());
    EXPECT_EQ(form()->VisibleLines->join('|'), QString());
}

// A design that runs another one: the inner file's window lines would act
// on the editor's own window and are passed over as the outer file's are;
// what it draws is drawn.
TEST_F(DesignFileCommands, WindowLinesOfARunDesignLeaveTheEditorsWindow) {
    startEditor();
    writeFile(work + "inner.txt", crlf({"Client Visible 0", "Application Visible 0", "Application WindowState Min",
                                        "Label 2 Text inner", "Label 2 Visible 1"}));
    open(writeFile(work + "outer.txt", crlf({"Client File inner.txt"})));
    EXPECT_TRUE(form()->isVisible());
    EXPECT_FALSE(form()->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(model().Labels[2]->caption(), "inner");
    EXPECT_TRUE(model().Labels[2]->visible());
}

// A design read after one with a video and a web page: when it clears the
// canvas and names neither, the video stops and both can be added again;
// drawn over the first design, the video and the page stay with their items.
TEST_F(DesignFileCommands, DesignThatClearsTheVideoAndThePageGivesTheirItemsBack) {
    startEditor();
    writeFile(work + "clip.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red}));
    const QString withBoth = writeFile(
        work + "both.txt",
        crlf({"Client Clear", "Video File clip.avi", "Video Visible 1", "Webpage X 3", "Webpage Visible 1"}));
    QMediaPlayer* player = model().mediaPlayer();
    for (const bool clears : {true, false}) {
        SCOPED_TRACE(clears ? "clears" : "draws over");
        open(withBoth);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->playbackState() == QMediaPlayer::PlayingState; },
                                    vistrel::test::HangMs));
        open(writeFile(work + "labels.txt",
                       crlf(clears ? QStringList{"Client Clear", "Label 0 Visible 1"} : QStringList{"Label 0 Visible 1"})));
        EXPECT_EQ(form()->AddVideo->isEnabled(), clears);
        EXPECT_EQ(player->playbackState() == QMediaPlayer::PlayingState, !clears);
        EXPECT_EQ(form()->AddWebpage->isEnabled(), clears);
        EXPECT_EQ(form()->WebpageProperties1->isEnabled(), !clears);
        EXPECT_EQ(form()->DeleteWebpage1->isEnabled(), !clears);
    }
}

// The Add items follow the design read: a design that uses the last label
// slot leaves no label to add, the next smaller design gives it back.
TEST_F(DesignFileCommands, OpenedDesignSetsTheAddItems) {
    startEditor();
    open(writeFile(work + "full.txt", crlf({"Label 149 Visible 1", "Shape 0 Visible 1"})));
    EXPECT_FALSE(form()->AddLabel->isEnabled());
    EXPECT_TRUE(form()->AddShape->isEnabled());
    open(writeFile(work + "small.txt", crlf({"Label 0 Visible 1"})));
    EXPECT_TRUE(form()->AddLabel->isEnabled());
}

} // namespace
} // namespace vistrel::designer
