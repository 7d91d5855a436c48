// The console's language loading on its real forms: every line in its place,
// the results and reports of short, missing and unreadable files, the
// English file written from the running console and read back unchanged,
// encodings, repeated loading, and loading that runs no handler and stores
// nothing.

#include "common/regtools.h"
#include "console/radio_group.h"
#include "platform/text_file.h"
#include "tests/console/console_language.h"
#include "tests/support/qt_print.h"
#include "tests/support/message_recorder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vistrel::test {

namespace {

// Text of the box that a form shows when the file ends before its block does; the tests expect one
// such text for each short form.
const QString kWrong = QStringLiteral("Wrong Language File, not completely loaded");
// Text of each box shown when the file exists but cannot be read; an unreadable file gives four of
// these, one for each form.
const QString kError = QStringLiteral("Error Loading Language File");

// Keeps only each recorded box's text, in the order the boxes appeared, so a whole run of boxes
// compares with one QStringList; with no boxes it returns an empty list.
QStringList texts(const MessageRecorder& recorder) {
    QStringList shown;
    for (const RecordedMessage& m : recorder.messages)
        shown << m.text;
    return shown;
}

QByteArray settingsFileBytes() {
    QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/ZELK-TIMING/Vistrel.reg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Every signal through which a control tells its handlers of a change.
class ChangeSpies {
public:
    // findChildren searches recursively, so controls nested in tabs and group boxes of the main
    // form and the three dialogs are all watched. A spy counts only from its creation, so signals
    // sent while the forms were built do not count.
    explicit ChangeSpies(const ConsoleForms& forms) {
        for (QWidget* root : {static_cast<QWidget*>(forms.form.get()), static_cast<QWidget*>(forms.editProject),
                              static_cast<QWidget*>(forms.chooseWorkDir), static_cast<QWidget*>(forms.enterFoul)}) {
            for (auto* w : root->findChildren<QLineEdit*>())
                watch(w, &QLineEdit::textChanged);
            for (auto* w : root->findChildren<QAbstractButton*>()) {
                // A button gets two spies, so `watched()` counts signals, not controls.
                watch(w, &QAbstractButton::toggled);
                watch(w, &QAbstractButton::clicked);
            }
            for (auto* w : root->findChildren<QComboBox*>()) {
                watch(w, &QComboBox::currentIndexChanged);
                watch(w, &QComboBox::currentTextChanged);
            }
            for (auto* w : root->findChildren<console::TRadioGroup*>())
                watch(w, &console::TRadioGroup::itemIndexChanged);
            for (auto* w : root->findChildren<QPlainTextEdit*>())
                watch(w, &QPlainTextEdit::textChanged);
            for (auto* w : root->findChildren<QSlider*>())
                watch(w, &QSlider::valueChanged);
        }
    }
    // Sums the emissions over every spy; 0 means no watched signal fired since construction.
    int total() const {
        int n = 0;
        for (const auto& spy : m_spies)
            n += int(spy->count());
        return n;
    }
    int watched() const { return int(m_spies.size()); }

private:
    // One template serves every widget and signal pair; QSignalSpy is a QObject and cannot be
    // copied, so each spy is held by a unique_ptr.
    template <typename W, typename S> void watch(W* w, S signal) {
        m_spies.push_back(std::make_unique<QSignalSpy>(w, signal));
    }
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

// Line k holds "L" + k: every target shows the line of its place.
TEST(ConsoleLanguageTest, EveryLineReachesItsPlaceOnTheForms) {
    const QStringList file = markerLines(console::kConsoleLanguageLines);
    // The path must be set before ConsoleForms is built, because building the forms runs the
    // loading.
    setConsoleLanguageFile(writeLanguage("m914.lng", file));
    // The recorder is made first so that it catches any box shown during creation.
    MessageRecorder recorder;
    ConsoleForms forms;
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(forms.outcome, common::LanguageLoadOutcome::Loaded);
    // lineDifferences returns an empty list only when every place on the forms matches what
    // expectedLines derives from the file.
    EXPECT_EQ(lineDifferences(forms.lines(), expectedLines(file, *forms.form)), QStringList());

    // What the operator sees of some of them.
    console::TForm1& f = *forms.form;
    EXPECT_EQ(f.windowTitle(), "L51");
    EXPECT_EQ(console::Form1TitleWithVersion(f), QStringLiteral("L51 V") + QStringLiteral(VISTREL_VERSION));
    // The eight tabs take lines spread across the file, in tab order.
    const QStringList tabs = {"L54", "L109", "L197", "L314", "L365", "L384", "L736", "L760"};
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(f.PageControl1->tabText(i), tabs[i]);
    EXPECT_EQ(f.DesignFileL[6]->text(), "L62");
    EXPECT_EQ(f.DesignFileL[4]->text(), "L66");
    EXPECT_EQ(f.RankCL[8]->text(), "L161");
    EXPECT_EQ(f.TimeCL[8]->toolTip(), "L166");
    EXPECT_EQ(f.CompetitorL10E->toolTip(), "L190");
    EXPECT_EQ(f.GuestNameE[13]->toolTip(), "L567");
    EXPECT_EQ(f.GuestNameE[1]->toolTip(), "L578");
    EXPECT_EQ(f.GuestNameE[2]->toolTip(), "L579");
    EXPECT_EQ(f.HomeNrE[1]->text(), "L404");
    EXPECT_EQ(f.HomeNrE[14]->text(), "L506");
    EXPECT_EQ(f.DeleteFoulsGuestPlayer[18]->text(), "L690");
    EXPECT_EQ(f.ExportFoulTimeGuest2CB->text(), "L795");
    EXPECT_EQ(f.ExportFoulTimeGuest2E->toolTip(), "L797");
    EXPECT_EQ(f.OpenDialog1->Filter, "L809");
    EXPECT_EQ(forms.messages[45], "L45");
    EXPECT_EQ(forms.editProject->windowTitle(), "L811");
    EXPECT_EQ(forms.editProject->StartEventCB->count(), 34);
    EXPECT_EQ(forms.editProject->StartEventCB->currentIndex(), 0);
    EXPECT_EQ(forms.editProject->StartEventCB->currentText(), "L819");
    EXPECT_EQ(forms.editProject->StopEventCB->currentText(), "L862");
    EXPECT_EQ(forms.editProject->ScriptFilesCB->currentIndex(), -1);
    EXPECT_EQ(forms.editProject->OpenScript->Filter, "L873");
    EXPECT_EQ(forms.chooseWorkDir->windowTitle(), "L875");
    EXPECT_EQ(forms.chooseWorkDir->Search->toolTip(), "L892");
    EXPECT_EQ(forms.enterFoul->windowTitle(), "L896");
    EXPECT_EQ(forms.enterFoul->HomeRB->text(), "L909");
    EXPECT_EQ(forms.enterFoul->PlayerNumberCB->toolTip(), "L913");
    EXPECT_EQ(forms.enterFoul->PlayerNumberCB->currentIndex(), -1);
}

// Results and boxes by the number of lines: a form loads its block only when
// the file holds every line up to its block's end; each form whose block is
// not complete shows its box, in creation order.
TEST(ConsoleLanguageTest, EachFormReportsABlockTheFileDoesNotComplete) {
    // A file length and the number of wrong-file boxes it must produce.
    struct Case {
        int lines;
        int boxes;
    };
    for (const Case c : {Case{0, 4}, {1, 4}, {809, 4}, {810, 3}, {873, 3}, {874, 2}, {894, 2}, {895, 1}, {913, 1},
                         {914, 0}, {915, 0}}) {
        const QStringList file = markerLines(c.lines);
        // Each case writes its own file name, so no case reads another's file.
        setConsoleLanguageFile(writeLanguage(QStringLiteral("n%1.lng").arg(c.lines), file));
        MessageRecorder recorder;
        ConsoleForms forms;
        EXPECT_EQ(texts(recorder), QStringList(c.boxes, kWrong)) << c.lines;
        for (const RecordedMessage& m : recorder.messages)
            EXPECT_EQ(m.caption, QCoreApplication::applicationName());
        // Forms whose block is complete show the file's lines; the others keep the texts that
        // expectedLines gives them.
        EXPECT_EQ(lineDifferences(forms.lines(), expectedLines(file, *forms.form)), QStringList()) << c.lines;
    }
}

// Each loader returns the line count its block needs when the file holds at least that many lines,
// and -1 otherwise; it does not return the file's length.
TEST(ConsoleLanguageTest, LoadersReturnTheirNeedsOrMinusOne) {
    // The forms are built directly, without ConsoleForms, so no start-up load runs and each loader
    // is tested alone.
    console::TForm1 form;
    console::TEditProject editProject;
    console::TEnterFoul enterFoul;
    TChooseWorkDirForm workDir(VistrelProgram::Console);
    QString messages[console::kForm1MessageLines];
    // 3000 shows that longer files still return the same need, e.g. 810 for the main form.
    for (int lines : {0, 809, 810, 873, 874, 894, 895, 913, 914, 3000}) {
        const QString path = writeLanguage("r.lng", markerLines(lines));
        EXPECT_EQ(console::LoadLanguageForm1(&form, messages, path), lines >= 810 ? 810 : -1) << lines;
        EXPECT_EQ(console::LoadLanguageEditProject(&editProject, nullptr, path), lines >= 874 ? 874 : -1) << lines;
        EXPECT_EQ(console::LoadLanguageChooseWorkDirForm(&workDir, nullptr, path), lines >= 895 ? 895 : -1) << lines;
        EXPECT_EQ(console::LoadLanguageEnterFoul(&enterFoul, nullptr, path), lines >= 914 ? 914 : -1) << lines;
    }
    // languagePath only builds a path; nothing is written, so the file does not exist and the
    // loaders throw rather than return -1.
    const QString missing = languagePath("none.lng");
    EXPECT_THROW(console::LoadLanguageForm1(&form, messages, missing), platform::FileError);
    EXPECT_THROW(console::LoadLanguageEditProject(&editProject, nullptr, missing), platform::FileError);
    EXPECT_THROW(console::LoadLanguageEnterFoul(&enterFoul, nullptr, missing), platform::FileError);
    // No message table: the main form's lines still go to the form.
    EXPECT_EQ(console::LoadLanguageForm1(&form, nullptr, writeLanguage("x.lng", markerLines(810, "X"))), 810);
    EXPECT_EQ(form.windowTitle(), "X51");
}

TEST(ConsoleLanguageTest, AMissingFileIsReportedByTheMainFormOnly) {
    setConsoleLanguageFile(languagePath("missing.lng"));
    MessageRecorder recorder;
    ConsoleForms forms;
    // Only the main form reports the missing file, with caption "Error Loading Language File" and
    // flags 0. The forms keep the English texts.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Could not load Language File");
    EXPECT_EQ(recorder.messages[0].caption, "Error Loading Language File");
    EXPECT_EQ(recorder.messages[0].flags, 0u);
    EXPECT_EQ(forms.outcome, common::LanguageLoadOutcome::Missing);
    EXPECT_EQ(lineDifferences(forms.lines(), console::englishLanguageLines()), QStringList());
}

TEST(ConsoleLanguageTest, NoPathLoadsNothingSaysNothingAndStoresNothing) {
    // With an empty path no load is tried: no box, the built-in texts, and the settings file byte
    // for byte as before.
    setConsoleLanguageFile(QString());
    const QByteArray before = settingsFileBytes();
    MessageRecorder recorder;
    ConsoleForms forms;
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(forms.outcome, common::LanguageLoadOutcome::NoPath);
    EXPECT_EQ(lineDifferences(forms.lines(), console::englishLanguageLines()), QStringList());
    EXPECT_EQ(settingsFileBytes(), before);
}

TEST(ConsoleLanguageTest, AnUnreadableFileGivesFourBoxesAndKeepsTheBuiltInTexts) {
    // Reading this file from its start fails even for root.
    setConsoleLanguageFile(QStringLiteral("/proc/self/mem"));
    MessageRecorder recorder;
    ConsoleForms forms;
    // Each of the four forms tries the read itself and shows its own box.
    EXPECT_EQ(texts(recorder), QStringList(4, kError));
    EXPECT_EQ(forms.outcome, common::LanguageLoadOutcome::ReadError);
    EXPECT_EQ(lineDifferences(forms.lines(), console::englishLanguageLines()), QStringList());
}

// The English file written from the running console holds 914 lines; loaded
// back, it changes nothing and shows no box.
TEST(ConsoleLanguageTest, TheEnglishFileWrittenFromTheConsoleLoadsBackUnchanged) {
    QStringList shown;
    {
        MessageRecorder recorder;
        ConsoleForms fresh;
        shown = fresh.lines();
    }
    ASSERT_EQ(shown.size(), console::kConsoleLanguageLines);
    EXPECT_EQ(shown, console::englishLanguageLines());
    // The lines read off the freshly built forms become the language file loaded next.
    setConsoleLanguageFile(writeLanguage("english.lng", shown));

    MessageRecorder recorder;
    ConsoleForms forms;
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(forms.outcome, common::LanguageLoadOutcome::Loaded);
    EXPECT_EQ(lineDifferences(forms.lines(), shown), QStringList());
    EXPECT_EQ(forms.form->windowTitle(), "Vistrel Varudaruro Console");
    EXPECT_EQ(forms.form->KWTCB->currentIndex(), -1);
}

// Loading again leaves what loading once leaves: lists are cleared before
// their lines, the radio group keeps its choice, the combo boxes' choices are
// set as the rows say.
TEST(ConsoleLanguageTest, LoadingAgainGivesTheSameForms) {
    const QStringList file = markerLines(console::kConsoleLanguageLines, "A");
    const QString path = writeLanguage("again.lng", file);
    setConsoleLanguageFile(path);
    MessageRecorder recorder;
    ConsoleForms forms;
    console::TForm1& f = *forms.form;
    // The operator's changes before loading: radio choice 1, two extra list rows with row 1
    // chosen, a memo line, and start event 5.
    f.ZRQOrientationGB->setItemIndex(1);
    f.KWTBD->addItems({"2400", "4800"});
    f.KWTBD->setCurrentIndex(1);
    f.Memo2->appendPlainText("operator's line");
    forms.editProject->StartEventCB->setCurrentIndex(5);
    // Each loader runs twice on the same forms, so anything appended instead of replaced would
    // show up doubled.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(console::LoadLanguageForm1(&f, forms.messages.data(), path), 810);
        EXPECT_EQ(console::LoadLanguageEditProject(forms.editProject, nullptr, path), 874);
    }
    EXPECT_EQ(f.ZRQOrientationGB->items(), QStringList({"A195", "A196"}));
    EXPECT_EQ(f.ZRQOrientationGB->itemIndex(), 1);
    // KWTBD's added rows are cleared and nothing is selected.
    EXPECT_EQ(f.KWTBD->currentIndex(), -1);
    EXPECT_EQ(f.KWTCB->currentIndex(), -1);
    // Memo texts are replaced by their lines joined with a newline; the operator's appended line
    // is gone.
    EXPECT_EQ(f.Memo2->toPlainText(), "A357\nA358");
    EXPECT_EQ(f.SerEvents->toPlainText(), "A360\nA361");
    EXPECT_EQ(f.DLLMemo->toPlainText(), "A363");
    EXPECT_EQ(f.Memo1->toPlainText(), "A380");
    // 34 rows, not 68, because the list is cleared before it is filled. The selection returns from
    // 5 to 0.
    EXPECT_EQ(forms.editProject->StartEventCB->count(), 34);
    EXPECT_EQ(forms.editProject->StopEventCB->count(), 2);
    EXPECT_EQ(forms.editProject->StartEventCB->currentIndex(), 0);
    EXPECT_EQ(lineDifferences(forms.lines(), expectedLines(file, f)), QStringList());
    EXPECT_TRUE(recorder.messages.empty());
}

// Loading runs none of the controls' change or click handlers, so nothing a
// handler would store (free texts, lane names, options) is written.
TEST(ConsoleLanguageTest, LoadingRunsNoHandlerAndStoresNothing) {
    MessageRecorder recorder;
    ConsoleForms forms;
    const QString path = writeLanguage("quiet.lng", markerLines(console::kConsoleLanguageLines, "Q"));
    setConsoleLanguageFile(path);
    const QByteArray before = settingsFileBytes();
    // The spies are made after the forms are built, so only the loads and FormCreate calls below
    // are counted.
    ChangeSpies spies(forms);
    // At least 300 spies makes sure controls were actually found; otherwise a total of 0 would
    // prove nothing.
    ASSERT_GT(spies.watched(), 300);
    // A handler that stores what the operator types, as the console's do.
    int stored = 0;
    // Writes to the settings whenever the text changes, so any textChanged emitted while loading
    // would raise `stored` and alter the settings file.
    QObject::connect(forms.form->MasterText1E, &QLineEdit::textChanged, [&](const QString& text) {
        ++stored;
        TRegTools().WriteString(QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\ZRQ"), "Text 1", text);
    });
    EXPECT_EQ(console::LoadLanguageForm1(forms.form.get(), forms.messages.data(), path), 810);
    EXPECT_EQ(console::LoadLanguageEditProject(forms.editProject, nullptr, path), 874);
    EXPECT_EQ(console::LoadLanguageChooseWorkDirForm(forms.chooseWorkDir, nullptr, path), 895);
    EXPECT_EQ(console::LoadLanguageEnterFoul(forms.enterFoul, nullptr, path), 914);
    // The dialogs' creation handlers run with the language button as sender and must also fire no
    // watched signal.
    forms.chooseWorkDir->FormCreate(forms.form->LoadLanguageB);
    forms.editProject->FormCreate(forms.form->LoadLanguageB);
    EXPECT_EQ(forms.form->MasterText1E->text(), "Q169");
    EXPECT_EQ(spies.total(), 0);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(settingsFileBytes(), before);
    EXPECT_TRUE(recorder.messages.empty());
}

// The caption line in each encoding a file may have; blanks kept.
TEST(ConsoleLanguageTest, EncodingsAndLineBreaks) {
    QStringList lines = markerLines(console::kConsoleLanguageLines);
    lines[51] = QString::fromUtf8("  Zähler €  ");
    // CRLF after every line, the last one included.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"UTF-8 with mark", platform::encodeText(text, platform::TextEncoding::Utf8Bom)},
        {"UTF-16 LE", platform::encodeText(text, platform::TextEncoding::Utf16Bom)},
        {"UTF-16 BE", platform::encodeText(text, platform::TextEncoding::Utf16BeBom)},
        {"Windows-1252", platform::encodeText(text, platform::TextEncoding::Ansi)},
        {"UTF-8 without mark", text.toUtf8()},
        {"mixed line breaks", [&] {
             QByteArray bytes;
             for (int i = 0; i < lines.size(); ++i)
                 bytes += lines[i].toUtf8() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        setConsoleLanguageFile(writeLanguageBytes("enc.lng", c.bytes));
        MessageRecorder recorder;
        ConsoleForms forms;
        EXPECT_TRUE(recorder.messages.empty()) << c.name;
        EXPECT_EQ(forms.form->windowTitle(), QString::fromUtf8("  Zähler €  ")) << c.name;
        EXPECT_EQ(lineDifferences(forms.lines(), expectedLines(lines, *forms.form)), QStringList()) << c.name;
    }
}

// Bad files: each gives its result and its boxes, the forms keep what they
// had for every block the file does not complete, stay usable, and nothing
// stored changes.
void expectBadFile(const char* name, const QByteArray& bytes, const QStringList& boxes) {
    SCOPED_TRACE(name);
    // Writes the bytes unchanged, so encoding marks and stray bytes reach the loader as given.
    setConsoleLanguageFile(writeLanguageBytes("bad.lng", bytes));
    const QByteArray before = settingsFileBytes();
    MessageRecorder recorder;
    ConsoleForms forms;
    EXPECT_EQ(texts(recorder), boxes);
    // languageLines splits the bytes as the loader does, so expectedLines knows which blocks the
    // bad file completes.
    EXPECT_EQ(lineDifferences(forms.lines(), expectedLines(common::languageLines(bytes), *forms.form)), QStringList());
    EXPECT_EQ(settingsFileBytes(), before);
    // Still usable: a good file loads, the operator's input is taken.
    const QString good = writeLanguage("good.lng", markerLines(914, "G"));
    EXPECT_EQ(console::LoadLanguageForm1(forms.form.get(), forms.messages.data(), good), 810);
    EXPECT_EQ(forms.form->windowTitle(), "G51");
    forms.form->HomeNrE[1]->setText("7");
    EXPECT_EQ(forms.form->HomeNrE[1]->text(), "7");
}

QByteArray utf8File(const QStringList& lines) {
    // Lines joined with CRLF and no break after the last line, in UTF-8 with a byte-order mark.
    return platform::encodeText(lines.join("\r\n"), platform::TextEncoding::Utf8Bom);
}

// A NUL character ends the file's text: the lines after it are not there, so
// the blocks that end after it keep their built-in texts and say so.
TEST(ConsoleLanguageTest, ANulCharacterEndsTheText) {
    // The English lines are the built-in texts that forms with incomplete blocks keep.
    const QStringList english = console::englishLanguageLines();
    struct Case {
        const char* name;
        int line;
        QStringList boxes;
        QString mainTitle;
        QString workDirTitle;
        QString foulTitle;
    };
    const Case cases[] = {
        {"in the foul dialog's block", 900, {kWrong}, "L51", "L875", english[896]},
        {"in the main form's caption", 51, QStringList(4, kWrong), english[51], english[875], english[896]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = markerLines(console::kConsoleLanguageLines);
        lines[c.line] = "L" + QString(QChar(0)) + QString::number(c.line);
        const QByteArray bytes = utf8File(lines);
        // The shared checks run first; fresh forms are then built from the same file to compare
        // the three titles.
        expectBadFile(c.name, bytes, c.boxes);
        setConsoleLanguageFile(writeLanguageBytes("nul.lng", bytes));
        MessageRecorder recorder;
        ConsoleForms forms;
        EXPECT_EQ(texts(recorder), c.boxes);
        EXPECT_EQ(forms.form->windowTitle(), c.mainTitle);
        EXPECT_EQ(forms.chooseWorkDir->windowTitle(), c.workDirTitle);
        EXPECT_EQ(forms.enterFoul->windowTitle(), c.foulTitle);
    }
}

TEST(ConsoleLanguageTest, ShortEmptyBinaryAndOddFilesGiveTheirResults) {
    expectBadFile("empty", QByteArray(), QStringList(4, kWrong));
    // Each file is one line short of a form's need, so that form and every later form show a box:
    // 809 lines give 4 boxes, 913 lines give 1.
    expectBadFile("one line short of the main form", utf8File(markerLines(809)), QStringList(4, kWrong));
    expectBadFile("one line short of the project editor", utf8File(markerLines(873)), QStringList(3, kWrong));
    expectBadFile("one line short of the work-directory dialog", utf8File(markerLines(894)), QStringList(2, kWrong));
    expectBadFile("one line short of the foul dialog", utf8File(markerLines(913)), QStringList(1, kWrong));

    QByteArray oddUtf16 = platform::encodeText(markerLines(914).join("\n"), platform::TextEncoding::Utf16Bom);
    // Chopping one byte leaves half a code unit at the end. The file still yields the 914 lines,
    // so no box is expected.
    oddUtf16.chop(1);
    expectBadFile("UTF-16 of odd length", oddUtf16, {});

    QByteArray binary(64 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same 64 KiB on every run.
    QRandomGenerator random(1234);
    for (char& b : binary)
        b = char(random.bounded(256));
    const qsizetype n = common::languageLines(binary).size();
    // One box for each block end beyond the line count found; e.g. 880 lines fail the 895 and 914
    // needs, giving 2 boxes.
    expectBadFile("binary", binary,
                  QStringList(int(n < 810) + int(n < 874) + int(n < 895) + int(n < 914), kWrong));
}

TEST(ConsoleLanguageTest, LargeFilesGiveTheirResults) {
    // Lines past 913 are ignored, so 100,000 lines load with no box.
    expectBadFile("100,000 lines", utf8File(markerLines(100000)), {});

    QStringList wide = markerLines(914);
    const QString megabyte(1024 * 1024, QChar(u'W'));
    // 1 MiB lines land on a message (25), the caption (51), an edit (169), the first start event
    // (819) and the work-directory title (875).
    for (int line : {25, 51, 169, 819, 875})
        wide[line] = megabyte + QString::number(line);
    expectBadFile("lines of 1 MB", utf8File(wide), {});
    // A line of 1 MB reaches a caption whole; an edit keeps what it can hold.
    setConsoleLanguageFile(writeLanguage("wide.lng", wide));
    ConsoleForms forms;
    EXPECT_EQ(forms.form->windowTitle(), wide[51]);
    EXPECT_EQ(forms.messages[25], wide[25]);
    EXPECT_EQ(forms.editProject->StartEventCB->itemText(0), wide[819]);
    // A line edit keeps only as many characters as its maxLength allows.
    EXPECT_EQ(forms.form->MasterText1E->text(), wide[169].left(forms.form->MasterText1E->maxLength()));
}

// The version goes after the caption once, however often the creation runs.
TEST(ConsoleLanguageTest, TheVersionIsAddedToTheCaptionOnce) {
    setConsoleLanguageFile(writeLanguage("title.lng", markerLines(914, "T")));
    MessageRecorder recorder;
    ConsoleForms forms;
    console::TForm1& f = *forms.form;
    const QString suffix = QStringLiteral(" V") + QStringLiteral(VISTREL_VERSION);
    // The suffix is added once by hand, as the start-up does.
    f.setWindowTitle(console::Form1TitleWithVersion(f));
    EXPECT_EQ(f.windowTitle(), "T51" + suffix);
    // A creation that runs again with a file too short for the main form.
    setConsoleLanguageFile(writeLanguage("short.lng", markerLines(5)));
    console::LoadForm1Language(&f, forms.messages.data());
    f.setWindowTitle(console::Form1TitleWithVersion(f));
    EXPECT_EQ(f.windowTitle(), "T51" + suffix);
}

} // namespace vistrel::test
