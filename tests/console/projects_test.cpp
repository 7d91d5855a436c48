// Projects on the form: slots, Open, Save, Reset, the keys, the script
// timers and the label clocks, and project and design files that are bad.
#include "console/core/console_run.h"
#include "console/core/label_clock.h"
#include "console/edit_project.h"
#include "platform/regular_file.h"
#include "tests/console/console_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace vistrel::test {

using platform::IdNo;
using platform::IdYes;

const QString kModeKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\MASTER");

class Projects : public ConsoleTest {
protected:
    // Three designs a, b, c and the project p.dcp of them in slot 1; the
    // project q.dcp of design c alone in slot 2.
    void SetUp() override {
        ConsoleTest::SetUp();
        writeFile("Designs/a.txt", {"Label 1 Text a", "Label 1 Settings 0 58 6 0"});
        writeFile("Designs/b.txt", {"Label 2 Text b", "Label 2 Settings 0 58 7 0"});
        writeFile("Designs/c.txt", {"Label 3 Text c"});
        writeFile("p.dcp", projectLines({"Designs\\a.txt", "Designs\\b.txt", "Designs\\c.txt"}),
                  platform::TextEncoding::Ansi);
        writeFile("q.dcp", projectLines({"Designs/c.txt"}));
        seed(kFilesKey, "Project File Name 1", "p.dcp");
        seed(kFilesKey, "Project File Name 2", "q");
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form->PageControl1->currentWidget(), Qt::Key(k), mods);
    }
};

TEST_F(Projects, SlotKeysAndPagingActivateTheirEntries) {
    startAndShow();
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
    key(Qt::Key_F1);
    EXPECT_TRUE(form->Project[1]->isChecked());
    EXPECT_EQ(sent(), QStringList{"Client File Designs/a.txt"});
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_EQ(sent(), (QStringList{"Client File Designs/b.txt", "Client File Designs/c.txt"}));
    EXPECT_EQ(run().project.CurrentDesign, 2);
    key(Qt::Key_PageDown); // past the last entry in use: the first
    EXPECT_EQ(sent(), QStringList{"Client File Designs/a.txt"});
    key(Qt::Key_PageUp); // at the first: nothing
    EXPECT_EQ(sent(), QStringList{});
    key(Qt::Key_PageDown);
    key(Qt::Key_F12);
    EXPECT_EQ(sent(), (QStringList{"Client File Designs/b.txt", "Client File Designs/a.txt"}));
    // The memo of Manual Control keeps the paging keys.
    form->PageControl1->setCurrentWidget(form->ManualControl);
    QTest::keyClick(form->Script, Qt::Key_PageDown);
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(run().project.CurrentDesign, 0);
    // F1 on the checked slot loads it again; F2 checks slot 2.
    key(Qt::Key_F1);
    key(Qt::Key_F2);
    EXPECT_EQ(sent(), (QStringList{"Client File Designs/a.txt", "Client File Designs/c.txt"}));
    EXPECT_TRUE(form->Project[2]->isChecked());
    EXPECT_EQ(run().project.ProjectFileName, "q");
    // An empty slot keeps the running project.
    key(Qt::Key_F5);
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_TRUE(run().project.DesignTable[0].inUse());
    EXPECT_TRUE(boxes.messages.empty());
}

// On the Player tab the arrows are the form's (foul entry), not the
// player's foul edit's; on other tabs the edit keeps them.
TEST_F(Projects, ArrowsOnThePlayerTabAreTheForms) {
    seed(kSettingsKey, "Display Mode", 0);
    seed(kSettingsKey, "Personal Fouls in PC", 1); // the foul edits are enabled
    startAndShow();
    QLineEdit* fouls = form->HomeFoulE[1];
    const QString before = fouls->text();
    form->PageControl1->setCurrentWidget(form->DataTS);
    QTest::keyClick(fouls, Qt::Key_Up);
    QTest::keyClick(fouls, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(fouls->text(), before);
    form->PageControl1->setCurrentWidget(form->General);
    QTest::keyClick(fouls, Qt::Key_Up);
    EXPECT_NE(fouls->text(), before);
    EXPECT_EQ(sent(), QStringList{"Client Clear"});
}

TEST_F(Projects, KeysWhileADialogIsOpenDoNothing) {
    startAndShow();
    form->Project[1]->setChecked(true);
    sent();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        checked = dialog == form->EditProject;
        // A key sent to the main form meanwhile does nothing.
        QTest::keyClick(form->General, Qt::Key_F12);
        QTest::keyClick(form->General, Qt::Key_F2);
        QTest::keyClick(form->EditProject->ScriptFilesCB, Qt::Key_Escape);
    });
    form->EditProject1->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_TRUE(form->Project[1]->isChecked());
}

TEST_F(Projects, AltXAndAltF4EndTheProgram) {
    for (const auto& [k, m] : {std::pair{Qt::Key_X, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::AltModifier}}) {
        startAndShow();
        key(k, m);
        EXPECT_TRUE(form->terminateRequested());
        EXPECT_EQ(form->run(), nullptr);
        EXPECT_FALSE(form->Project[4]->isChecked());
        form.reset();
    }
}

TEST_F(Projects, AltF9LoadsSlotNineThenEnds) {
    seed(kFilesKey, "Project File Name 9", "q.dcp");
    startAndShow();
    sent();
    key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_TRUE(form->Project[9]->isChecked());
    EXPECT_TRUE(form->terminateRequested());
    EXPECT_TRUE(pumpUntil([&] { return !recorder.texts().isEmpty(); }));
    EXPECT_EQ(recorder.texts(), QStringList{"Client File Designs/c.txt"});
}

// A project that the operator decided not to save stays marked as changed
// when no other project replaces it.
TEST_F(Projects, OpenAsksToSaveAndACancelledOpenKeepsTheProjectChanged) {
    startAndShow();
    form->Project[1]->setChecked(true);
    run().project.ProjectChanged = true;
    boxes.setAnswer(IdNo);
    files.queue.push_back(std::nullopt);
    form->OpenProjectFile->click();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Project changed. Save?");
    EXPECT_EQ(boxes.messages[0].flags, 36u);
    EXPECT_TRUE(run().project.ProjectChanged);
    // Confirmed: the project is replaced, the checked slot names it.
    files.queue.push_back(work + "q.dcp");
    sent();
    form->OpenProjectFile->click();
    EXPECT_FALSE(run().project.ProjectChanged);
    EXPECT_EQ(form->ProjectFile[1]->text(), "q.dcp");
    EXPECT_EQ(run().project.ProjectFileName, "q.dcp");
    EXPECT_EQ(sent(), QStringList{"Client File Designs/c.txt"});
    EXPECT_EQ(files.asked, (QStringList{"OpenPrjDlg", "OpenPrjDlg"}));
    // A chosen file that is not there.
    boxes.messages.clear();
    files.queue.push_back(work + "none.dcp");
    form->OpenProjectFile->click();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Could not open Project File");
    EXPECT_EQ(boxes.messages[0].caption, "Error open File");
    EXPECT_EQ(form->ProjectFile[1]->text(), "q.dcp");
}

// Saving the changed project on the way to another slot names the slot that
// project came from; the chosen slot keeps its own project and loads it.
TEST_F(Projects, SavingBeforeASlotChangeNamesTheRunningProjectsSlot) {
    startAndShow();
    form->Project[1]->setChecked(true);
    sent();
    boxes.setAnswer(IdYes);
    seed(kModeKey, "Load Project", "q.dcp");
    enum class Choice { Key, TestPictureOff, KeyAfterModeProject };
    struct Case {
        Choice how;
        int slot; // the slot chosen, or the checked one
        const char* running; // the file of the project that runs
        const char* savedAs;
        const char* slot1; // the slot edits afterwards
        const char* slot2;
        QStringList shown;
    };
    const Case cases[] = {
        {Choice::Key, 2, "p.dcp", "p2.dcp", "p2.dcp", "q", {"Client File Designs/c.txt"}},
        // The running project's own slot again (F1): it loads what was saved.
        {Choice::Key, 1, "p.dcp", "p3.dcp", "p3.dcp", "q", {"Client File Designs/a.txt"}},
        // The test picture reset the project for a while; its slot comes back.
        {Choice::TestPictureOff, 1, "p.dcp", "p4.dcp", "p4.dcp", "q", {"Client Clear", "Client File Designs/a.txt"}},
        // A mode's own project is no slot's.
        {Choice::KeyAfterModeProject, 2, "q.dcp", "p5.dcp", "p4.dcp", "q", {"Client File Designs/c.txt"}},
    };
    for (const Case& c : cases) {
        if (c.slot == 1)
            form->Project[1]->setChecked(true);
        if (c.how == Choice::TestPictureOff)
            form->ShowTestCB->setChecked(true);
        if (c.how == Choice::KeyAfterModeProject)
            form->MasterModeRB->setChecked(true);
        sent();
        run().project.ProjectChanged = true;
        files.queue.push_back(work + c.savedAs);
        if (c.how != Choice::TestPictureOff)
            key(Qt::Key_F1 + c.slot - 1);
        else
            form->ShowTestCB->setChecked(false);
        EXPECT_EQ(platform::readLines(work + c.savedAs), platform::readLines(work + c.running)) << c.savedAs;
        EXPECT_EQ(form->ProjectFile[1]->text(), QString(c.slot1)) << c.savedAs;
        EXPECT_EQ(form->ProjectFile[2]->text(), QString(c.slot2)) << c.savedAs;
        EXPECT_EQ(sent(), c.shown) << c.savedAs;
        EXPECT_FALSE(run().project.ProjectChanged) << c.savedAs;
    }
}

TEST_F(Projects, SaveWritesTheLinesAsReadAndNamesTheSlot) {
    startAndShow();
    form->Project[1]->setChecked(true);
    files.queue.push_back(work + "out.dcp");
    form->SaveProjectFile->click();
    EXPECT_EQ(platform::readLines(work + "out.dcp"), platform::readLines(work + "p.dcp"));
    QFile out(work + "out.dcp");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().startsWith("\xFF\xFE"));
    EXPECT_EQ(form->ProjectFile[1]->text(), "out.dcp");
    EXPECT_EQ(run().project.ProjectFileName, work + "out.dcp");
}

// Choosing a slot whose project is missing keeps the running project, and a
// save afterwards writes that project, not an empty one.
TEST_F(Projects, AMissingSlotProjectKeepsTheRunningOneForSaving) {
    seed(kFilesKey, "Project File Name 3", "gone.dcp");
    startAndShow();
    form->Project[1]->setChecked(true);
    sent();
    form->Project[3]->setChecked(true);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("gone.dcp")) << boxes.messages[0].text.toStdString();
    EXPECT_EQ(run().project.ProjectFileName, "p.dcp");
    EXPECT_EQ(sent(), QStringList{});
    files.queue.push_back(work + "saved.dcp");
    form->SaveProjectFile->click();
    EXPECT_EQ(platform::readLines(work + "saved.dcp"), platform::readLines(work + "p.dcp"));
}

// A project that was read but whose first design cannot be (larger than any
// design) is the project in use from then on: a save proposes its own file,
// not the one that ran before, and the project it replaced is no longer the
// changed one.
TEST_F(Projects, AProjectReadWhoseFirstDesignFailsIsTheOneInUse) {
    {
        QFile big(work + "Designs/big.txt");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(platform::FileSizeLimit::Design + 1));
    }
    writeFile("r.dcp", projectLines({"Designs\\big.txt", "Designs\\c.txt"}));
    seed(kFilesKey, "Project File Name 3", "r.dcp");
    struct Case {
        const char* how;
        int slot; // the slot that names the project afterwards
    };
    for (const Case c : {Case{"key", 3}, Case{"open", 1}}) {
        startAndShow();
        form->Project[1]->setChecked(true);
        run().project.ProjectChanged = true;
        boxes.setAnswer(IdNo);
        boxes.messages.clear();
        if (c.slot == 3) {
            key(Qt::Key_F3);
        } else {
            files.queue.push_back(work + "r.dcp");
            form->OpenProjectFile->click();
        }
        ASSERT_EQ(boxes.messages.size(), 2u) << c.how; // the save question and the file error
        EXPECT_EQ(run().project.ProjectLines, platform::readLines(work + "r.dcp")) << c.how;
        EXPECT_EQ(run().project.ProjectFileName, "r.dcp") << c.how;
        EXPECT_FALSE(run().project.ProjectChanged) << c.how;
        files.queue.push_back(std::nullopt);
        form->SaveProjectFile->click();
        EXPECT_EQ(form->SavePrjDlg->FileName, work + "r.dcp") << c.how;
        // Saved on the way to slot 2, the project names its own slot.
        run().project.ProjectChanged = true;
        boxes.setAnswer(IdYes);
        files.queue.push_back(work + "r2.dcp");
        key(Qt::Key_F2);
        EXPECT_EQ(platform::readLines(work + "r2.dcp"), platform::readLines(work + "r.dcp")) << c.how;
        EXPECT_EQ(form->ProjectFile[c.slot]->text(), "r2.dcp") << c.how;
        EXPECT_EQ(form->ProjectFile[c.slot == 1 ? 3 : 1]->text(), c.slot == 1 ? "r.dcp" : "p.dcp") << c.how;
        form.reset();
        seed(kFilesKey, "Project File Name 1", "p.dcp");
        seed(kFilesKey, "Project File Name 3", "r.dcp");
        QFile::remove(work + "r2.dcp");
    }
}

TEST_F(Projects, ResetSendsNothingAndLetsTheNextValuePass) {
    startAndShow();
    form->Project[1]->setChecked(true);
    form->SendDisplayCommand("Label 3 Text 12");
    sent();
    form->ResetProject->click();
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_FALSE(run().project.DesignTable[0].inUse());
    form->SendDisplayCommand("Label 3 Text 12");
    EXPECT_EQ(sent(), QStringList{"Label 3 Text 12"});
}

struct BadProject {
    const char* name;
    QByteArray bytes;
    QStringList datagrams; // what the slot's choice sends
    QStringList boxTexts;  // the beginnings of the boxes shown
};
void PrintTo(const BadProject& c, std::ostream* os) {
    *os << c.name;
}

QByteArray utf16(const QString& text, bool bom) {
    QByteArray bytes = bom ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

class BadProjects : public Projects, public ::testing::WithParamInterface<BadProject> {};

// Every bad file gives its result or a message; the console runs on with
// nothing lost.
TEST_P(BadProjects, GiveTheirResultAndTheConsoleRunsOn) {
    writeBytes("bad.dcp", GetParam().bytes);
    seed(kFilesKey, "Project File Name 4", "bad.dcp");
    startAndShow();
    sent();
    form->Project[4]->setChecked(true);
    EXPECT_EQ(sent(), GetParam().datagrams);
    ASSERT_EQ(boxes.messages.size(), size_t(GetParam().boxTexts.size()));
    for (qsizetype i = 0; i < GetParam().boxTexts.size(); ++i)
        EXPECT_TRUE(boxes.messages[i].text.startsWith(GetParam().boxTexts[i])) << boxes.messages[i].text.toStdString();
    ASSERT_NE(form->run(), nullptr);
    form->SendDisplayCommand("Label 1 Text alive");
    EXPECT_EQ(sent(), QStringList{"Label 1 Text alive"});
    // The running project can be changed afterwards.
    form->Project[1]->setChecked(true);
    EXPECT_EQ(sent(), QStringList{"Client File Designs/a.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjects,
    ::testing::Values(
        BadProject{"Binary", QByteArray("\x00\x01\xFE\xFF\x80\x81\x00\x00\x13\x37garbage\x00", 18), {}, {}},
        BadProject{"Empty", QByteArray(), {}, {}},
        BadProject{"Truncated",
                   QByteArray("Design 0 FileName Designs/b.txt\r\nDesign 0 StartEv"),
                   {"Client File Designs/b.txt"},
                   {}},
        BadProject{"Utf16WithoutByteOrderMark", utf16("Design 0 FileName Designs/b.txt\r\n", false), {}, {}},
        BadProject{"Utf16WithByteOrderMark",
                   utf16("Design 0 FileName Designs/b.txt\r\n", true),
                   {"Client File Designs/b.txt"},
                   {}},
        BadProject{"IndexesOutOfRange",
                   "Design -1 FileName Designs/a.txt\r\nDesign 0 FileName Designs/b.txt\r\n"
                   "Design 256 FileName Designs/c.txt\r\nDesign 1 FileName Designs/c.txt\r\n",
                   {"Client File Designs/b.txt"},
                   {"More Scripts than possible: Reduce amount of scripts"}},
        // A lifetime that is no number never runs out (no flood of designs);
        // an index beyond any table is passed over.
        BadProject{"HugeNumbers",
                   "Design 0 FileName Designs/c.txt\r\nDesign 0 StopEvent 1\r\n"
                   "Design 0 StopTimer 99999999999999999999\r\nDesign 0 StartTimer -2147483648\r\n"
                   "Design 99999999999999999999 FileName Designs/a.txt\r\n",
                   {"Client File Designs/c.txt"},
                   {}},
        // Entry 0 stays empty; the first entry of start event 0 is that
        // empty entry, so nothing is shown.
        BadProject{"MissingDesigns",
                   "Design 0 FileName Designs/none.txt\r\nDesign 1 FileName Designs/c.txt\r\n",
                   {},
                   {"Could not load Design: "}},
        // A missing design after entry 0: reported, and entry 0 is shown.
        BadProject{"MissingLaterDesign",
                   "Design 0 FileName Designs/c.txt\r\nDesign 1 FileName Designs/none.txt\r\n",
                   {"Client File Designs/c.txt"},
                   {"Could not load Design: "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Design files with malformed lines: each line is taken or passed over on
// its own, the design is shown, and nothing outside the tables changes.
TEST_F(Projects, MalformedDesignLinesArePassedOver) {
    writeFile("Designs/bad.txt",
              {"Label x Settings 1 2 3 4", "Label 200 Settings 0 58 6 0", "Label -3 Settings 1",
               "Image 99 Settings 0 1 0 0", "Label 7 Settings", "Label 8 Settings a b c d", "Image 2 Settings 0 1 0 4",
               "Label 9 Text", "Client Width abc", "\x01\x02", "Label 9 Settings 0 96 5 0"});
    writeFile("bad.dcp", projectLines({"Designs/bad.txt"}));
    seed(kFilesKey, "Project File Name 4", "bad.dcp");
    startAndShow();
    sent();
    form->Project[4]->setChecked(true);
    EXPECT_EQ(sent(), (QStringList{"Client File Designs/bad.txt", "Label 9 Visible 0"}));
    const console::DesignBindings& b = run().bindings;
    EXPECT_EQ(b.MaxLabelIndex, 9);
    EXPECT_EQ(b.DesignLabelTable[0], (console::LabelSettings{1, 2, 3, 4}));
    EXPECT_EQ(b.DesignLabelTable[8], (console::LabelSettings{}));
    EXPECT_EQ(b.DesignImageTable[2], (console::LabelSettings{0, 1, 0, 4}));
    EXPECT_EQ(form->ClientWidthE->text(), "160");
    EXPECT_TRUE(boxes.messages.empty());
}

// Showing a design hides the reaction-time labels unless they are to be
// shown, and a foul label's own font colour becomes the colour of personal
// fouls, which the close stores.
TEST_F(Projects, ShowingADesignHidesReactionTimesAndTakesTheFoulColour) {
    writeFile("Designs/foul.txt", {"Label 2 FontColor 65535", "Label 2 Settings 0 62 6 0", "Label 7 Settings 0 96 5 0"});
    writeFile("foul.dcp", projectLines({"Designs/foul.txt"}));
    for (const int showReaction : {0, 1}) {
        seed(kFilesKey, "Project File Name 3", "foul.dcp");
        seed(kSettingsKey, "Show reaction time on lanetime", showReaction);
        startAndShow();
        sent();
        form->Project[3]->setChecked(true);
        const QStringList shown = showReaction ? QStringList{} : QStringList{"Label 7 Visible 0"};
        EXPECT_EQ(sent(), QStringList{"Client File Designs/foul.txt"} + shown) << showReaction;
        form->close();
        EXPECT_EQ(storedInt(kSettingsKey, "Color for personal fouls"), 65535) << showReaction;
        form.reset();
        SetUp();
    }
}

TEST_F(Projects, StopTimersCycleThroughTheEntries) {
    writeFile("cycle.dcp", projectLines({"Designs/a.txt", "Designs/b.txt", "Designs/c.txt"}, 40));
    seed(kFilesKey, "Project File Name 5", "cycle.dcp");
    startAndShow();
    sent();
    form->Project[5]->setChecked(true);
    QStringList got;
    ASSERT_TRUE(pumpUntil([&] {
        got = recorder.texts();
        return got.size() >= 5;
    }));
    EXPECT_EQ(got.mid(0, 5),
              (QStringList{"Client File Designs/a.txt", "Client File Designs/b.txt", "Client File Designs/c.txt",
                           "Client File Designs/a.txt", "Client File Designs/b.txt"}));
    // Another project ends the sequence.
    form->Project[1]->setChecked(true);
    recorder.clear();
    pumpFor(120);
    EXPECT_EQ(recorder.texts(), QStringList{});
}

TEST_F(Projects, AStartTimerShowsTheDesignWhenItRunsOut) {
    writeFile("Designs/late.txt", {"Label 7 Settings 0 96 5 0", "Label 4 Settings 1 1 0 0"});
    writeBytes("late.dcp", "Design 0 FileName Designs/late.txt\r\nDesign 0 StartEvent 1\r\nDesign 0 StartTimer 60\r\n");
    seed(kFilesKey, "Project File Name 6", "late.dcp");
    startAndShow();
    sent();
    form->Project[6]->setChecked(true);
    EXPECT_EQ(recorder.texts(), QStringList{});
    EXPECT_TRUE(form->Script->toPlainText().contains("Label 7 Settings"));
    ASSERT_TRUE(pumpUntil([&] { return recorder.texts().size() >= 2; }));
    EXPECT_EQ(recorder.texts().mid(0, 2), (QStringList{"Client File Designs/late.txt", "Label 7 Visible 0"}));
    // Shown by its timer as an immediate one is: bound, and its clock runs.
    EXPECT_EQ(run().bindings.MaxLabelIndex, 7);
    EXPECT_TRUE(run().timers.timer(console::TimerKind::LabelEvent, 4)->enabled());
}

// Paging to an entry whose design is missing ends the start delay of the
// entry before: the displays keep that design and get nothing later.
TEST_F(Projects, AFailedActivationEndsThePendingStartDelay) {
    writeFile("Designs/late.txt", {"Label 7 Settings 0 96 5 0"});
    const QString gone = writeFile("Designs/gone.txt", {"Label 8 Text gone"});
    writeBytes("late.dcp", "Design 0 FileName Designs/late.txt\r\nDesign 0 StartEvent 1\r\nDesign 0 StartTimer 60\r\n"
                           "Design 1 FileName Designs/gone.txt\r\nDesign 1 StartEvent 1\r\nDesign 1 StartTimer 60\r\n");
    seed(kFilesKey, "Project File Name 6", "late.dcp");
    startAndShow();
    sent();
    form->Project[6]->setChecked(true);
    EXPECT_TRUE(form->StartScriptTimer->enabled());
    // The design goes away while the project runs.
    ASSERT_TRUE(QFile::remove(gone));
    key(Qt::Key_PageDown);
    EXPECT_EQ(run().project.CurrentDesign, 1);
    EXPECT_FALSE(form->StartScriptTimer->enabled());
    pumpFor(200);
    EXPECT_EQ(recorder.texts(), QStringList{});
}

TEST_F(Projects, AClockLabelShowsTheTime) {
    writeFile("Designs/clock.txt", {"Label 3 Settings 1 1 0 0", "Label 4 Settings 1 123 0 0"});
    writeFile("clock.dcp", projectLines({"Designs/clock.txt"}));
    seed(kFilesKey, "Project File Name 7", "clock.dcp");
    startAndShow();
    sent();
    const QDateTime before = QDateTime::currentDateTime();
    form->Project[7]->setChecked(true);
    EXPECT_EQ(run().timers.timer(console::TimerKind::LabelEvent, 3)->interval(), 100);
    QStringList got;
    ASSERT_TRUE(pumpUntil([&] {
        got = recorder.texts();
        return got.filter("Label 3 Text ").size() >= 1 && got.filter("Label 4 Text ").size() >= 1;
    }));
    const QDateTime after = QDateTime::currentDateTime();
    // The time of a moment between the activation and now, in the clock's
    // format; the date of today.
    const QString time = got.filter("Label 3 Text ").first().mid(13);
    QStringList moments;
    for (QDateTime t = before.addMSecs(-before.time().msec()); t <= after; t = t.addSecs(1))
        moments << console::ClockTimeText(t.time(), QLocale::system());
    EXPECT_TRUE(moments.contains(time)) << time.toStdString() << " not in " << moments.join(", ").toStdString();
    EXPECT_EQ(got.filter("Label 4 Text ").first().mid(13), console::ClockDateText(after.date(), QLocale::system()));
    // The date does not change: the cache keeps it to one datagram.
    pumpFor(250);
    EXPECT_EQ(recorder.texts().filter("Label 4 Text ").size(), 1);
    form->ResetProject->click();
    EXPECT_FALSE(run().timers.timer(console::TimerKind::LabelEvent, 3)->enabled());
}

} // namespace vistrel::test
