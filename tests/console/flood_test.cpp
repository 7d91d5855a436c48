// A flood of small datagrams on the console's sockets (the network-display
// receiver and the sender's own port) while the scoreboard keeps changing:
// the console reads in bounded slices, so its timers and its sender go on,
// and what it cannot take in is counted and reported on the Debug tab.
#include "tests/console/console_fixture.h"
#include "tests/support/udp_flood.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>

namespace vistrel::test {

using namespace std::chrono_literals;

class Flood : public ConsoleTest {};

TEST_F(Flood, TheScoreboardKeepsChangingAndTheDropsAreReported) {
    ArrivalClock scoreboard;
    ASSERT_NE(scoreboard.port(), 0);
    seed(kHostsKey, "Remote Port", scoreboard.port());
    seed(kSettingsKey, "Show Debug", 1);
    startAndShow();
    ASSERT_TRUE(run().serverBound());
    ASSERT_NE(run().sender.socket(), nullptr);

    // A clock label that changes every 10 ms.
    int tick = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout,
                     [&] { form->SendDisplayCommand(QStringLiteral("Label 3 Text %1").arg(++tick)); });
    clock.start(10);
    pumpFor(100);

    // A busy machine may take the CPU from the GUI thread for a while: the
    // flood runs up to three times, and one round has to meet the goal. A
    // console that reads until its socket is empty stalls in every round.
    std::chrono::milliseconds longest{};
    int rounds = 0;
    while (rounds++ < 3) {
        const auto from = FloodClock::now();
        UdpFlood toReceiver(run().serverPort(), 2000ms, 0, 3);
        UdpFlood toSender(run().sender.socket()->localPort(), 2000ms);
        // Bounded: the floods end after their time whatever the loop does.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        toReceiver.join();
        toSender.join();
        EXPECT_GT(toReceiver.sent(), 200000u);
        longest = scoreboard.longestGap(from, FloodClock::now());
        if (longest < 100ms)
            break;
    }
    clock.stop();

    EXPECT_LT(longest.count(), 100);
    // The scoreboard kept changing through the flood: with no gap of 100 ms a
    // 2-second round holds at least 20 changes (a machine of two cores under
    // the sanitizers shows about half of the clock's 100 a second).
    EXPECT_GE(scoreboard.arrivals().size(), 20u);
    // The drops of a flood are reported once a second, not per datagram.
    EXPECT_GT(run().serverDrops(), 0u);
    pumpFor(console::ConsoleRun::DropReportMs + 200);
    const QStringList lines = form->DebugMemo->toPlainText().split(u'\n');
    const qsizetype reports = lines.filter(QStringLiteral("datagrams dropped")).size();
    EXPECT_GE(reports, 1);
    EXPECT_LE(reports, 3 * rounds);
}

} // namespace vistrel::test
