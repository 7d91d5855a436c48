// The network-display records through the console's own receiver: datagrams
// to its port on 127.0.0.1, the commands they give at a recorder on the
// console's remote port. Records count only in the network-display mode.
#include "tests/console/console_fixture.h"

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

TEST_F(NetworkDisplayForm, CompetitorRecordsGiveExactCommands) {
    seed(kSettingsKey, "Send only changed Text", 0);
    startAndShow();
    loadProject();
    record("Competitor\t5\tFirstName\tAnna\r\nCompetitor\t5\tLastName\tMuster\r\n");
    EXPECT_EQ(sent(), (QStringList{"Label 7 Text 5", "Label 7 Text 5", "Label 6 Text Muster",
                                   "Label 10 Text A. Muster, "}));
    EXPECT_EQ(run().Competitors[5].LastName, "Muster");
}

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

} // namespace vistrel::test
