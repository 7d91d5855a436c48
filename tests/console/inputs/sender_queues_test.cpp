// The network-display datagrams of several senders: split into records as
// the reader takes them, queued per sender within bounds, and served in
// turn, so that one sender's flood does not hold up another's record.
#include "console/core/console_run.h"
#include "console/inputs/datagram_records.h"
#include "console/inputs/network_display.h"
#include "console/inputs/sender_queues.h"
#include "platform/text_file.h"
#include "tests/console/core/qstring_print.h"
#include "tests/console/inputs/network_display_fakes.h"
#include "tests/console/inputs/sender_queues_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

constexpr DatagramSender kA{0x7f000001, 40001};
constexpr DatagramSender kB{0x7f000001, 40002};

// The records of a datagram as the reader takes them, empty ones included.
QStringList records(DatagramRecords r) {
    QStringList out;
    for (int guard = 0; !r.atEnd() && guard < 100000; ++guard) {
        if (const qsizetype empty = r.skipEmpty()) {
            for (qsizetype i = 0; i < empty; ++i)
                out << QString();
            continue;
        }
        if (!r.atEnd())
            out << r.next();
    }
    return out;
}

// A console whose labels 1 and 2 show the surnames of competitors 5 and 6.
struct TwoSurnames : FakeConsole {
    TwoSurnames() {
        tables.MaxLabelIndex = 2;
        tables.DesignLabelTable[1] = {0, 4, 5, 4};
        tables.DesignLabelTable[2] = {0, 4, 5, 5};
        debug = false;
    }
    void addDllMemoLines(const QString& line, qsizetype times) override {
        ++memoRuns;
        FakeConsole::addDllMemoLines(line, times);
    }
    int memoRuns = 0;
};

QByteArray surnames(int competitor, const QString& prefix, int count) {
    QByteArray datagram;
    for (int i = 0; i < count; ++i)
        datagram += QStringLiteral("Competitor\t%1\tLastName\t%2%3\r\n").arg(competitor).arg(prefix).arg(i).toUtf8();
    return datagram;
}

// Takes every record waiting, sender after sender.
void takeAll(SenderQueues& queues) {
    for (int guard = 0; queues.pending() && guard < 100000; ++guard) {
        SenderQueues::Queue& q = queues.current();
        while (queues.openNext(q))
            q.open.next();
        queues.advance();
    }
}

TurnBudget serverTurn() {
    // The receiver's budget, its time long enough for a slow machine.
    return TurnBudget(ConsoleRun::ServerSliceRecords, ConsoleRun::ServerSliceBytes, std::chrono::hours(1));
}

} // namespace

// Lines end at CR LF, a lone CR or a lone LF, a final break makes no empty
// last line, as the console's line split has it; without a CR LF the text is
// one record, whatever it holds.
TEST(DatagramRecords, AreTheLinesOfTheTextOrTheWholeText) {
    const QByteArray texts[] = {
        "a\r\nb",     "a\r\nb\r\n",     "\r\n",       "\r\n\r\n",   "a\r\n\r\n",      "\r\n\r\na",
        "a\r\rb\r\n", "a\n\nb\r\n\n",   "\r\r\n\n\r\n", "x\r\n\r",  "Time\t1\tRunningTime\t1", "",
        "a\rb",       "a\nb\n",         "\n",         "a\xff\r\nb",
    };
    for (const QByteArray& text : texts) {
        const QString decoded = QString::fromUtf8(text);
        const QStringList expected =
            decoded.contains(QLatin1String("\r\n")) ? vistrel::platform::splitLines(decoded) : QStringList{decoded};
        const DatagramRecords r(text);
        EXPECT_EQ(r.multiLine(), decoded.contains(QLatin1String("\r\n"))) << text.toStdString();
        EXPECT_EQ(records(r), expected) << text.toStdString();
    }
    EXPECT_TRUE(DatagramRecords().atEnd());
}

// A small datagram of one sender behind a datagram of thousands of records
// of another, both waiting: its record runs in the first turn, after one
// sender's turn of the other's records, whose rest goes on afterwards.
TEST(NetworkDisplaySenders, ASmallDatagramAfterAHugeOneOfAnotherSenderRunsInTheFirstTurn) {
    for (const bool begun : {false, true}) {
        TwoSurnames console;
        NetworkDisplay reader(console);
        reader.takeDatagram(surnames(5, "A", 2000), kA);
        if (begun) {
            // The large datagram is half done when the small one comes.
            for (int turn = 0; turn < 4; ++turn) {
                TurnBudget budget = serverTurn();
                ASSERT_TRUE(reader.evaluate(budget));
            }
        }
        const qsizetype before = console.sent.size();
        reader.takeDatagram("Competitor\t6\tLastName\tB", kB);
        TurnBudget budget = serverTurn();
        EXPECT_TRUE(reader.evaluate(budget)) << begun;
        const qsizetype at = console.sent.indexOf("Label 2 Text B");
        ASSERT_GE(at, before) << begun;
        EXPECT_LE(at - before, NetworkDisplay::RecordsPerTurn) << begun;
        EXPECT_EQ(console.store[6].LastName, "B") << begun;

        for (int turn = 0; reader.pending() && turn < 100; ++turn) {
            TurnBudget more = serverTurn();
            reader.evaluate(more);
        }
        EXPECT_EQ(console.store[5].LastName, "A1999") << begun;
        EXPECT_EQ(console.sent.size(), 2001) << begun;
    }
}

// Two senders of several datagrams each, on two addresses: every sender's
// records run in their order, across its datagrams, and the senders take
// turns of RecordsPerTurn records.
TEST(NetworkDisplaySenders, EachSendersRecordsKeepTheirOrderAndTheSendersTakeTurns) {
    const DatagramSender kB{0x7f000002, 40002};
    TwoSurnames console;
    NetworkDisplay reader(console);
    QStringList a, b;
    for (int d = 0; d < 3; ++d) {
        QByteArray datagram;
        for (int i = 0; i < 11; ++i) {
            const QString name = QStringLiteral("A%1-%2").arg(d).arg(i);
            datagram += "Competitor\t5\tLastName\t" + name.toUtf8() + "\r\n";
            a << "Label 1 Text " + name;
        }
        reader.takeDatagram(datagram, kA);
    }
    for (int d = 0; d < 20; ++d) {
        const QString name = QStringLiteral("B%1").arg(d);
        reader.takeDatagram("Competitor\t6\tLastName\t" + name.toUtf8(), kB);
        b << "Label 2 Text " + name;
    }
    TurnBudget all = TurnBudget::unlimited();
    EXPECT_FALSE(reader.evaluate(all));

    QStringList expected;
    for (qsizetype i = 0, j = 0; i < a.size() || j < b.size();) {
        expected += a.mid(i, NetworkDisplay::RecordsPerTurn);
        i += NetworkDisplay::RecordsPerTurn;
        expected += b.mid(j, NetworkDisplay::RecordsPerTurn);
        j += NetworkDisplay::RecordsPerTurn;
    }
    EXPECT_EQ(console.sent, expected);
}

// A datagram of tens of thousands of empty records ahead of a record: the
// empty ones spend no budget, so the record runs in the same turn, and
// "Show Debug" still shows a line for each, given in one batch.
TEST(NetworkDisplaySenders, EmptyRecordsSpendNoBudgetAndAreEchoedInOneBatch) {
    TwoSurnames console;
    console.debug = true;
    NetworkDisplay reader(console);
    QByteArray datagram;
    for (int i = 0; i < 30000; ++i)
        datagram += "\r\n";
    reader.takeDatagram(datagram + "Competitor\t5\tLastName\tX\r\n\r\n", kA);
    TurnBudget one(1, 1 << 30, std::chrono::hours(1));
    EXPECT_FALSE(reader.evaluate(one));
    EXPECT_EQ(console.store[5].LastName, "X");
    ASSERT_EQ(console.dllMemo.size(), 30002);
    EXPECT_EQ(console.dllMemo.count(QString()), 30001);
    EXPECT_EQ(console.dllMemo[30000], "Competitor\t5\tLastName\tX");
    EXPECT_EQ(console.memoRuns, 2);
}

// A budget whose time ran out before the turn began (the console's thread
// kept from the processor) still takes a record of the sender whose turn it
// is: the records of senders sent in turn run in their order, one a call,
// and none is passed over for a round.
TEST(NetworkDisplaySenders, ABudgetSpentBeforeTheTurnStillTakesARecord) {
    TwoSurnames console;
    NetworkDisplay reader(console);
    QStringList expected;
    for (int i = 0; i < 5; ++i) {
        reader.takeDatagram("Competitor\t6\tLastName\tS" + QByteArray::number(i), {0x7f000001, quint16(20000 + i)});
        expected << QStringLiteral("Label 2 Text S%1").arg(i);
    }
    for (int call = 0; call < 5; ++call) {
        TurnBudget spent(ConsoleRun::ServerSliceRecords, ConsoleRun::ServerSliceBytes, std::chrono::hours(-1));
        reader.evaluate(spent);
        EXPECT_EQ(console.sent.size(), call + 1);
    }
    EXPECT_EQ(console.sent, expected);
    EXPECT_FALSE(reader.pending());
}

// A sender whose queue is full loses its oldest waiting datagrams, by count
// and by bytes; the newest wait in their order.
TEST(SenderQueues, ASendersFullQueueDropsItsOldest) {
    SenderQueues queues;
    int dropped = 0;
    for (int i = 0; i < SenderQueues::MaxDatagrams + 10; ++i)
        dropped += queues.push(kA, QByteArray::number(i));
    EXPECT_EQ(dropped, 10);
    // Another sender is not touched.
    EXPECT_EQ(queues.push(kB, "b"), 0);
    SenderQueues::Queue& a = queues.current();
    ASSERT_EQ(a.from, kA);
    ASSERT_EQ(a.waiting.size(), size_t(SenderQueues::MaxDatagrams));
    EXPECT_EQ(a.waiting.front().data, "10");
    EXPECT_EQ(a.waiting.back().data, QByteArray::number(SenderQueues::MaxDatagrams + 9));

    SenderQueues large;
    const QByteArray filler(60000, 'x');
    dropped = 0;
    for (int i = 0; i < 6; ++i)
        dropped += large.push(kA, QByteArray::number(i) + filler);
    const qsizetype kept = SenderQueues::MaxBytes / (filler.size() + 1);
    EXPECT_EQ(dropped, 6 - kept);
    SenderQueues::Queue& q = large.current();
    ASSERT_EQ(q.waiting.size(), size_t(kept));
    EXPECT_TRUE(q.waiting.front().data.startsWith(QByteArray::number(6 - kept)));
    EXPECT_LE(q.waitingBytes, SenderQueues::MaxBytes);
    // The datagram being evaluated no longer counts: room for one more.
    ASSERT_TRUE(large.openNext(q));
    EXPECT_EQ(large.push(kA, "6" + filler), 0);
}

// Beyond the bounds in all, the sender with the largest backlog gives way,
// its oldest datagram first (among equal backlogs, the sender whose oldest
// datagram came first); a sender with a smaller backlog loses nothing,
// whoever pushed. The datagram being evaluated counts as its sender's
// oldest.
TEST(SenderQueues, BeyondTheBoundsTheLargestBacklogGivesWayOldestFirst) {
    const auto sender = [](int i) { return DatagramSender{0x7f000002, quint16(30000 + i)}; };
    const QByteArray large(64000, 'x');
    struct Fill {
        int first, last;  // senders first..last, one datagram each in turn
        int datagrams;    // so many rounds
        bool large;       // of 64,000 bytes, else of one
    };
    struct Case {
        const char* name;
        std::vector<Fill> fill;
        bool openFirst;  // sender 0's first datagram is being evaluated
        Fill newcomer;   // the datagrams pushed last
        int dropped;     // by the newcomer's pushes
        // What each sender holds afterwards (waiting, and open), by sender.
        std::vector<std::pair<int, int>> held;
    };
    const int full = int(SenderQueues::MaxDatagrams);
    const Case cases[] = {
        {"equal backlogs in count", {{0, 63, full, false}}, false, {64, 64, 1, false}, 1,
         {{0, full - 1}, {1, full}, {63, full}, {64, 1}}},
        {"the largest first, then the next largest", {{0, 62, full, false}, {63, 63, 1000, false}}, false,
         {64, 64, 30, false}, 6, {{0, full - 1}, {5, full - 1}, {6, full}, {63, 1000}, {64, 30}}},
        {"equal backlogs in bytes", {{0, 64, 4, true}}, false, {65, 65, 3, true}, 1,
         {{0, 3}, {1, 4}, {64, 4}, {65, 3}}},
        {"the datagram being evaluated is the oldest", {{0, 63, full, false}}, true, {64, 64, 1, false}, 1,
         {{0, full - 1}, {1, full}, {64, 1}}},
    };
    for (const Case& c : cases) {
        SenderQueues queues;
        int dropped = 0;
        for (const Fill& f : c.fill)
            for (int d = 0; d < f.datagrams; ++d)
                for (int i = f.first; i <= f.last; ++i)
                    dropped += queues.push(sender(i), f.large ? large : QByteArray("r"));
        ASSERT_EQ(dropped, 0) << c.name;
        if (c.openFirst) {
            ASSERT_EQ(queues.current().from, sender(0));
            ASSERT_TRUE(queues.openNext(queues.current()));
        }
        dropped = 0;
        for (int d = 0; d < c.newcomer.datagrams; ++d)
            dropped += queues.push(sender(c.newcomer.first), c.newcomer.large ? large : QByteArray("r"));
        EXPECT_EQ(dropped, c.dropped) << c.name;
        EXPECT_LE(queues.heldDatagrams(), SenderQueues::MaxHeldDatagrams) << c.name;
        EXPECT_LE(queues.heldBytes(), SenderQueues::MaxHeldBytes) << c.name;

        // Each sender's datagrams as the turns give them.
        std::map<int, int> got;
        for (int guard = 0; queues.pending() && guard < 100000; ++guard) {
            SenderQueues::Queue& q = queues.current();
            const int i = q.from.port - 30000;
            if (!q.open.atEnd()) {
                q.open.next();
                ++got[i];
            }
            while (queues.openNext(q)) {
                q.open.next();
                ++got[i];
            }
            queues.advance();
        }
        for (const auto& [i, held] : c.held)
            EXPECT_EQ(got[i], held) << c.name << ", sender " << i;
        EXPECT_EQ(queues.heldDatagrams(), 0) << c.name;
        EXPECT_EQ(queues.heldBytes(), 0) << c.name;
        EXPECT_EQ(queues.senders(), 0) << c.name;
    }
}

// A place is held only while its sender has records left: thousands of
// senders of one datagram each (a new source port for every record) are
// all taken and served in the order they came, and each gives its place
// up when its datagram is done.
TEST(SenderQueues, EverySenderGetsAPlaceAndGivesItUpWhenItsRecordsAreDone) {
    SenderQueues queues;
    const int count = 5000;
    int dropped = 0;
    for (int i = 0; i < count; ++i)
        dropped += queues.push({0x7f000001, quint16(20000 + i)}, QByteArray::number(i));
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(queues.senders(), count);
    QStringList order;
    for (int guard = 0; queues.pending() && guard < 2 * count; ++guard) {
        SenderQueues::Queue& q = queues.current();
        while (queues.openNext(q))
            order << q.open.next();
        queues.advance();
    }
    ASSERT_EQ(order.size(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(order[i], QString::number(i)) << i;
    EXPECT_EQ(queues.senders(), 0);
    EXPECT_EQ(queues.heldDatagrams(), 0);
}

// A sender that comes while others have records waits for one round: its
// turn comes after one turn of each of them. A sender whose records are done
// gives its place up and, sending again, waits like any other.
TEST(SenderQueues, ANewSenderWaitsForOneTurnOfEachSenderWithRecords) {
    const DatagramSender kC{0x7f000001, 40003};
    SenderQueues queues;
    EXPECT_EQ(queues.push(kA, "a1"), 0);
    EXPECT_EQ(queues.push(kA, "a2"), 0);
    EXPECT_EQ(queues.push(kB, "b1"), 0);
    QStringList order;
    // One datagram a turn.
    const auto turn = [&] {
        SenderQueues::Queue& q = queues.current();
        if (queues.openNext(q))
            order << q.open.next();
        queues.advance();
    };
    turn();
    EXPECT_EQ(queues.push(kC, "c1"), 0);
    EXPECT_EQ(queues.senders(), 3);
    turn();
    EXPECT_EQ(queues.senders(), 2);  // B's records are done
    EXPECT_EQ(queues.push(kB, "b2"), 0);
    for (int guard = 0; queues.pending() && guard < 10; ++guard)
        turn();
    EXPECT_EQ(order, QStringList({"a1", "b1", "a2", "c1", "b2"}));
    EXPECT_FALSE(queues.pending());
    EXPECT_EQ(queues.senders(), 0);
    queues.push(kA, "a3");
    queues.clear();
    EXPECT_FALSE(queues.pending());
    EXPECT_EQ(queues.senders(), 0);
    EXPECT_EQ(queues.heldDatagrams(), 0);
}

// A timing program among other senders while the console keeps up (every
// read of the socket, one every 10 ms, is followed by a turn of the
// receiver's budget, far more than the senders send): none of its records is
// dropped and each runs, in its order, in the read that brought it or the
// next. Whether it sends each record from a new socket (a new source port
// each time), comes when 64 other addresses are sending already, pauses
// among them, or sends a finish's lane times in one burst.
TEST(NetworkDisplaySenders, NoSenderIsShutOutWhileTheConsoleKeepsUp) {
    struct Case {
        const char* name;
        int others;             // other addresses sending all along
        std::vector<int> rates; // their records a second, in turn
        int records;            // the timing program's
        int periodMs;           // between its records; 0: all in one read
        int firstMs;            // its first record
        bool newSocketEach;
        int pauseFrom, pauseMs; // no record in this time
    };
    const Case cases[] = {
        {"a new socket for each record, a burst of 200", 0, {}, 200, 0, 0, true, 0, 0},
        {"a new socket for each record, 100 a second", 0, {}, 300, 10, 0, true, 0, 0},
        {"a new socket for each record, 40 a second", 0, {}, 300, 25, 0, true, 0, 0},
        {"the running time as the 65th address among 70", 70, {10, 50, 200}, 200, 100, 645, false, 0, 0},
        {"the running time paused 3 s among 70", 70, {50, 200}, 130, 100, 0, false, 2000, 3000},
        {"a burst of 100 lane times among 70 at 50 a second", 70, {50}, 100, 0, 2000, false, 0, 0},
    };
    constexpr int ReadMs = 10;
    for (const Case& c : cases) {
        TwoSurnames console;
        NetworkDisplay reader(console);
        // When each of the timing program's records is sent.
        std::vector<int> sendMs;
        for (int n = 0, t = c.firstMs; n < c.records; ++n, t += c.periodMs) {
            if (t >= c.pauseFrom && t < c.pauseFrom + c.pauseMs)
                t = c.pauseFrom + c.pauseMs;
            sendMs.push_back(t);
        }
        const int endMs = sendMs.back() + 1000;
        QStringList expected;
        std::vector<int> sentInRead;
        int dropped = 0;
        int longestWait = 0;
        size_t next = 0;
        for (int read = 0; read * ReadMs <= endMs; ++read) {
            const int from = read * ReadMs, to = from + ReadMs;
            // Address k starts k * 10 ms in and sends at its rate.
            for (int k = 0; k < c.others; ++k) {
                const int period = 1000 / c.rates[size_t(k) % c.rates.size()];
                for (int t = k * 10; t < to; t += period)
                    if (t >= from)
                        dropped += reader.takeDatagram("Competitor\t7\tFirstName\tAnna",
                                                       {0x7f000002 + quint32(k), 50000});
            }
            for (; next < sendMs.size() && sendMs[next] < to; ++next) {
                const QString text = QStringLiteral("S%1").arg(next);
                const quint16 port = quint16(c.newSocketEach ? 20000 + next : 40000);
                dropped += reader.takeDatagram("Competitor\t6\tLastName\t" + text.toUtf8(), {0x7f000001, port});
                expected << "Label 2 Text " + text;
                sentInRead.push_back(read);
            }
            const qsizetype before = console.sent.size();
            TurnBudget budget = serverTurn();
            reader.evaluate(budget);
            for (qsizetype i = before; i < console.sent.size() && i < qsizetype(sentInRead.size()); ++i)
                longestWait = std::max(longestWait, read - sentInRead[size_t(i)]);
        }
        EXPECT_EQ(dropped, 0) << c.name;
        EXPECT_EQ(console.sent, expected) << c.name;
        EXPECT_LE(longestWait, 1) << c.name;
        EXPECT_FALSE(reader.pending()) << c.name;
    }
}

// A timing program that sends a record now and then among flooders that
// send far more than the console evaluates, each read of the socket
// bringing dozens of datagrams of every flooder: every record of the
// timing program that was read runs, in its order, within a round of turns
// (every sender's turn once); what is dropped is the flooders'. With 40
// flooders, also when the timing program begins while the flood holds its
// backlogs, with flooders on other ports of the timing program's own host,
// and with more flooders than the bounds in all hold full queues of.
TEST(NetworkDisplaySenders, ASteadySenderAmongFloodersLosesNothingItSent) {
    struct Case {
        int flooders;
        int firstRead; // the timing program's first record comes in this read
        bool sameHost; // the flooders send from other ports of its address
    };
    const Case cases[] = {{40, 0, false}, {40, 30, false}, {40, 0, true}, {128, 0, false}};
    const DatagramSender steady{0x7f000001, 40000};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.flooders) + " flooders from read " + std::to_string(c.firstRead) +
                                 (c.sameHost ? " on the same host" : "");
        const int roundReads = (c.flooders + 1) * NetworkDisplay::RecordsPerTurn / ConsoleRun::ServerSliceRecords + 1;
        TwoSurnames console;
        NetworkDisplay reader(console);
        QStringList expected;
        std::vector<int> sentIn;
        int floodDrops = 0;
        int longestWait = 0;
        // The flood goes on for a round after the timing program's last
        // record.
        for (int read = 0; read < 60 + roundReads; ++read) {
            // The socket's datagrams as one read takes them: every flooder's
            // in turn, the timing program's (every fourth read) first.
            if (read >= c.firstRead && read < 60 && read % 4 == 0) {
                const QString text = QStringLiteral("S%1").arg(read);
                reader.takeDatagram("Competitor\t6\tLastName\t" + text.toUtf8(), steady);
                expected << "Label 2 Text " + text;
                sentIn.push_back(read);
            }
            for (int k = 0; k < 32; ++k)
                for (int f = 0; f < c.flooders; ++f) {
                    const DatagramSender flooder = c.sameHost ? DatagramSender{steady.address, quint16(50000 + f)}
                                                              : DatagramSender{0x7f000002 + quint32(f), 50000};
                    floodDrops += reader.takeDatagram("Competitor\t7\tFirstName\tAnna", flooder);
                }
            const qsizetype before = console.sent.size();
            TurnBudget budget = serverTurn();
            reader.evaluate(budget);
            // Only the timing program's records send commands.
            for (qsizetype i = before; i < console.sent.size() && i < qsizetype(sentIn.size()); ++i)
                longestWait = std::max(longestWait, read - sentIn[size_t(i)]);
        }
        EXPECT_EQ(console.sent, expected) << name;
        EXPECT_LE(longestWait, roundReads) << name;
        EXPECT_GT(floodDrops, 0) << name;
    }
}

// Records sent back to back from the sockets of a pool used in turn (record
// k from port 40000 + k mod the pool's size), faster than the console
// evaluates them: they run in the order sent and the wall is left on the
// last, since a port's turn ends with its datagram while the other ports of
// the address wait. One socket's records run on across its datagrams.
TEST(NetworkDisplaySenders, RecordsFromAPoolOfSocketsUsedInTurnRunInTheOrderSent) {
    struct Case {
        const char* name;
        int pool;      // sockets
        int records;   // in all
        int perRead;   // datagrams a read of the socket brings
        int perDatagram;
    };
    const Case cases[] = {
        {"50 sockets, 1,000 records in one burst", 50, 1000, 1000, 1},
        {"50 sockets, 1,000 records, 300 a read", 50, 1000, 300, 1},
        {"5 sockets, datagrams of 3 records, 100 a read", 5, 600, 100, 3},
        {"one socket, 1,000 records, 300 a read", 1, 1000, 300, 1},
    };
    for (const Case& c : cases) {
        TwoSurnames console;
        NetworkDisplay reader(console);
        QStringList expected;
        int dropped = 0;
        int k = 0;
        for (int read = 0; read < 1000 && (k < c.records || reader.pending()); ++read) {
            for (int d = 0; d < c.perRead && k < c.records; ++d) {
                QByteArray datagram;
                const quint16 port = quint16(40000 + (k / c.perDatagram) % c.pool);
                for (int r = 0; r < c.perDatagram; ++r, ++k) {
                    datagram += "Competitor\t6\tLastName\tS" + QByteArray::number(k) + "\r\n";
                    expected << QStringLiteral("Label 2 Text S%1").arg(k);
                }
                dropped += reader.takeDatagram(datagram, {0x7f000006, port});
            }
            TurnBudget budget = serverTurn();
            reader.evaluate(budget);
        }
        EXPECT_EQ(dropped, 0) << c.name;
        EXPECT_EQ(console.sent, expected) << c.name;
        EXPECT_EQ(console.store[6].LastName, QStringLiteral("S%1").arg(c.records - 1)) << c.name;
    }
}

// Beyond the bounds in all, the address with the largest backlog gives way,
// and within it the port with the largest backlog: a spray of datagrams
// from a new port each, whose every port holds less than the timing
// program's or another flooder's port, loses its own oldest; the others
// lose nothing.
TEST(SenderQueues, BeyondTheBoundsTheLargestAddressGivesWayThenItsLargestPort) {
    const QByteArray large(64000, 'x');
    const DatagramSender steady{0x7f000005, 40000};
    const DatagramSender flooder{0x7f000007, 50000};
    const quint32 sprayer = 0x7f000006;
    for (const bool flooderToo : {false, true}) {
        SenderQueues queues;
        int dropped = 0;
        for (int i = 0; i < 3; ++i)
            dropped += queues.push(steady, large);
        if (flooderToo)
            for (int i = 0; i < 4; ++i)
                dropped += queues.push(flooder, large);
        const int sprayed = 300;
        for (int i = 0; i < sprayed; ++i)
            dropped += queues.push({sprayer, quint16(30000 + i)}, QByteArray::number(i).rightJustified(3, '0') + large);
        EXPECT_LE(queues.heldBytes(), SenderQueues::MaxHeldBytes);
        EXPECT_GT(dropped, 0);

        std::map<quint32, int> got;
        int firstSprayed = -1;
        for (int guard = 0; queues.pending() && guard < 100000; ++guard) {
            SenderQueues::Queue& q = queues.current();
            while (queues.openNext(q)) {
                const QString record = q.open.next();
                ++got[q.from.address];
                if (q.from.address == sprayer && firstSprayed < 0)
                    firstSprayed = record.section(u'x', 0, 0).toInt();
            }
            queues.advance();
        }
        EXPECT_EQ(got[steady.address], 3) << flooderToo;
        EXPECT_EQ(got[flooder.address], flooderToo ? 4 : 0) << flooderToo;
        EXPECT_EQ(got[sprayer], sprayed - dropped) << flooderToo;
        // The sprayer's oldest went first.
        EXPECT_EQ(firstSprayed, dropped) << flooderToo;
        EXPECT_EQ(queues.heldDatagrams(), 0);
    }
}

// A timing program sending its running time every tenth read from one
// socket while a flood of any kind comes from other addresses, more than
// the console evaluates: a spray of datagrams each from a new port, a
// burst of 150,000 datagrams from 200 addresses and 250 ports each, a
// spray beside 40 one-socket flooders; and a one-socket flood from another
// port of its own host. None of its records is lost, each runs in its order
// within a round of the addresses' turns, and the flood loses its own.
TEST(NetworkDisplaySenders, ATimingProgramLosesNothingToAFloodOfAnyKind) {
    using Push = std::function<int(const DatagramSender&)>;
    struct Case {
        const char* name;
        int addresses;  // flooding at once, for the bound of a round
        std::function<int(int read, const Push& push)> flood;
    };
    constexpr quint32 Timing = 0x7f000005;
    const auto spray = [](int read, const Push& push, int count) {
        int dropped = 0;
        for (int i = 0; i < count; ++i)
            dropped += push({0x7f000006, quint16(1024 + (read * count + i) % 64000)});
        return dropped;
    };
    const Case cases[] = {
        {"a spray from another address", 1, [&](int read, const Push& push) { return spray(read, push, 1000); }},
        {"a burst from 200 addresses of 250 ports", 200,
         [](int read, const Push& push) {
             // 3,000 datagrams a read from read 20 to 69: every address's
             // ports in turn, three rounds.
             int dropped = 0;
             if (read < 20 || read >= 70)
                 return 0;
             for (int i = (read - 20) * 3000, end = i + 3000; i < end; ++i) {
                 const int port = i / 200 % 250, address = i % 200;
                 dropped += push({0x7f010000 + quint32(address), quint16(30000 + port)});
             }
             return dropped;
         }},
        {"a spray beside 40 one-socket flooders", 41,
         [&](int read, const Push& push) {
             int dropped = spray(read, push, 500);
             for (int k = 0; k < 25; ++k)
                 for (int f = 0; f < 40; ++f)
                     dropped += push({0x7f000100 + quint32(f), 50000});
             return dropped;
         }},
        {"a one-socket flood from the timing program's own host", 1,
         [](int, const Push& push) {
             int dropped = 0;
             for (int i = 0; i < 1000; ++i)
                 dropped += push({Timing, 50000});
             return dropped;
         }},
    };
    for (const Case& c : cases) {
        TwoSurnames console;
        NetworkDisplay reader(console);
        const Push push = [&](const DatagramSender& from) {
            return reader.takeDatagram("Competitor\t7\tFirstName\tAnna", from);
        };
        const int roundReads = (c.addresses + 1) * NetworkDisplay::RecordsPerTurn / ConsoleRun::ServerSliceRecords + 2;
        QStringList expected;
        std::vector<int> sentIn;
        int floodDrops = 0, timingDrops = 0, longestWait = 0;
        for (int read = 0; read < 200; ++read) {
            if (read % 10 == 5) {
                const QString text = QStringLiteral("S%1").arg(read);
                timingDrops += reader.takeDatagram("Competitor\t6\tLastName\t" + text.toUtf8(), {Timing, 40000});
                expected << "Label 2 Text " + text;
                sentIn.push_back(read);
            }
            floodDrops += c.flood(read, push);
            const qsizetype before = console.sent.size();
            TurnBudget budget = serverTurn();
            reader.evaluate(budget);
            // Only the timing program's records send commands.
            for (qsizetype i = before; i < console.sent.size() && i < qsizetype(sentIn.size()); ++i)
                longestWait = std::max(longestWait, read - sentIn[size_t(i)]);
        }
        EXPECT_EQ(timingDrops, 0) << c.name;
        EXPECT_EQ(console.sent, expected) << c.name;
        EXPECT_LE(longestWait, roundReads) << c.name;
        EXPECT_GT(floodDrops, 0) << c.name;
    }
}

// Random sequences of datagrams of many senders, turns and clears: nothing
// beyond the bounds, each sender's records in order, every datagram served,
// dropped or cleared exactly once, nothing left at the end.
TEST(SenderQueues, HoldTheirBoundsAndCountEveryDatagramInAnyOrderOfEvents) {
    qsizetype mostBytes = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        std::vector<uint8_t> bytes(3000 + 500 * seed);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        const sender_queues_model::Result result = sender_queues_model::run(bytes.data(), bytes.size());
        EXPECT_EQ(result.failed, "") << "seed " << seed;
        mostBytes = std::max(mostBytes, result.mostBytes);
    }
    // The bound in all was met: senders gave way to others.
    EXPECT_GT(mostBytes, SenderQueues::MaxHeldBytes - 64000);
}
