// The network-display records through the console's own receiver: datagrams
// to its port on 127.0.0.1, the commands they give at a recorder on the
// console's remote port. Records count only in the network-display mode.
#include "common/qestring.h"
#include "tests/console/console_fixture.h"

#include <QElapsedTimer>

#include <QPlainTextEdit>
#include <QRadioButton>

namespace vistrel::test {

class NetworkDisplayForm : public ConsoleTest {
protected:
    // A project of two designs: entry 0 shows nd.txt, entry 1 (StartEvent 20,
    // "Total Time") rank.txt.
    void loadProject() {
        writeFile("nd.txt", {"Label 0 Settings 3 10 1 0", "Label 1 Settings 0 4 0 0", "Label 2 Settings 0 118 0 0",
                             "Label 6 Settings 0 4 5 4", "Label 7 Settings 0 3 5 4", "Label 10 Settings 0 121 5 4",
                             "Label 11 Settings 0 116 0 0"});
        writeFile("rank.txt", {"Label 0 Settings 0 42 0 0"});
        QStringList lines = projectLines({"nd.txt", "rank.txt"});
        lines.replaceInStrings("Design 1 StartEvent 0", "Design 1 StartEvent 20");
        form->LoadProjectFile(writeFile("nd.dcp", lines));
        sent();
    }
    // One datagram to the console's receiver, and time for the console to
    // read it (sent() marks the end of what the console sent by then).
    void record(const QByteArray& datagram) {
        ASSERT_EQ(m_out.writeDatagram(datagram, QHostAddress::LocalHost, run().serverPort()), datagram.size());
        pumpFor(150);
    }
    QUdpSocket m_out;
};

TEST_F(NetworkDisplayForm, LayoutRecordsSwitchTheDesignInTheNetworkDisplayMode) {
    seed(kSettingsKey, "Show Debug", 1);
    startAndShow();
    ASSERT_TRUE(form->DisplayDLLRB->isChecked());
    ASSERT_TRUE(run().serverBound());
    loadProject();

    record("Layout\tRankOriented");
    EXPECT_EQ(sent().value(0), "Client File rank.txt");
    EXPECT_EQ(run().project.CurrentDesign, 1);
    EXPECT_EQ(form->DLLMemo->toPlainText().split('\n').last(), "Layout\tRankOriented");
    // Already the current event: nothing.
    record("Layout\tRankOriented");
    EXPECT_EQ(sent(), QStringList{});
    // Several records in one datagram, each evaluated.
    record("Layout\tStartlist\r\nLayout\tInit\r\n");
    EXPECT_EQ(sent().value(0), "Client File nd.txt");
    EXPECT_EQ(run().project.CurrentDesign, 0);
    EXPECT_EQ(form->DLLMemo->toPlainText().split('\n').filter("Layout"),
              (QStringList{"Layout\tRankOriented", "Layout\tRankOriented", "Layout\tStartlist", "Layout\tInit"}));
}

TEST_F(NetworkDisplayForm, OtherModesDropRecordsAndTheyAreNotEvaluatedLater) {
    startAndShow();
    ASSERT_TRUE(run().serverBound());
    form->MBXModeRB->setChecked(true);
    ASSERT_FALSE(form->DisplayDLLRB->isChecked());
    loadProject();
    record("Layout\tRankOriented");
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(run().project.CurrentDesign, 0);

    // Back in the network-display mode only what comes now counts.
    form->DisplayDLLRB->setChecked(true);
    ASSERT_TRUE(form->DisplayDLLRB->isChecked());
    pumpFor(200);
    loadProject();
    EXPECT_EQ(run().project.CurrentDesign, 0);
    record("Layout\tRankOriented");
    EXPECT_EQ(sent().value(0), "Client File rank.txt");
}

// With "Send only changed Text" (1, the default) the start number the second
// record repeats is dropped; without it every command goes out.
class CompetitorRecordsForm : public NetworkDisplayForm, public ::testing::WithParamInterface<int> {};

TEST_P(CompetitorRecordsForm, GiveExactCommands) {
    seed(kSettingsKey, "Send only changed Text", GetParam());
    startAndShow();
    loadProject();
    record("Competitor\t5\tFirstName\tAnna\r\nCompetitor\t5\tLastName\tMuster\r\n");
    QStringList expected = {"Label 7 Text 5", "Label 7 Text 5", "Label 6 Text Muster", "Label 10 Text A. Muster, "};
    if (GetParam() == 1)
        expected.removeAt(1);
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(run().Competitors[5].LastName, "Muster");
}

INSTANTIATE_TEST_SUITE_P(SendOnlyChangedText, CompetitorRecordsForm, ::testing::Values(0, 1));

TEST_F(NetworkDisplayForm, AnErrorIsReportedInDllMemoAndTheNextDatagramRuns) {
    seed(kSettingsKey, "Show Debug", 0);
    startAndShow();
    loadProject();
    record("Meet\tDate\t0\r\nMeet\tCity\tGraz\r\n");
    EXPECT_EQ(sent(), QStringList{});
    const QStringList memo = form->DLLMemo->toPlainText().split('\n');
    EXPECT_TRUE(memo.last().startsWith("Exception occured: ")) << memo.last().toStdString();
    record("Meet\tCity\tGraz");
    EXPECT_EQ(sent(), QStringList{"Label 11 Text Graz"});
}

// The records reach the run's result delay timers: "Settings" sets a kind's
// delay (1/10000 s → ms; the lane time's flags with it), "Heat" stops every
// running delay timer.
TEST_F(NetworkDisplayForm, SettingsAndHeatRecordsReachTheDelayTimers) {
    startAndShow();
    loadProject();
    record("Settings\tDelayTimeLaneTime\t42000\r\nSettings\tDelayTimeReactionTime\t-5\r\n");
    console::DelayTimers& delays = run().delays;
    using console::TimerKind;
    EXPECT_EQ(delays.interval(TimerKind::DelayTimeLaneTime), 4200);
    EXPECT_EQ(delays.interval(TimerKind::DelayTimeLaneTimeImage), 4200);
    const int reaction = delays.interval(TimerKind::DelayTimeReactionTime);
    record("Settings\tDelayTimeReactionTime\tx");
    EXPECT_EQ(delays.interval(TimerKind::DelayTimeReactionTime), reaction);

    delays.start(TimerKind::DelayTimeLaneTime, 3);
    delays.start(TimerKind::DelayTimeLaneTimeImage, 2);
    ASSERT_TRUE(delays.running(TimerKind::DelayTimeLaneTime, 3));
    record("Heat\tHeatNumber\t4");
    EXPECT_FALSE(delays.running(TimerKind::DelayTimeLaneTime, 3));
    EXPECT_FALSE(delays.running(TimerKind::DelayTimeLaneTimeImage, 2));
}

// A swimming design: the running time, two place rows, competitor 4's and
// place 2's reaction times, the heat's laps, the current swim distance and
// the place-1 flag.
class TimeRecordsForm : public NetworkDisplayForm {
protected:
    void SetUp() override {
        NetworkDisplayForm::SetUp();
        QeString::SetLocaleSeparators(':', '.');
        seed(kSettingsKey, "Send only changed Text", 0);
        writeFile("swim.txt", {"Label 0 Settings 3 10 1 0", "Label 1 Settings 0 4 0 0", "Label 2 Settings 0 95 0 0",
                               "Label 3 Settings 0 42 0 0", "Label 4 Settings 0 4 0 1", "Label 5 Settings 0 95 0 1",
                               "Label 8 Settings 0 96 5 3", "Label 9 Settings 0 119 0 0",
                               "Label 11 Settings 0 133 1 0", "Label 15 Settings 0 96 0 1",
                               "Image 0 Settings 0 1 0 0"});
        writeBytes("Flags/AUT.png", QByteArray());
    }
    void startSwimming() {
        startAndShow();
        form->LoadProjectFile(writeFile("swim.dcp", projectLines({"swim.txt"})));
        sent();
    }
    // What arrives within the time, gathered.
    QStringList gather(int ms) {
        QStringList got;
        pumpFor(ms);
        got << recorder.texts();
        recorder.clear();
        return got;
    }
};

TEST_F(TimeRecordsForm, ALaneTimeGivesItsRowAndTheRowClearsOneDelayLater) {
    // The delay (in 1/10000 s) leaves a loaded machine's scheduler seconds
    // of slack on either side of the second record.
    constexpr int DelayMs = 4000;
    const QByteArray delay = QByteArray::number(DelayMs * 10);
    startSwimming();
    record("Settings\tDelayTimeLaneTime\t" + delay + "\r\nSettings\tDelayTimeReactionTime\t" + delay +
           "\r\nCompetitor\t5\tLastName\tMuster\r\nCompetitor\t5\tNation\tAUT\r\n");
    sent();
    QElapsedTimer clock;
    clock.start();
    record("Time\t5\tLaneTime\t652300\t\t1\t\t\t\t100.00\r\nTime\t4\tReactionTime\t1234\t\t2\r\n");
    EXPECT_EQ(sent(), (QStringList{"Label 1 Text Muster", "Label 2 Text 1:05.23", "Label 3 Text 1",
                                   "Label 11 Text 100m", "Image 0 File " + work + "Flags/AUT.png", "Image 0 Visible 1",
                                   "Label 8 Text +0.12", "Label 8 Visible 0", "Label 8 Visible 1",
                                   "Label 15 Text +0.12", "Label 15 Visible 0", "Label 15 Visible 1"}));
    ASSERT_LT(clock.elapsed(), DelayMs * 9 / 10) << "too slow to see the results before they clear";

    // The same reaction time again half-way: the running timers go on with
    // their count, so the labels still clear one delay after the first.
    if (clock.elapsed() < DelayMs / 2)
        pumpFor(int(DelayMs / 2 - clock.elapsed()));
    const qint64 again = clock.elapsed();
    record("Time\t4\tReactionTime\t1234\t\t2");

    // One delay after the results their labels are cleared: the row's results
    // (not the heat's laps), the distance, the flag and both reaction times.
    QStringList cleared;
    ASSERT_TRUE(pumpUntil([&] {
        cleared << recorder.texts();
        recorder.clear();
        return cleared.contains("Image 0 Visible 0") && cleared.contains("Label 11 Text ") &&
               cleared.contains("Label 8 Text ") && cleared.contains("Label 15 Text ");
    })) << cleared.join('|').toStdString();
    // A timer started anew could not have fired before this.
    EXPECT_LT(clock.elapsed(), again + DelayMs);
    EXPECT_GE(clock.elapsed(), DelayMs);
    cleared << gather(100);
    for (const char* command : {"Label 1 Text ", "Label 2 Text ", "Label 3 Text ", "Label 8 Text ", "Label 15 Text "})
        EXPECT_TRUE(cleared.contains(command)) << command << ": " << cleared.join('|').toStdString();
    EXPECT_FALSE(cleared.contains("Label 9 Text ")) << cleared.join('|').toStdString();
    // Hidden by their timers (and once by the second record).
    EXPECT_EQ(cleared.count("Label 8 Visible 0"), 2) << cleared.join('|').toStdString();
    EXPECT_EQ(cleared.count("Label 15 Visible 0"), 2) << cleared.join('|').toStdString();
    EXPECT_EQ(cleared.filter("Image 0").size(), 1) << cleared.join('|').toStdString();
}

TEST_F(TimeRecordsForm, TheTimePrecisionAndDistanceUnitSettingsShapeTheTexts) {
    seed(kSettingsKey, "Time Precision", 1);
    seed(kSettingsKey, "Distance unit for swimming", " yd");
    startSwimming();
    record("Time\t1\tRunningTime\t652399\r\nTime\t1\tReady\t652399\r\nHeat\tLaps\t2\r\n"
           "Time\t-1\tLaneTime\t-2\t\t1\t\t2\t\t50.00\r\n");
    EXPECT_EQ(sent(), (QStringList{"Label 0 Text 1:05.2", "Label 0 Text 1:05.2", "Label 1 Text ", "Label 2 Text ",
                                   "Label 3 Text ", "Label 4 Text ", "Label 5 Text ", "Label 8 Text ",
                                   "Label 15 Text ", "Image 0 Visible 0", "Label 9 Text 2", "Label 1 Text  ",
                                   "Label 2 Text DSQ", "Label 3 Text ", "Label 11 Text 50 yd", "Image 0 Visible 0"}));
    EXPECT_EQ(run().bindings.HeatLaps, 2);
}

} // namespace vistrel::test
