// A flood of small datagrams on the console's sockets (the network-display
// receiver and the sender's own port) while the scoreboard keeps changing:
// the console reads in bounded slices, so its timers and its sender go on,
// and what it cannot take in is counted and reported on the Debug tab. One
// large datagram is evaluated in bounded slices too, its records in order,
// and its echo on the Debug tab stays as small as a person reads.
#include "common/log_memo.h"
#include "console/core/console_run.h"
#include "console/core/datagram_sender.h"
#include "console/inputs/network_display.h"
#include "tests/console/console_fixture.h"
#include "tests/support/time_bounds.h"
#include "tests/support/udp_flood.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <QUdpSocket>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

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

namespace {

// 64 KiB of one record repeated, each ended by CR LF, and behind them the
// record that says the datagram is done.
QByteArray largeDatagram(const QByteArray& record, const QByteArray& last) {
    QByteArray datagram;
    while (datagram.size() + record.size() + last.size() + 4 < 65000)
        datagram += record + "\r\n";
    return datagram + last + "\r\n";
}

} // namespace

// One datagram of 3,000 "Heat" records, or of 64 KiB of small records, with
// "Show Debug" off and on: the event loop turns between slices of it (a
// timer of the GUI thread keeps ticking), and the memos get a few lines
// for it, not thousands.
struct LargeDatagramCase {
    const char* name;
    QByteArray record;
    bool debug;
};
void PrintTo(const LargeDatagramCase& c, std::ostream* os) {
    *os << c.name;
}

class LargeDatagram : public Flood, public ::testing::WithParamInterface<LargeDatagramCase> {};

TEST_P(LargeDatagram, NeverHoldsTheGuiThreadLongerThanASlice) {
    seed(kSettingsKey, "Show Debug", GetParam().debug ? 1 : 0);
    startAndShow();
    ASSERT_TRUE(run().serverBound());
    QUdpSocket timing;
    // A busy machine may take the CPU from the GUI thread for a while: up to
    // three datagrams, and one has to meet the bound. Evaluated in one go,
    // each holds the thread for several times the bound.
    qint64 longest = 0;
    int ticks = 0;
    int rounds = 0;
    qsizetype records = 0;
    for (int round = 0; round < 3; ++round) {
        const QString done = QStringLiteral("Done%1").arg(round);
        const QByteArray datagram = largeDatagram(GetParam().record, "Competitor\t5\tLastName\t" + done.toUtf8());
        records = datagram.count("\r\n");
        ++rounds;
        ASSERT_EQ(timing.writeDatagram(datagram, QHostAddress::LocalHost, run().serverPort()), datagram.size());
        QElapsedTimer sinceTick;
        sinceTick.start();
        longest = 0;
        ticks = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.restart());
            ++ticks;
        });
        tick.start(1);
        ASSERT_TRUE(pumpUntil([&] { return run().Competitors[5].LastName == done; }, vistrel::test::HangMs));
        longest = std::max(longest, sinceTick.elapsed());
        if (longest < 80)
            break;
    }
    // Evaluated in one go, this machine held the thread 140-480 ms.
    EXPECT_LT(longest, 80);
    EXPECT_GT(ticks, 0);

    // The memos: each record's line (Memo2 a line for every "Heat" record,
    // DLLMemo the echo) in batches of at most what a person reads, with the
    // count of the lines not shown.
    pumpFor(2 * common::LogMemoFeed::LogFeedMs + 50);
    for (QPlainTextEdit* memo : {form->Memo2, form->DLLMemo}) {
        const bool written = memo == form->DLLMemo ? GetParam().debug : GetParam().record.startsWith("Heat");
        if (!written)
            continue;
        EXPECT_LT(memo->blockCount(), rounds * records / 2) << memo->objectName().toStdString();
        EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral(" lines not shown")))
            << memo->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeDatagram,
    ::testing::Values(LargeDatagramCase{"HeatRecordsDebugOff", "Heat\tHeatName\tFinal", false},
                      LargeDatagramCase{"HeatRecordsDebugOn", "Heat\tHeatName\tFinal", true},
                      LargeDatagramCase{"SmallRecordsDebugOn", "Competitor\t7\tFirstName\tAnna", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A datagram of many records and one behind it: the records run in their
// order across the slices, and the second datagram's only after all of the
// first (the send log has every command).
TEST_F(Flood, RecordsKeepTheirOrderAcrossSlicesAndDatagrams) {
    seed(kSettingsKey, "Show manual control", 1);
    seed(kSettingsKey, "Send only changed Text", 0);
    startAndShow();
    writeFile("surname.txt", {"Label 6 Settings 0 4 5 4"});
    form->LoadProjectFile(writeFile("surname.dcp", projectLines({"surname.txt"})));
    sent();
    QByteArray first;
    QStringList expected;
    for (int i = 0; i < 1500; ++i) {
        first += "Competitor\t5\tLastName\tA" + QByteArray::number(i) + "\r\n";
        expected << QStringLiteral("Sending: Label 6 Text A%1").arg(i);
    }
    expected << "Sending: Label 6 Text B";
    ASSERT_GT(expected.size(), console::ConsoleRun::ServerSliceRecords * 4);
    QUdpSocket timing;
    ASSERT_EQ(timing.writeDatagram(first, QHostAddress::LocalHost, run().serverPort()), first.size());
    const QByteArray second = "Competitor\t5\tLastName\tB";
    ASSERT_EQ(timing.writeDatagram(second, QHostAddress::LocalHost, run().serverPort()), second.size());
    ASSERT_TRUE(pumpUntil([&] { return run().Competitors[5].LastName == "B"; }, vistrel::test::HangMs));
    EXPECT_EQ(form->Memo1->toPlainText().split(u'\n').filter("Sending: Label 6 Text"), expected);
}

// A datagram of 2,000 records from one sender and a single record from
// another right behind it: the single record runs after one turn of the
// large datagram's records, not after all of them; each sender's records
// keep their order.
TEST_F(Flood, ARecordOfAnotherSenderDoesNotWaitForALargeDatagram) {
    seed(kSettingsKey, "Show manual control", 1);
    seed(kSettingsKey, "Send only changed Text", 0);
    startAndShow();
    writeFile("surnames.txt", {"Label 6 Settings 0 4 5 4", "Label 7 Settings 0 4 5 5"});
    form->LoadProjectFile(writeFile("surnames.dcp", projectLines({"surnames.txt"})));
    sent();
    QByteArray large;
    QStringList expected;
    for (int i = 0; i < 2000; ++i) {
        large += "Competitor\t5\tLastName\tA" + QByteArray::number(i) + "\r\n";
        expected << QStringLiteral("Sending: Label 6 Text A%1").arg(i);
    }
    QUdpSocket flooding, timing;
    // Both wait in the socket before the console reads it.
    ASSERT_EQ(flooding.writeDatagram(large, QHostAddress::LocalHost, run().serverPort()), large.size());
    const QByteArray small = "Competitor\t6\tLastName\tB";
    ASSERT_EQ(timing.writeDatagram(small, QHostAddress::LocalHost, run().serverPort()), small.size());
    ASSERT_TRUE(pumpUntil([&] { return run().Competitors[5].LastName == "A1999"; }, vistrel::test::HangMs));
    const QStringList log = form->Memo1->toPlainText().split(u'\n').filter("Sending: Label ");
    const qsizetype at = log.indexOf("Sending: Label 7 Text B");
    ASSERT_GE(at, 0);
    EXPECT_LE(at, console::NetworkDisplay::RecordsPerTurn);
    EXPECT_EQ(log.filter("Sending: Label 6 Text"), expected);
}

// A timing program that sends each record from a new socket (a new source
// port each time), 200 records in a burst: every one runs, in the order
// sent, as the console takes each sender's datagram whoever else sent.
TEST_F(Flood, EveryRecordFromANewSocketRuns) {
    seed(kSettingsKey, "Show Debug", 1);
    seed(kSettingsKey, "Show manual control", 1);
    seed(kSettingsKey, "Send only changed Text", 0);
    startAndShow();
    writeFile("surname.txt", {"Label 7 Settings 0 4 5 5"});
    form->LoadProjectFile(writeFile("surname.dcp", projectLines({"surname.txt"})));
    sent();
    // All open at once, so that no two share a port.
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        sockets.push_back(std::make_unique<QUdpSocket>());
        const QByteArray record = "Competitor\t6\tLastName\tS" + QByteArray::number(i);
        ASSERT_EQ(sockets.back()->writeDatagram(record, QHostAddress::LocalHost, run().serverPort()), record.size());
        expected << QStringLiteral("Sending: Label 7 Text S%1").arg(i);
    }
    ASSERT_TRUE(pumpUntil([&] { return run().Competitors[6].LastName == "S199"; }, vistrel::test::HangMs));
    EXPECT_EQ(form->Memo1->toPlainText().split(u'\n').filter("Sending: Label 7 Text"), expected);
    EXPECT_EQ(run().queueDrops(), 0u);
}

// A timing program that sends a record every 100 ms while 40 other
// addresses flood the port at their full rate, "Show Debug" on: every
// record of it that the console read from the socket runs, in its order.
// The flood's "Heat" records cost the console more than reading them, so
// every flooder has records waiting on any machine.
// (What the system drops before the console reads, the flood's share of the
// timing program's datagrams among them, no console can show.)
TEST_F(Flood, ASteadySenderAmongFortyFloodingAddressesLosesNothingTheConsoleRead) {
    seed(kSettingsKey, "Show Debug", 1);
    seed(kSettingsKey, "Send only changed Text", 0);
    startAndShow();
    writeFile("surname.txt", {"Label 7 Settings 0 4 5 5"});
    form->LoadProjectFile(writeFile("surname.dcp", projectLines({"surname.txt"})));
    sent();
    QUdpSocket timing;
    ASSERT_TRUE(timing.bind(QHostAddress::LocalHost, 0));
    const console::DatagramSender steady{0x7f000001, timing.localPort()};
    const quint16 port = run().serverPort();
    // The surnames of the timing program's records as the console reads
    // them, before they are queued.
    QStringList read;
    const console::ConsoleRun::DatagramHandler queue = run().onUDPRead;
    ASSERT_TRUE(bool(queue));
    run().onUDPRead = [&read, queue, steady](const QByteArray& datagram, const console::DatagramSender& from) {
        if (from == steady)
            read << QString::fromUtf8(datagram).section(u'\t', 3);
        return queue(datagram, from);
    };
    const auto send = [&](const QString& surname) {
        const QByteArray record = "Competitor\t6\tLastName\t" + surname.toUtf8();
        timing.writeDatagram(record, QHostAddress::LocalHost, port);
    };

    // A busy machine may give the console so little time that the system
    // drops nearly all of the timing program's datagrams: up to ten rounds,
    // until the console has read a few.
    QStringList shown;
    for (int round = 0; round < 10; ++round) {
        {
            UdpFlood flood(port, 5000ms, 0, 2, "Heat\tHeatName\tFinal", 40);
            QElapsedTimer clock;
            clock.start();
            for (int k = 0; k < 30; ++k) {
                // Bounded: the flood ends after its time whatever the loop does.
                while (clock.elapsed() < k * 100)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                send(QStringLiteral("S%1-%2").arg(round).arg(k));
            }
            flood.stop();
            EXPECT_FALSE(flood.unbound());
        }
        // The end of the round, sent until it runs: behind it in the timing
        // program's queue, every record read before it has run.
        const QString end = QStringLiteral("End%1").arg(round);
        send(end);
        QElapsedTimer resend;
        resend.start();
        const bool ended = pumpUntil(
            [&] {
                if (resend.elapsed() >= 100) {
                    send(end);
                    resend.restart();
                }
                return run().Competitors[6].LastName == end;
            },
            vistrel::test::HangMs);
        EXPECT_TRUE(ended) << round;
        if (!ended || read.filter(QRegularExpression("^S")).size() >= 5)
            break;
    }
    for (const QString& command : sent())
        if (command.startsWith("Label 7 Text S"))
            shown << command.mid(13);
    run().onUDPRead = queue;

    const QStringList readRecords = read.filter(QRegularExpression("^S"));
    EXPECT_FALSE(readRecords.isEmpty());
    EXPECT_EQ(shown, readRecords);
}

// Records of 60,000 bytes with "Show Debug" on: the echo keeps DLLMemo
// within its bytes (each line cut to what a person reads).
TEST_F(Flood, LargeRecordsKeepDllMemoWithinItsBytes) {
    seed(kSettingsKey, "Show Debug", 1);
    startAndShow();
    QUdpSocket timing;
    const QByteArray filler(60000, 'x');
    for (int i = 0; i < 80; ++i) {
        const QByteArray name = QByteArray::number(i) + "-" + filler;
        const QByteArray record = "Competitor\t7\tFirstName\t" + name;
        ASSERT_EQ(timing.writeDatagram(record, QHostAddress::LocalHost, run().serverPort()), record.size());
        ASSERT_TRUE(pumpUntil([&] { return run().Competitors[7].FirstName.size() == name.size() &&
                                           run().Competitors[7].FirstName.startsWith(QString::number(i) + "-"); },
                              10000)) << i;
    }
    pumpFor(2 * common::LogMemoFeed::LogFeedMs + 50);
    EXPECT_LE(qsizetype(form->DLLMemo->document()->characterCount()) * 2, common::LogMemoBytes);
    const QString last = form->DLLMemo->toPlainText().split(u'\n').last();
    EXPECT_TRUE(last.startsWith("Competitor\t7\tFirstName\t79-xxx")) << last.left(40).toStdString();
    EXPECT_TRUE(last.endsWith(" characters not shown")) << last.right(40).toStdString();
}

} // namespace vistrel::test
