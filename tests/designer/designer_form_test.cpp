// The editor's forms built in the test process as the program builds them:
// start-up settings, caption, menu, window placement, the close question,
// the work directory, the language file at start and the About dialog.
#include "tests/support/qt_print.h"
#include "common/file_dialog.h"
#include "designer/about_dialog.h"
#include "designer/designer_forms.h"
#include "designer/dialogs.h"
#include "designer/object_dialogs.h"
#include "designer/form1.h"
#include "display/display_surface.h"
#include "tests/designer/editor_forms.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/support/bad_files.h"
#include "tests/support/event_loop.h"
#include "tests/support/file_opens.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sanitizer.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMediaPlayer>
#include <QVideoSink>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::designer {
namespace {

using platform::Registry;
using platform::RegistryRoot;

// Three keys under the current user: Settings holds the window bounds and state, Files holds the
// work directory and the language file path, and PreValues holds the object presets.
const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings");
const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");
const QString kPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

// An absent value yields an empty optional, so a test comparing it with an int fails rather than
// matching zero.
std::optional<qint32> storedInt(const QString& key, const char* name) {
    return Registry::readInteger(RegistryRoot::CurrentUser, key, QString::fromLatin1(name));
}
// Values seeded before startEditor are what the editor reads when it builds its forms.
void seedInt(const QString& key, const char* name, int value) {
    Registry::writeInteger(RegistryRoot::CurrentUser, key, QString::fromLatin1(name), value);
}
void seedString(const QString& key, const char* name, const QString& value) {
    Registry::writeString(RegistryRoot::CurrentUser, key, QString::fromLatin1(name), value);
}

// startEditor, forms, form() and closeWindow come from EditorForms. Each test drives one editor
// instance and resets it before starting the next.
class DesignerForm : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        // Every test starts with an empty store and a start folder of its own.
        QFile::remove(Registry::settingsFilePath());
        // The counter lives across tests in the process, so each test gets start1, start2 and so
        // on. Leftovers such as the blocking file of another test then cannot reach a later one.
        static int run = 0;
        start = vistrel::test::testRoot() + QStringLiteral("/start%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(start));
        // Making the start folder current is what lets the first-start test expect WorkDir to
        // equal it.
        ASSERT_TRUE(QDir::setCurrent(start));
        // The default work directory is built from this variable, and one test overrides it. The
        // saved value is restored in TearDown.
        common = qEnvironmentVariable("XDG_DATA_HOME");
    }
    void TearDown() override {
        // Destroying the forms first lets the editor store its bounds while the environment is
        // still the test's own.
        forms.reset();
        qputenv("XDG_DATA_HOME", common.toLocal8Bit());
    }

    // Records every message box with its text, caption and flags. setAnswer decides what a
    // question box returns.
    vistrel::test::MessageRecorder messages;
    QString start, common;
};

TEST_F(DesignerForm, FirstStartWritesTheWindowValuesAndPresetsButNoWorkDirectory) {
    startEditor();
    const QRect outer = form()->frameGeometry();
    // With an empty store, the start itself writes a placement of 0,0 with the frame's own size,
    // before any close.
    EXPECT_EQ(storedInt(kSettings, "Window Top"), 0);
    EXPECT_EQ(storedInt(kSettings, "Window Left"), 0);
    EXPECT_EQ(storedInt(kSettings, "Window Width"), outer.width());
    EXPECT_EQ(storedInt(kSettings, "Window Height"), outer.height());
    EXPECT_EQ(storedInt(kSettings, "Window State"), 0);
    // Each preset is written at first start. The name is streamed so a failing entry identifies
    // itself.
    for (const auto& [name, value] : {std::pair{"Client Color", 0}, {"Client Transparent Color", 16777215},
                                      {"Client Transparent", 0}, {"Label AutoSize", 1}, {"Label Font Bold", 0},
                                      {"Label Font Italic", 0}, {"Label Font Underline", 0},
                                      {"Label Font Strikeout", 0}, {"Label Transparent", 0}, {"Image AutoSize", 0},
                                      {"Image Stretch", 1}, {"Image Transparent", 0}})
        EXPECT_EQ(storedInt(kPreValues, name), value) << name;
    // No work directory is stored, and WorkDir falls back to the current folder with a trailing
    // slash.
    EXPECT_FALSE(Registry::readString(RegistryRoot::CurrentUser, kFiles, "Work Directory").has_value());
    EXPECT_EQ(form()->WorkDir, QDir::currentPath() + "/");
    EXPECT_EQ(form()->WorkDir, start + "/");
    EXPECT_EQ(form()->OpenDesignDlg.InitialDir, form()->WorkDir);
    EXPECT_TRUE(form()->Saved);
    EXPECT_EQ(form()->canvas()->size(), QSize(792, 498));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DesignerForm, CaptionMessagesAndObjectHints) {
    startEditor();
    // The caption is the version macro appended after two spaces and a V.
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Vistrel Designer  V" VISTREL_VERSION));
    EXPECT_EQ(form()->Messages[6], "Design not saved, save now?");
    EXPECT_EQ(form()->Messages[18], "Left mouse button: move and resize, right: edit properties");
    // Only indices up to 18 carry text by default. Every later entry up to MessageCount must be
    // empty.
    for (int i = 19; i < MessageCount; ++i)
        EXPECT_TRUE(form()->Messages[i].isEmpty()) << i;
    ASSERT_NE(form()->Evaluation, nullptr);
    // A hint is the object's name joined directly to message 18, with no separator. Label 7
    // therefore gives "Label7Left mouse button…".
    EXPECT_EQ(form()->Evaluation->Labels[7]->hint(),
              "Label7Left mouse button: move and resize, right: edit properties");
    EXPECT_EQ(form()->Evaluation->Shapes[99]->hint(),
              "Shape99Left mouse button: move and resize, right: edit properties");
    EXPECT_TRUE(form()->Evaluation->Images[0]->showHint());
    EXPECT_EQ(form()->canvas()->toolTip(), "Left mouse button: release object mark, Right: Edit properties");
    // No design uses a web page or a video: neither the web engine nor the
    // media framework is started.
    EXPECT_FALSE(form()->Evaluation->hasWebBrowser());
    EXPECT_TRUE(form()->findChildren<QMediaPlayer*>().isEmpty());
    EXPECT_TRUE(form()->findChildren<QVideoSink*>().isEmpty());
}

TEST_F(DesignerForm, FormsInTheirOrderAndTheModelCreatedOnce) {
    startEditor();
    QStringList dialogs;
    // children() keeps creation order, so this list checks the order in which the dialogs are
    // built. Only direct QDialog children count.
    for (QObject* child : form()->children())
        if (auto* dialog = qobject_cast<QDialog*>(child))
            dialogs << dialog->objectName();
    EXPECT_EQ(dialogs, QStringList({"NewDesign", "LabelEdit", "EditScript", "ImageEdit", "EditWebsite", "EditShape",
                                    "EditVideo", "Aboutdlg", "ChooseWorkDirForm"}));
    display::TEvaluation* model = form()->Evaluation.get();
    // Hiding and showing again re-runs the show handling. The model pointer must survive it, and
    // the label count below would grow if labels were created twice.
    form()->hide();
    form()->show();
    EXPECT_EQ(form()->Evaluation.get(), model);
    EXPECT_EQ(form()->canvas()->findChildren<display::TSLabel*>().size(), display::LabelCount);
}

TEST_F(DesignerForm, MenuItemsNamesCaptionsHintsShortcutsAndStates) {
    startEditor();
    // The table is in menu order. An empty hint means the tooltip is not checked, and an empty
    // shortcut requires that the action has none.
    struct Item {
        const char* name;
        const char* caption;
        const char* hint;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {"File1", "&File", "", {}, true},
        {"New1", "&New", "Create new design", QKeySequence("Ctrl+N"), true},
        {"Open1", "&Open", "Opens an existing design", QKeySequence("Ctrl+O"), true},
        {"Save1", "&Save", "Saves actual design", QKeySequence("F2"), true},
        {"Saveas1", "Save as", "Saves design to a different file", QKeySequence("Ctrl+A"), true},
        {"Exit1", "E&xit", "Exit program", QKeySequence("Alt+X"), true},
        {"Edit1", "&Edit", "edit menu", {}, true},
        {"ObjectProperties1", "Object Properties", "Lets you change object values", {}, false},
        {"DeleteObjectdel1", "Delete Object \tdel", "deletes marked object", {}, false},
        {"Copy1", "Copy", "Copies object to internal clipboard", QKeySequence("Ctrl+C"), true},
        {"PasteV1", "Paste", "pastes copied object to design", QKeySequence("Ctrl+V"), true},
        {"BringtoFront1", "Bring to Front", "shows current object in front", QKeySequence("Ctrl+F"), true},
        {"Sendtoback1", "Send to back", "send current object to back", QKeySequence("Ctrl+B"), true},
        {"WebpageProperties1", "Webpage Properties", "Edit Webpage properties", {}, false},
        {"DeleteWebpage1", "Delete Webpage", "deletes Webpage", {}, false},
        {"DesignValues1", "Design &Values", "Edit actual design values", {}, true},
        {"EditScript1", "Edit &Script", "Edit design script in text file format", {}, true},
        {"ClearDesign1", "Clear &Design", "Clears the Design", {}, true},
        {"Language1", "&Language", "Load a language file", {}, true},
        {"ChangeWorkdir1", "Change &Workdir", "Changes the Work directory", {}, true},
        {"Add1", "&Add", "add menu", {}, true},
        {"AddLabel", "Label", "Adds a new label", QKeySequence("Ctrl+L"), true},
        {"AddShape", "Shape", "Adds a new shape", QKeySequence("Ctrl+S"), true},
        {"AddImage", "Image", "Adds a new Image", QKeySequence("Ctrl+I"), true},
        {"AddVideo", "Video", "Adds a Video", QKeySequence("Alt+V"), true},
        {"AddWebpage", "Webpage", "Adds a webpage", QKeySequence("Ctrl+W"), true},
        {"Help1", "&Help", "Help edit menu", {}, true},
        {"About1", "&About", "Show About Dialog", QKeySequence("F1"), true},
    };
    QStringList order;
    // Flattens each top-level menu action followed by its submenu's actions, giving the same order
    // as the table.
    for (QAction* top : form()->menuBar()->actions()) {
        order << top->objectName();
        for (QAction* a : top->menu()->actions())
            order << a->objectName();
    }
    QStringList expectedOrder;
    for (const Item& item : items)
        expectedOrder << item.name;
    EXPECT_EQ(order, expectedOrder);
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        // The name search is recursive, so exactly one match also rejects a duplicated name
        // anywhere under the form.
        const auto found = form()->findChildren<QAction*>(item.name);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0]->text(), item.caption);
        if (*item.hint) {
            EXPECT_EQ(found[0]->toolTip(), item.hint);
        }
        EXPECT_EQ(found[0]->shortcut(), item.shortcut);
        EXPECT_EQ(found[0]->isEnabled(), item.enabled);
    }
}

TEST_F(DesignerForm, StoredPlacementIsKeptOnTheDesktop) {
    // The virtual geometry spans every screen, and that is the area a stored position must fall
    // inside.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    struct Case {
        int left, top;
        QPoint expected;
    } cases[] = {
        {10, 20, {10, 20}},
        {10, 5000, {10, desktop.top()}},
        {-3000, 20, {desktop.left(), 20}},
        {10, desktop.bottom() + 1 - 19, {10, desktop.top()}},
    };
    for (const Case& c : cases) {
        // Cases one and three share top 20, so the trace alone does not tell those two apart.
        SCOPED_TRACE(c.top);
        seedInt(kSettings, "Window Left", c.left);
        seedInt(kSettings, "Window Top", c.top);
        seedInt(kSettings, "Window Width", 600);
        seedInt(kSettings, "Window Height", 400);
        startEditor();
        EXPECT_EQ(form()->frameGeometry().topLeft(), c.expected);
        EXPECT_EQ(form()->frameGeometry().size(), QSize(600, 400));
        // Destroying the forms writes the bounds. The stored values are the corrected ones, not
        // the seeded ones.
        forms.reset();
        // The bounds are stored as the form goes.
        EXPECT_EQ(storedInt(kSettings, "Window Top"), c.expected.y());
        EXPECT_EQ(storedInt(kSettings, "Window Left"), c.expected.x());
        EXPECT_EQ(storedInt(kSettings, "Window Width"), 600);
    }
}

// No regular file in the settings file's place (a named pipe, a device, a
// socket, a folder) or one over the size limit: the editor starts at once,
// with its defaults (saying once that settings cannot be saved) or with
// what the start of the large file holds, and its canvas works. "At once":
// no open of what is not a regular file (a pipe's open blocks) and no wait
// on it, so the start takes no longer than a hang takes to tell apart.
TEST_F(DesignerForm, StartsAtOnceWhateverIsInTheSettingsFilesPlace) {
    // Writing values creates the real settings file. Its bytes then feed the bad placements built
    // below.
    seedInt(kSettings, "Window Left", 10);
    seedInt(kSettings, "Window Top", 20);
    seedInt(kSettings, "Window Width", 600);
    seedInt(kSettings, "Window Height", 400);
    const QString path = Registry::settingsFilePath();
    QFile seeded(path);
    ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
    vistrel::test::BadFiles bad;
    // Each placement puts something in the settings file's place. The oversized ones are built
    // from the seeded content, so their start holds the 600 by 400 size.
    for (const vistrel::test::BadPlacement& placement : bad.placements(platform::FileKind::Settings, seeded.readAll())) {
        SCOPED_TRACE(placement.name);
        // A backup left by an earlier placement would falsely fail the no-backup check at the end
        // of the oversized branch.
        QFile::remove(path + ".bak");
        placement.put(path);
        // Counts opens of the path while it exists, so it must be made after the placement is put.
        vistrel::test::FileOpens opens(path);
        messages.messages.clear();
        QElapsedTimer clock;
        clock.start();
        ASSERT_NO_THROW(startEditor());
        EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
        ASSERT_NE(form()->Evaluation, nullptr);
        // Keeping the web engine off lets the command check test only the canvas, without starting
        // the engine.
        form()->Evaluation->setWebBrowserAllowed(false);
        // A command result of 0 and the changed caption show that the model works after the
        // unusual start.
        EXPECT_EQ(form()->Evaluation->EvaluateCommand("Label 1 Text running"), 0);
        EXPECT_EQ(form()->Evaluation->Labels[1]->caption(), "running");
        int unsaved = 0;
        for (const auto& m : messages.messages)
            unsaved += m.text.startsWith("Settings cannot be saved") ? 1 : 0;
        if (placement.oversized) {
            // The values at the file's start; the file is never written.
            EXPECT_EQ(unsaved, 1);
            EXPECT_EQ(form()->frameGeometry().size(), QSize(600, 400));
            // A size one past the limit afterwards shows the editor never rewrote the file, and
            // the missing backup shows it made no copy of it.
            EXPECT_EQ(QFileInfo(path).size(), platform::FileSizeLimit::Settings + 1);
            EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
        } else {
            EXPECT_EQ(opens.count(), 0); // not even opened: a pipe would block the open
            EXPECT_EQ(unsaved, 1);
            // Nothing was read, so the defaults apply and the seeded size is absent. The path must
            // still not be a plain regular file.
            EXPECT_NE(form()->frameGeometry().size(), QSize(600, 400));
            EXPECT_FALSE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        }
        // Marking the design saved keeps the close on reset from asking the save question.
        form()->Saved = true;
        forms.reset();
    }
    QFile::remove(path + ".bak");
}

// Cancel keeps the editor as it was (window state, rescaling); No closes
// without saving; Yes closes only when the design was saved.
TEST_F(DesignerForm, CloseQuestionAnswers) {
    struct Case {
        int answer;
        bool closes;
    } cases[] = {{platform::IdCancel, false}, {platform::IdYes, false}, {platform::IdNo, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case starts from an empty store, so the state read at show is the default that the
        // non-closing branch expects.
        QFile::remove(Registry::settingsFilePath());
        startEditor();
        // Maximizing before the close makes a closing run store a different state than the one
        // read at start.
        form()->setWindowState(Qt::WindowMaximized);
        form()->Saved = false;
        messages.messages.clear();
        messages.setAnswer(c.answer);
        // "Yes" on a design without a file asks for one: cancelled here.
        const auto previous = common::TFileDialog::setAnswerer([](const common::TFileDialog&) { return std::nullopt; });
        EXPECT_EQ(closeWindow(), c.closes);
        common::TFileDialog::setAnswerer(previous);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Design not saved, save now?");
        EXPECT_EQ(messages.messages[0].caption, "Save File");
        EXPECT_EQ(messages.messages[0].flags, 35u);
        EXPECT_EQ(form()->isVisible(), !c.closes);
        // A completed close turns off rescaling on resize. A refused one leaves it on.
        EXPECT_EQ(form()->rescaleOnResize(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(storedInt(kSettings, "Window State"), 2);
            // The design's lines are released only when the window really closes.
            EXPECT_EQ(form()->DesignLines, nullptr);
        } else {
            EXPECT_TRUE(form()->windowState() & Qt::WindowMaximized);
            // Only what the show read: the state it found, normal.
            EXPECT_EQ(storedInt(kSettings, "Window State"), 0);
            EXPECT_NE(form()->DesignLines, nullptr);
        }
        forms.reset();
    }
}

TEST_F(DesignerForm, SavedDesignClosesWithoutAQuestionThroughExit) {
    startEditor();
    form()->Exit1->trigger();
    // The exit is completed later, not by the trigger itself, so pending work is settled before
    // checking.
    vistrel::test::settlePendingExit();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(form()->DesignLines, nullptr);
    // The window was never maximized, so the stored state is the normal one.
    EXPECT_EQ(storedInt(kSettings, "Window State"), 0);
}

TEST_F(DesignerForm, MissingWorkDirectoryGivesTheDefaultOne) {
    // A stored folder that does not exist is replaced by the default below the data folder. The
    // folder is created, but the stored path is left as it was.
    seedString(kFiles, "Work Directory", start + "/nope");
    startEditor();
    EXPECT_EQ(form()->WorkDir, common + "/Vistrel/");
    EXPECT_TRUE(QDir(common + "/Vistrel").exists());
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, kFiles, "Work Directory"), start + "/nope");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DesignerForm, UncreatableWorkDirectoryIsReportedAndTheEditorStarts) {
    // The common-files folder lies below a file: nothing can be made there.
    QFile blocker(start + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", (start + "/file/data").toLocal8Bit());
    seedString(kFiles, "Work Directory", start + "/nope");
    startEditor();
    const QString wanted = start + "/file/data/Vistrel/";
    EXPECT_EQ(form()->WorkDir, wanted);
    ASSERT_EQ(messages.messages.size(), 1u);
    // The text has two spaces between the words and the path.
    EXPECT_EQ(messages.messages[0].text, "Cannot create  " + wanted);
    // When the folder could not be made, the open dialog gets no initial folder. On a normal start
    // it gets WorkDir.
    EXPECT_TRUE(form()->OpenDesignDlg.InitialDir.isEmpty());
    EXPECT_NE(form()->Evaluation, nullptr);
}

TEST_F(DesignerForm, LanguageFileAtStart) {
    const QString tooShort = start + "/short.lng", full = start + "/full.lng";
    QStringList lines;
    for (int i = 0; i < 97; ++i)
        lines << QStringLiteral("line %1").arg(i);
    const auto write = [](const QString& path, const QStringList& l) {
        QFile f(path);
        // Lines are joined with CRLF and the last one has no line break. A write of zero bytes
        // counts as failure.
        return f.open(QIODevice::WriteOnly) && f.write(l.join("\r\n").toUtf8()) > 0;
    };
    ASSERT_TRUE(write(tooShort, lines.mid(0, 50)));
    ASSERT_TRUE(write(full, lines));
    struct Case {
        QString path;
        QString caption, text; // of the one box; none when text is empty
        QString message6;
    } cases[] = {
        {start + "/missing.lng", "Error Loading Language File", "Could not load Language File",
         "Design not saved, save now?"},
        {tooShort, "", "Wrong Language File, not completely loaded", "Design not saved, save now?"},
        {full, "", "", "line 6"},
        {"", "", "", "Design not saved, save now?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // An empty path means no language file, and the built-in texts stay.
        seedString(kFiles, "Load Language File", c.path);
        messages.messages.clear();
        // Only the forms are built, and Messages is read right after construction.
        forms = std::make_unique<DesignerForms>();
        EXPECT_EQ(form()->Messages[6], c.message6);
        // The work-directory dialog reads its own block: count only the main form's box.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages.messages.empty() || c.path == full);
        } else {
            ASSERT_FALSE(messages.messages.empty());
            // Only the first box is checked, which is the main form's.
            EXPECT_EQ(messages.messages[0].text, c.text);
            // The too-short file's box has no caption to compare.
            if (!c.caption.isEmpty()) {
                EXPECT_EQ(messages.messages[0].caption, c.caption);
            }
        }
        forms.reset();
    }
}

TEST_F(DesignerForm, CommandLineNamesTheDesignRelativeToTheWorkDirectory) {
    const QString work = start + "/W";
    ASSERT_TRUE(QDir().mkpath(work + "/designs"));
    QFile design(work + "/designs/a.txt");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    // The design is two commands on CRLF lines, so opening it exercises a real parse.
    design.write("Label 0 Text Hello\r\nLabel 0 Visible 1\r\n");
    design.close();
    seedString(kFiles, "Work Directory", work);
    struct Case {
        QString argument, opened;
    } cases[] = {{"designs\\a.txt", work + "/designs/a.txt"},
                 {work + "/designs/a.txt", work + "/designs/a.txt"},
                 {"nosuch.txt", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        startEditor({c.argument});
        EXPECT_EQ(form()->OpenDesignDlg.FileName, c.opened);
        // Starting with a stored work directory makes it the current folder as well.
        EXPECT_EQ(QDir::currentPath() + "/", work + "/");
        EXPECT_TRUE(messages.messages.empty());
        forms.reset();
    }
}

TEST_F(DesignerForm, AboutShowsTheCaptionAndOpensTheLinks) {
    startEditor();
    TAboutdlg* about = forms->Aboutdlg;
    QList<QUrl> opened;
    bool opens = false;
    // URL opens are recorded instead of run. The opener's result comes from the opens flag, and
    // the old opener is restored at the end.
    const UrlOpener previous = setUrlOpener([&](const QUrl& url) {
        opened << url;
        return opens;
    });
    form()->setWindowTitle("Designer V1.2");
    // Queued before the trigger, so done(1) runs from the event loop once the dialog is showing,
    // and the trigger can then return.
    QTimer::singleShot(0, about, [&] { about->done(1); });
    form()->About1->trigger();
    // The dialog's name label takes the main window's caption as it is when the dialog is shown.
    EXPECT_EQ(about->NameL->text(), "Designer V1.2");

    // A failed homepage open gives one error box with flags 16 and leaves no override cursor
    // behind.
    about->HomepageLLClick();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Error executing browser");
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(messages.messages[0].flags, 16u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    opens = false; // a missing mail program is not reported
    // The bug-report open also fails, but no box is added, so the count stays at one.
    about->BugreportsLClick();
    EXPECT_EQ(messages.messages.size(), 1u);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(homepageAddress()));
    EXPECT_EQ(opened[1].scheme(), "mailto");
    // The mailto URL is percent-decoded and compared with the link built from the address, the
    // caption and the OS version.
    EXPECT_EQ(QUrl::fromPercentEncoding(opened[1].toEncoded()),
              bugReportLink(bugReportAddress(), "Designer V1.2", currentOsVersion()));
    setUrlOpener(previous);
}

} // namespace
} // namespace vistrel::designer

namespace vistrel::designer {
namespace {

// The editor does not link the browser engine: a design's first web page
// loads it from the module beside the program.
TEST_F(DesignerForm, WebPageComesFromTheEngineModuleOnFirstUse) {
#ifdef VISTREL_ASAN
    // The web page test is skipped when built with AddressSanitizer.
    GTEST_SKIP() << "web engine not usable under AddressSanitizer";
#endif
    startEditor();
    // The engine is not loaded until a design first uses a web page.
    ASSERT_FALSE(form()->Evaluation->hasWebBrowser());
    EXPECT_EQ(form()->Evaluation->EvaluateCommand("Webpage Visible 1"), 0);
    QWidget* view = form()->Evaluation->webBrowser();
    ASSERT_NE(view, nullptr);
    // The class is compared by name because the editor does not link the engine's types.
    EXPECT_STREQ(view->metaObject()->className(), "QWebEngineView");
    EXPECT_EQ(view->parentWidget(), form()->canvas());
    // The view is parented to the canvas and fills it completely.
    EXPECT_EQ(view->geometry(), form()->canvas()->rect());
    EXPECT_TRUE(view->isVisibleTo(form()));
}

} // namespace
} // namespace vistrel::designer
