// The result delay timers on the form: a fired timer's commands reach the
// displays and its line the Debug tab; a project reset and a design with
// "Client Clear" stop them; the reaction switch of the settings.
#include "console/core/console_run.h"
#include "tests/console/console_fixture.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace vistrel::test {

using console::TimerKind;

class DelayTimersForm : public ConsoleTest {
protected:
    // Slot 1: design "lane" (place row 3: labels 1 and 2 results, 9 a
    // heat name; label 5 a competitor-list reaction time), then "plain" and
    // "cleared" (the last one opens with "Client Clear").
    void SetUp() override {
        ConsoleTest::SetUp();
        writeFile("Designs/lane.txt", {"Label 1 Text 1", "Label 1 Settings 0 4 0 2", "Label 2 Text 1:02.34",
                                       "Label 2 Settings 0 40 0 2", "Label 9 Text Heat", "Label 9 Settings 0 121 0 2",
                                       "Label 5 Text 0.71", "Label 5 Settings 0 96 5 0"});
        writeFile("Designs/plain.txt", {"Label 1 Text a"});
        writeFile("Designs/cleared.txt", {"Client Clear", "Label 1 Text b"});
        writeFile("p.dcp", projectLines({"Designs/lane.txt", "Designs/plain.txt", "Designs/cleared.txt"}));
        seed(kFilesKey, "Project File Name 1", "p.dcp");
    }
    void startWithLaneDesign() {
        startAndShow();
        form->Project[1]->setChecked(true);
        sent();
    }
    void pageDown() { QTest::keyClick(form->PageControl1->currentWidget(), Qt::Key_PageDown); }
    console::DelayTimers& delays() { return run().delays; }
};

TEST_F(DelayTimersForm, AFiredLaneTimeClearsItsResultsAndWritesSerEvents) {
    seed(kSettingsKey, "Show Debug", 1);
    startWithLaneDesign();
    form->SerEvents->clear();
    delays().setInterval(TimerKind::DelayTimeLaneTime, 40);
    delays().start(TimerKind::DelayTimeLaneTime, 2);
    delays().start(TimerKind::DelayTimeLaneTimeImage, 0);
    QStringList got;
    ASSERT_TRUE(pumpUntil([&] {
        got << recorder.texts();
        recorder.clear();
        return got.contains("Image 0 Visible 0") && got.contains("Label 1 Text ");
    })) << got.join('|').toStdString();
    pumpFor(150);
    got << sent();
    EXPECT_TRUE(got.contains("Label 2 Text "));
    EXPECT_FALSE(got.contains("Label 9 Text "));
    EXPECT_EQ(got.filter("Image 0").size(), 1);
    const QString lines = form->SerEvents->toPlainText();
    EXPECT_TRUE(lines.contains("DelayTimeLaneTimeTimerOnTimer: LabelNo2")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("DelayTimeLaneTimeImageTimerOnTimer: ImageNo0")) << lines.toStdString();
    EXPECT_FALSE(delays().running(TimerKind::DelayTimeLaneTime, 1));
}

TEST_F(DelayTimersForm, TheReactionSwitchKeepsTheClearedLabelVisible) {
    startWithLaneDesign();
    for (const bool keepVisible : {false, true}) {
        form->SendDisplayCommand("Label 5 Text 0.72");
        sent();
        form->ShowReactionTimeOnLaneTime = keepVisible;
        form->RunTimeTimerOnTimer(int(TimerKind::DelayTimeReactionTime), 5);
        EXPECT_EQ(sent(),
                  keepVisible ? QStringList{"Label 5 Text "} : (QStringList{"Label 5 Text ", "Label 5 Visible 0"}))
            << keepVisible;
    }
}

// Paging to a design stops the pending clearings only when its file clears
// the client; a project reset always does.
TEST_F(DelayTimersForm, ResetAndClientClearStopThem) {
    startWithLaneDesign();
    delays().setInterval(TimerKind::DelayTimeLaneTime, 60000);
    delays().setInterval(TimerKind::DelayTimeReactionTime, 60000);
    const auto startSome = [&] {
        delays().start(TimerKind::DelayTimeLaneTime, 2);
        delays().start(TimerKind::DelayTimeReactionTime, 5);
        delays().start(TimerKind::DelayTimeLaneTimeImage, 24);
    };
    const auto anyRunning = [&] {
        return delays().running(TimerKind::DelayTimeLaneTime, 2) ||
               delays().running(TimerKind::DelayTimeReactionTime, 5) ||
               delays().running(TimerKind::DelayTimeLaneTimeImage, 24);
    };
    startSome();
    pageDown(); // "plain"
    EXPECT_EQ(run().project.CurrentDesign, 1);
    EXPECT_TRUE(delays().running(TimerKind::DelayTimeLaneTime, 2));
    EXPECT_TRUE(delays().running(TimerKind::DelayTimeReactionTime, 5));
    EXPECT_TRUE(delays().running(TimerKind::DelayTimeLaneTimeImage, 24));
    pageDown(); // "cleared"
    EXPECT_EQ(run().project.CurrentDesign, 2);
    EXPECT_FALSE(anyRunning());

    startSome();
    form->ResetProject->click();
    EXPECT_FALSE(anyRunning());
}

} // namespace vistrel::test
