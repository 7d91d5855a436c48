// The console's language reload: the chosen file, the close question, the
// tear-down and rebuild of the main form with the two dialogs that load
// again, and the operator's texts that stay.

#include "common/file_dialog.h"
#include "common/regtools.h"
#include "console/language_reload.h"
#include "tests/console/console_language.h"
#include "tests/support/qt_print.h"
#include "tests/support/message_recorder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace vistrel::test {

namespace {

QString storedLanguageFile() {
    return TRegTools().ReadString(QString::fromLatin1(ConsoleFilesKey), QString::fromLatin1(LanguageValueName),
                                  QStringLiteral("<none>"));
}

class LanguageReloadTest : public ::testing::Test {
protected:
    LanguageReloadTest() {
        fileA = writeLanguage("a.lng", markerLines(console::kConsoleLanguageLines, "A"));
        fileB = writeLanguage("b.lng", markerLines(console::kConsoleLanguageLines, "B"));
        setConsoleLanguageFile(fileA);
        forms.emplace();
        previousAnswerer = common::TFileDialog::setAnswerer([this](const common::TFileDialog& dialog) {
            dialogFolder = dialog.InitialDir;
            return chosen;
        });
        // The main form's life cycle as far as the reload sees it: each step
        // recorded with its sender; the creation loads the main form's block
        // as the start-up does.
        lifeCycle.closeQuery = [this](QObject* sender) {
            steps << "closeQuery";
            senders << sender;
            return allowClose;
        };
        lifeCycle.close = [this](QObject* sender) {
            steps << "close";
            senders << sender;
        };
        lifeCycle.destroy = [this](QObject* sender) {
            steps << "destroy";
            senders << sender;
        };
        lifeCycle.create = [this](QObject* sender) {
            steps << "create";
            senders << sender;
            const QStringList builtIn = console::builtInMessages();
            for (int k = 0; k < console::kForm1MessageLines; ++k)
                forms->messages[k] = builtIn[k];
            console::LoadForm1Language(forms->form.get(), forms->messages.data());
            forms->form->setWindowTitle(console::Form1TitleWithVersion(*forms->form));
        };
        forms->form->setWindowTitle(console::Form1TitleWithVersion(*forms->form));
    }
    ~LanguageReloadTest() override { common::TFileDialog::setAnswerer(previousAnswerer); }

    console::LanguageReloadResult reload() {
        console::TForm1& f = *forms->form;
        return console::reloadLanguage(f, f.LoadLanguageB, forms->messages.data(), lifeCycle, forms->chooseWorkDir,
                                       forms->editProject);
    }

    QString fileA, fileB;
    std::optional<ConsoleForms> forms;
    std::optional<QString> chosen;
    QString dialogFolder;
    bool allowClose = true;
    QStringList steps;
    QList<QObject*> senders;
    console::MainFormLifeCycle lifeCycle;
    common::TFileDialog::Answerer previousAnswerer;
};

} // namespace

TEST_F(LanguageReloadTest, ACancelledChoiceChangesNothing) {
    MessageRecorder recorder;
    const QStringList before = forms->lines();
    chosen.reset();
    EXPECT_EQ(reload(), console::LanguageReloadResult::Cancelled);
    EXPECT_EQ(dialogFolder, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(storedLanguageFile(), fileA);
    EXPECT_EQ(forms->lines(), before);
}

TEST_F(LanguageReloadTest, AMissingFileIsReportedWithTheLoadedMessages) {
    MessageRecorder recorder;
    const QStringList before = forms->lines();
    chosen = languagePath("gone.lng");
    EXPECT_EQ(reload(), console::LanguageReloadResult::FileMissing);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "A21");
    EXPECT_EQ(recorder.messages[0].caption, "A22");
    EXPECT_EQ(recorder.messages[0].flags, 0u);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(storedLanguageFile(), fileA);
    EXPECT_EQ(forms->lines(), before);
}

TEST_F(LanguageReloadTest, ARefusedCloseStoresTheFileForTheNextStart) {
    MessageRecorder recorder;
    const QStringList before = forms->lines();
    chosen = fileB;
    allowClose = false;
    EXPECT_EQ(reload(), console::LanguageReloadResult::Refused);
    EXPECT_EQ(steps, QStringList{"closeQuery"});
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "A19");
    EXPECT_EQ(recorder.messages[0].caption, "A20");
    EXPECT_EQ(storedLanguageFile(), fileB);
    EXPECT_EQ(forms->lines(), before);
}

// The main form, the work-directory dialog and the project editor take the
// new file; the foul dialog keeps its texts; the version is in the title
// once; the sender of every step is the button.
TEST_F(LanguageReloadTest, AnAllowedCloseRebuildsTheFormsWithTheNewFile) {
    MessageRecorder recorder;
    console::TForm1& f = *forms->form;
    const QSize workDirSize = forms->chooseWorkDir->size();
    chosen = fileB;
    EXPECT_EQ(reload(), console::LanguageReloadResult::Reloaded);
    EXPECT_EQ(steps, QStringList({"closeQuery", "close", "destroy", "create"}));
    for (QObject* sender : senders)
        EXPECT_EQ(sender, f.LoadLanguageB);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(storedLanguageFile(), fileB);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("B51 V") + QStringLiteral(VISTREL_VERSION));
    EXPECT_EQ(forms->messages[21], "B21");
    EXPECT_EQ(f.PageControl1->tabText(5), "B384");
    EXPECT_EQ(forms->editProject->windowTitle(), "B811");
    EXPECT_EQ(forms->editProject->StartEventCB->count(), 34);
    EXPECT_EQ(forms->editProject->StartEventCB->itemText(33), "B852");
    EXPECT_EQ(forms->chooseWorkDir->windowTitle(), "B875");
    EXPECT_EQ(forms->chooseWorkDir->size(), workDirSize);
    EXPECT_EQ(forms->enterFoul->windowTitle(), "A896");
}

// A bad file chosen: the main form, the work-directory dialog and the project
// editor load it again, in this order, and each that does not get its block
// shows a box of its own and keeps its texts; the foul dialog does not load
// again. A folder is no file: the main form says so and nothing is loaded.
struct BadReloadCase {
    const char* name;
    std::function<QString()> make; // the chosen file's path
    QStringList boxes;
    console::LanguageReloadResult result;
    bool mainLoaded, workDirLoaded, editProjectLoaded;
};
void PrintTo(const BadReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFileReload : public LanguageReloadTest, public ::testing::WithParamInterface<BadReloadCase> {};

TEST_P(BadFileReload, EachFormThatLoadsAgainReportsWhatItCannotLoad) {
    const BadReloadCase& c = GetParam();
    MessageRecorder recorder;
    chosen = c.make();
    EXPECT_EQ(reload(), c.result);
    QStringList shown;
    for (const RecordedMessage& m : recorder.messages)
        shown << m.text;
    EXPECT_EQ(shown, c.boxes);
    EXPECT_EQ(forms->form->windowTitle() == QStringLiteral("B51 V") + QStringLiteral(VISTREL_VERSION), c.mainLoaded);
    EXPECT_EQ(forms->chooseWorkDir->windowTitle(), c.workDirLoaded ? "B875" : "A875");
    EXPECT_EQ(forms->editProject->windowTitle(), c.editProjectLoaded ? "B811" : "A811");
    EXPECT_EQ(forms->enterFoul->windowTitle(), "A896");
}

namespace {

const QString kShortFileBox = QStringLiteral("Wrong Language File, not completely loaded");
const QString kReadErrorBox = QStringLiteral("Error Loading Language File");
constexpr auto kReloaded = console::LanguageReloadResult::Reloaded;

std::function<QString()> chosenMarkerFile(int count) {
    return [count] { return writeLanguage(QStringLiteral("b%1.lng").arg(count), markerLines(count, "B")); };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileReload,
    ::testing::Values(
        BadReloadCase{"Lines894", chosenMarkerFile(894), {kShortFileBox}, kReloaded, true, false, true},
        BadReloadCase{"Lines873", chosenMarkerFile(873), QStringList(2, kShortFileBox), kReloaded, true, false, false},
        BadReloadCase{"Lines809", chosenMarkerFile(809), QStringList(3, kShortFileBox), kReloaded, false, false, false},
        BadReloadCase{"Empty", [] { return writeLanguageBytes("empty.lng", QByteArray()); }, QStringList(3, kShortFileBox),
                      kReloaded, false, false, false},
        // Reading it from its start fails even for root.
        BadReloadCase{"Unreadable", [] { return QStringLiteral("/proc/self/mem"); }, QStringList(3, kReadErrorBox), kReloaded,
                      false, false, false},
        // The main form's text of the file loaded before.
        BadReloadCase{"Folder",
                      [] {
                          QDir().mkpath(languagePath("folder.lng"));
                          return languagePath("folder.lng");
                      },
                      {"A21"}, console::LanguageReloadResult::FileMissing, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the operator typed on the Player and Serial tabs stays; their hints
// and every other text come from the new file.
TEST_F(LanguageReloadTest, TheOperatorsPlayerAndSerialTextsStay) {
    MessageRecorder recorder;
    console::TForm1& f = *forms->form;
    f.HomeNrE[1]->setText("7");
    f.GuestFoulE[18]->setText("2");
    f.NameTeamHomeE->setText("Miller");
    f.MasterText1E->setText("Final");
    f.CompetitorL1E->setText("Smith");
    f.CompetitorL10E->setText("Jones");
    chosen = fileB;
    ASSERT_EQ(reload(), console::LanguageReloadResult::Reloaded);
    EXPECT_EQ(f.HomeNrE[1]->text(), "7");
    EXPECT_EQ(f.HomeNrE[2]->text(), "A408");
    EXPECT_EQ(f.GuestFoulE[18]->text(), "2");
    EXPECT_EQ(f.NameTeamHomeE->text(), "Miller");
    EXPECT_EQ(f.MasterText1E->text(), "Final");
    EXPECT_EQ(f.CompetitorL1E->text(), "Smith");
    EXPECT_EQ(f.CompetitorL10E->text(), "Jones");
    EXPECT_EQ(f.HomeNrE[1]->toolTip(), "B405");
    EXPECT_EQ(f.MasterText1E->toolTip(), "B170");
    // Texts that are no operator's data come from the new file.
    EXPECT_EQ(f.ClientLeftE->text(), "B235");
    EXPECT_EQ(f.TimeSlideshowE->text(), "B755");
}

TEST(LanguageReloadRows, TheOperatorsTextsAreThePlayerAndSerialEdits) {
    QSet<QString> names;
    for (const console::LanguageRow* row : console::OperatorTexts::rows()) {
        EXPECT_EQ(row->entry, console::Entry::Text);
        names.insert(QString::fromLatin1(row->component));
    }
    QSet<QString> expected = {"MasterText1E", "MasterText2E", "NameTeamHomeE", "NameTeamGuestE"};
    for (int n = 1; n <= 10; ++n)
        expected.insert(QStringLiteral("CompetitorL%1E").arg(n));
    for (int n = 1; n <= 18; ++n)
        for (const char* edit : {"HomeNrE", "GuestNrE", "HomeFoulE", "GuestFoulE"})
            expected.insert(QString::fromLatin1(edit) + QString::number(n));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(console::OperatorTexts::rows().size(), std::size_t(expected.size()));
}

} // namespace vistrel::test
