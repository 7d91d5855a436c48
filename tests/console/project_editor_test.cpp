// The project editor opened by "Edit": the list and its entries, the timer
// and event fields, Add and Delete, Esc and Ok, and what Ok does to the
// running project.
#include "common/up_down.h"
#include "console/core/console_run.h"
#include "console/edit_project.h"
#include "tests/console/console_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace vistrel::test {

using console::TEditProject;

// Fixture whose slot 1 holds five.dcp, a project of the five designs d0 to d4 in that order;
// design x exists but is in no project, so Add has a file to pick.
class ProjectEditor : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // Each design holds one label text naming its file, so every design file exists and can be
        // loaded.
        for (const char* name : {"d0", "d1", "d2", "d3", "d4", "x"})
            writeFile(QStringLiteral("Designs/%1.txt").arg(name), {QStringLiteral("Label 1 Text %1").arg(name)});
        writeFile("five.dcp", projectLines({"Designs/d0.txt", "Designs/d1.txt", "Designs/d2.txt", "Designs/d3.txt",
                                            "Designs/d4.txt"}));
        seed(kFilesKey, "Project File Name 1", "five.dcp");
    }
    // Checking slot 1 loads five.dcp; sent() then takes the datagrams of that load, so a test's
    // later expectations see only what the editor causes.
    void loadSlot() {
        form->Project[1]->setChecked(true);
        sent();
    }
    // Opens the editor, runs what the operator does in it, then returns.
    void edit(const std::function<void(TEditProject&)>& operate) {
        // The zero-delay timer fires only once the modal loop of the editor runs, because the
        // click below blocks until the dialog closes; that is also why capturing by reference is
        // fine here.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TEditProject*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            operate(*dialog);
            // A test that closed the editor itself (Esc, Enter) is left alone; any other is
            // confirmed with Ok.
            if (dialog->isVisible())
                dialog->Ok->click();
        });
        form->EditProject1->click();
    }
    static void choose(QComboBox* box, int index) {
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to run the editor's handler.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QStringList savedLines() {
        // The queued name answers the save dialog that the click opens.
        files.queue.push_back(work + "saved.dcp");
        form->SaveProjectFile->click();
        return platform::readLines(work + "saved.dcp");
    }
};

TEST_F(ProjectEditor, AddPutsTheNewDesignBeforeTheSelectedOne) {
    startAndShow();
    loadSlot();
    edit([&](TEditProject& d) {
        EXPECT_EQ(d.ScriptFilesCB->count(), 5);
        EXPECT_EQ(d.ScriptFilesCB->currentIndex(), 0);
        EXPECT_EQ(d.ScriptFilesCB->itemText(2), "Designs/d2.txt");
        // Entry 2 is chosen, so Add below inserts in front of it.
        choose(d.ScriptFilesCB, 2);
        EXPECT_EQ(d.ScriptNoL->text(), "2");
        // The answer to Add's file dialog.
        files.queue.push_back(work + "Designs/x.txt");
        d.AddScript->click();
        // The new design takes index 2 and the old entries 2 to 4 move to 3 to 5; the selection
        // stays on the new item.
        EXPECT_EQ(d.ScriptFilesCB->currentIndex(), 2);
        EXPECT_EQ(d.ScriptFilesCB->itemText(2), "Designs/x.txt");
        // A new entry starts with a timer of 5000.
        EXPECT_EQ(d.StartTimer->text(), "5000");
    });
    // Ok activates entry 0, so d0 is sent again.
    EXPECT_EQ(sent(), QStringList{"Client File Designs/d0.txt"});
    EXPECT_TRUE(run().project.ProjectChanged);
    const QStringList lines = savedLines();
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.mid(10, 5),
              (QStringList{"Design 2 FileName Designs/x.txt", "Design 2 StartEvent 0", "Design 2 StartTimer 5000",
                           "Design 2 StopEvent 0", "Design 2 StopTimer 5000"}));
    EXPECT_EQ(lines[15], "Design 3 FileName Designs/d2.txt");
    EXPECT_EQ(lines[25], "Design 5 FileName Designs/d4.txt");
}

TEST_F(ProjectEditor, OkWithoutChangesStillMarksTheProjectAndActivatesEntryZero) {
    startAndShow();
    loadSlot();
    form->PageControl1->setFocus();
    // PageDown moves from entry 0 to entry 1.
    QTest::keyClick(form->General, Qt::Key_PageDown);
    EXPECT_EQ(sent(), QStringList{"Client File Designs/d1.txt"});
    edit([](TEditProject&) {});
    EXPECT_EQ(sent(), QStringList{"Client File Designs/d0.txt"});
    // Cancel on the save question refuses the close, which shows that Ok marked the project as
    // changed.
    boxes.setAnswer(platform::IdCancel);
    EXPECT_FALSE(form->close());
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages.back().text, "Project changed. Save?");
    EXPECT_EQ(boxes.messages.back().flags, 35u);
}

TEST_F(ProjectEditor, TimersAreKeptWithinTheUpDownsAndAtLeastTen) {
    // The start timer of 100000 is larger than the up-down allows; entry 1 has a stop event and a
    // stop timer of 700.
    writeBytes("t.dcp", "Design 0 FileName Designs/d0.txt\r\nDesign 0 StartEvent 1\r\nDesign 0 StartTimer 100000\r\n"
                        "Design 1 FileName Designs/d1.txt\r\nDesign 1 StopEvent 1\r\nDesign 1 StopTimer 700\r\n");
    seed(kFilesKey, "Project File Name 2", "t.dcp");
    startAndShow();
    form->Project[2]->setChecked(true);
    edit([&](TEditProject& d) {
        EXPECT_TRUE(d.StartTimer->isEnabled());
        EXPECT_FALSE(d.StopTimer->isEnabled());
        // The stored 100000 is shown limited to 32000, and it is saved that way.
        EXPECT_EQ(d.StartTimer->text(), "32000");
        choose(d.ScriptFilesCB, 1);
        EXPECT_FALSE(d.StartTimer->isEnabled());
        EXPECT_TRUE(d.StopTimer->isEnabled());
        // Typing into the edit moves its up-down too.
        d.StopTimer->setText("5");
        EXPECT_EQ(d.StopTimerUD->position(), 5);
        // The start timer is offered for "Timer" and the target times.
        for (int event = 0; event < d.StartEventCB->count(); ++event) {
            choose(d.StartEventCB, event);
            // The start timer is enabled only for event 1 and events 4 to 11.
            EXPECT_EQ(d.StartTimer->isEnabled(), event == 1 || (event >= 4 && event <= 11)) << event;
        }
        choose(d.StartEventCB, 0);
        choose(d.StopEventCB, 0);
        EXPECT_FALSE(d.StopTimer->isEnabled());
        choose(d.StopEventCB, 1);
        EXPECT_TRUE(d.StopTimer->isEnabled());
        // An arrow of the up-down writes its edit and so the entry.
        d.StopTimerUD->stepBy(1);
        EXPECT_EQ(d.StopTimer->text(), "6");
    });
    const QStringList lines = savedLines();
    EXPECT_TRUE(lines.contains("Design 0 StartTimer 32000"));
    EXPECT_TRUE(lines.contains("Design 1 StopTimer 10"));
}

TEST_F(ProjectEditor, DeletingTheOnlyEntryLeavesAnEmptyProject) {
    writeFile("one.dcp", projectLines({"Designs/d3.txt"}));
    seed(kFilesKey, "Project File Name 2", "one.dcp");
    startAndShow();
    form->Project[2]->setChecked(true);
    sent();
    edit([&](TEditProject& d) {
        // The only entry is deleted, leaving no selection, while Add stays usable.
        d.DeleteScript->click();
        EXPECT_EQ(d.ScriptFilesCB->count(), 0);
        EXPECT_EQ(d.ScriptFilesCB->currentIndex(), -1);
        EXPECT_TRUE(d.AddScript->isEnabled());
    });
    // With no entry, Ok has no design to send.
    EXPECT_EQ(sent(), QStringList{});
    files.queue.push_back(work + "empty.dcp");
    form->SaveProjectFile->click();
    QFile f(work + "empty.dcp");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file holds the UTF-16 byte order mark and no lines.
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE"));
}

TEST_F(ProjectEditor, EscapeDiscardsTheChanges) {
    startAndShow();
    loadSlot();
    edit([&](TEditProject& d) {
        // Two deletes, then Esc: none of the edits may reach the project.
        d.DeleteScript->click();
        d.DeleteScript->click();
        QTest::keyClick(d.StopTimer, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), 2);
    });
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_FALSE(run().project.ProjectChanged);
    // The save writes the same lines as the original five.dcp.
    EXPECT_EQ(savedLines(), platform::readLines(work + "five.dcp"));
}

TEST_F(ProjectEditor, EnterConfirms) {
    startAndShow();
    loadSlot();
    edit([&](TEditProject& d) {
        // Return in the list confirms the editor as Ok does.
        QTest::keyClick(d.ScriptFilesCB, Qt::Key_Return);
        EXPECT_EQ(d.result(), 1);
    });
    EXPECT_EQ(sent(), QStringList{"Client File Designs/d0.txt"});
}

// A project read with a gap (a missing design) is shown without it, and a
// change lands on the entry that names the listed design.
TEST_F(ProjectEditor, AGapFromAMissingDesignPairsItemsWithTheirOwnEntries) {
    // Entry 1 names a design that is not there, and entry 2 names its design by a full path under
    // the work folder.
    writeBytes("gap.dcp", "Design 0 FileName Designs/d0.txt\r\nDesign 1 FileName Designs/none.txt\r\n"
                          "Design 2 FileName " +
                              (work + "Designs/d2.txt").toUtf8() +
                              "\r\nDesign 2 StopEvent 1\r\n"
                              "Design 2 StopTimer 900\r\n");
    seed(kFilesKey, "Project File Name 2", "gap.dcp");
    startAndShow();
    form->Project[2]->setChecked(true);
    edit([&](TEditProject& d) {
        // The missing design is left out, so the list has two items.
        ASSERT_EQ(d.ScriptFilesCB->count(), 2);
        EXPECT_EQ(d.ScriptFilesCB->itemText(1), "Designs/d2.txt"); // relative, though read as a full path
        choose(d.ScriptFilesCB, 1);
        EXPECT_EQ(d.StopTimer->text(), "900");
        d.StopTimer->setText("1500");
    });
    // The save numbers the entries 0 and 1 with no gap, and entry 0 gets 10 for the timers it had
    // no lines for.
    EXPECT_EQ(savedLines(), (QStringList{"Design 0 FileName Designs/d0.txt", "Design 0 StartEvent 0",
                                         "Design 0 StartTimer 10", "Design 0 StopEvent 0", "Design 0 StopTimer 10",
                                         "Design 1 FileName Designs/d2.txt", "Design 1 StartEvent 0",
                                         "Design 1 StartTimer 10", "Design 1 StopEvent 1", "Design 1 StopTimer 1500"}));
}

} // namespace vistrel::test
