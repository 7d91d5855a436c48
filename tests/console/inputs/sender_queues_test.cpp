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

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
        while (SenderQueues::openNext(q))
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

// Two senders of several datagrams each: every sender's records run in
// their order, across its datagrams, and the senders take turns of
// RecordsPerTurn records.
TEST(NetworkDisplaySenders, EachSendersRecordsKeepTheirOrderAndTheSendersTakeTurns) {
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
    EXPECT_EQ(a.waiting.front(), "10");
    EXPECT_EQ(a.waiting.back(), QByteArray::number(SenderQueues::MaxDatagrams + 9));

    SenderQueues large;
    const QByteArray filler(60000, 'x');
    dropped = 0;
    for (int i = 0; i < 6; ++i)
        dropped += large.push(kA, QByteArray::number(i) + filler);
    const qsizetype kept = SenderQueues::MaxBytes / (filler.size() + 1);
    EXPECT_EQ(dropped, 6 - kept);
    SenderQueues::Queue& q = large.current();
    ASSERT_EQ(q.waiting.size(), size_t(kept));
    EXPECT_TRUE(q.waiting.front().startsWith(QByteArray::number(6 - kept)));
    EXPECT_LE(q.waitingBytes, SenderQueues::MaxBytes);
    // The datagram being evaluated no longer counts: room for one more.
    ASSERT_TRUE(SenderQueues::openNext(q));
    EXPECT_EQ(large.push(kA, "6" + filler), 0);
}

// Every place held: a new sender takes the place of a sender silent for
// longer than KeepPlace with nothing waiting, else that of the sender with
// the largest flood's backlog (whose datagrams are dropped), else its
// datagram is dropped. A sender finds its own place again, whenever it
// sends.
TEST(SenderQueues, ANewSenderTakesASilentPlaceOrAFloodsElseItsDatagramIsDropped) {
    using Clock = SenderQueues::Clock;
    using std::chrono::milliseconds;
    const auto sender = [](int i) { return DatagramSender{0x7f000002 + quint32(i), 30000}; };
    const DatagramSender newcomer{0x7f000001, 40000};
    const QByteArray filler(60000, 'x');
    struct Case {
        const char* name;
        // Datagrams left waiting at places 3 and 7 (small ones) and 2 (of
        // 60,000 bytes); the other places' records are done.
        int at3, at7, large2;
        // Place 1 and the others last heard so long after the start.
        milliseconds heard1, heardOthers;
        // The new sender's datagram so long after the start.
        milliseconds when;
        int dropped;  // what the new sender's push drops
        int place;    // the place it gets, -1: none
    };
    const milliseconds keep = SenderQueues::KeepPlace;
    const int flood = int(SenderQueues::FloodDatagrams);
    const Case cases[] = {
        {"every sender heard lately", 0, 0, 0, milliseconds(0), milliseconds(0), keep / 2, 1, -1},
        {"one silent", 0, 0, 0, milliseconds(0), keep, keep + milliseconds(1), 0, 1},
        {"silent, but not for long enough", 0, 0, 0, milliseconds(0), keep, keep, 1, -1},
        {"backlogs within a timing program's", flood, 10, 1, milliseconds(0), milliseconds(0), keep / 2, 1, -1},
        {"the largest flood's backlog", flood + 1, flood + 10, 0, milliseconds(0), milliseconds(0), keep / 2,
         flood + 10, 7},
        {"a flood's backlog in bytes", 0, flood, 3, milliseconds(0), milliseconds(0), keep / 2, 3, 2},
        {"a silent place before a flood's", flood + 1, 0, 0, milliseconds(0), keep, keep + milliseconds(1), 0, 1},
    };
    for (const Case& c : cases) {
        const Clock::time_point t0 = Clock::now();
        SenderQueues queues;
        for (int i = 0; i < SenderQueues::MaxSenders; ++i)
            ASSERT_EQ(queues.push(sender(i), "r", t0), 0);
        ASSERT_EQ(queues.senders(), SenderQueues::MaxSenders);
        // Every record taken: the places stay.
        takeAll(queues);
        ASSERT_FALSE(queues.pending());
        for (int i = 0; i < SenderQueues::MaxSenders; ++i) {
            if (i != 1) {
                ASSERT_EQ(queues.push(sender(i), "r", t0 + c.heardOthers), 0);
            }
        }
        ASSERT_EQ(queues.push(sender(1), "r", t0 + c.heard1), 0);
        takeAll(queues);
        for (int k = 0; k < c.at3; ++k)
            queues.push(sender(3), "r", t0 + c.heardOthers);
        for (int k = 0; k < c.at7; ++k)
            queues.push(sender(7), "r", t0 + c.heardOthers);
        for (int k = 0; k < c.large2; ++k)
            queues.push(sender(2), filler, t0 + c.heardOthers);

        EXPECT_EQ(queues.push(newcomer, "n", t0 + c.when), c.dropped) << c.name;
        EXPECT_EQ(queues.senders(), SenderQueues::MaxSenders) << c.name;
        // Which sender lost its place: its next datagram finds none, or
        // takes another's.
        for (int i = 0; i < SenderQueues::MaxSenders; ++i) {
            if (i == c.place)
                continue;
            // The senders that kept their places find them again, also
            // long after.
            EXPECT_EQ(queues.push(sender(i), "r", t0 + c.when + 10 * keep), 0) << c.name << " " << i;
        }
        if (c.place >= 0) {
            EXPECT_EQ(queues.push(newcomer, "n", t0 + c.when + 10 * keep), 0) << c.name;
            EXPECT_GE(queues.push(sender(c.place), "r", t0 + c.when + 10 * keep), 1) << c.name;
        }
    }
}

// A sender whose records are done keeps its place while it sends; its next
// datagram is its sender's turn when nothing else waits, and otherwise comes
// within the round.
TEST(SenderQueues, ASenderKeepsItsPlaceAndItsTurnWhenItsRecordsAreDone) {
    SenderQueues queues;
    EXPECT_EQ(queues.push(kA, "a1"), 0);
    EXPECT_EQ(queues.push(kB, "b1"), 0);
    SenderQueues::Queue* a = &queues.current();
    ASSERT_EQ(a->from, kA);
    ASSERT_TRUE(SenderQueues::openNext(*a));
    EXPECT_EQ(a->open.next(), "a1");
    queues.advance();
    ASSERT_EQ(queues.current().from, kB);
    EXPECT_EQ(queues.senders(), 2);
    ASSERT_TRUE(SenderQueues::openNext(queues.current()));
    EXPECT_EQ(queues.current().open.next(), "b1");
    queues.advance();
    EXPECT_FALSE(queues.pending());
    EXPECT_EQ(queues.senders(), 2);
    EXPECT_EQ(queues.push(kA, "a2"), 0);
    ASSERT_TRUE(queues.pending());
    EXPECT_EQ(&queues.current(), a);
    queues.clear();
    EXPECT_FALSE(queues.pending());
    EXPECT_EQ(queues.senders(), 0);
}

// A timing program that sends a record now and then among flooders that
// send far more than the console evaluates, each read of the socket
// bringing dozens of datagrams of every flooder: every record of the
// timing program that was read runs, in its order, within a round of turns
// (every place's turn once); what is dropped is the flooders'. With 40
// flooders, also when the timing program begins while the flood holds its
// backlogs, and with more flooders than there are places.
TEST(NetworkDisplaySenders, ASteadySenderAmongFloodersLosesNothingItSent) {
    struct Case {
        int flooders;
        int firstRead; // the timing program's first record comes in this read
    };
    const Case cases[] = {{40, 0}, {40, 30}, {2 * SenderQueues::MaxSenders, 0}};
    const int roundReads = SenderQueues::MaxSenders * NetworkDisplay::RecordsPerTurn / ConsoleRun::ServerSliceRecords + 1;
    const DatagramSender steady{0x7f000001, 40000};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.flooders) + " flooders from read " + std::to_string(c.firstRead);
        TwoSurnames console;
        NetworkDisplay reader(console);
        QStringList expected;
        std::vector<int> sentIn;
        int floodDrops = 0;
        int longestWait = 0;
        for (int read = 0; read < 60; ++read) {
            // The socket's datagrams as one read takes them: every flooder's
            // in turn, the timing program's (every fourth read) first.
            if (read >= c.firstRead && read % 4 == 0) {
                const QString text = QStringLiteral("S%1").arg(read);
                reader.takeDatagram("Competitor\t6\tLastName\t" + text.toUtf8(), steady);
                expected << "Label 2 Text " + text;
                sentIn.push_back(read);
            }
            for (int k = 0; k < 32; ++k)
                for (int f = 0; f < c.flooders; ++f)
                    floodDrops += reader.takeDatagram("Competitor\t7\tFirstName\tAnna",
                                                      {0x7f000002 + quint32(f), 50000});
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
