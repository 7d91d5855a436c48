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

#include <chrono>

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

// Senders with records waiting are tracked up to MaxSenders: one more loses
// its datagram; a sender whose records are done is forgotten, which makes
// room again.
TEST(SenderQueues, TracksABoundedNumberOfSenders) {
    SenderQueues queues;
    for (int i = 0; i < SenderQueues::MaxSenders; ++i)
        ASSERT_EQ(queues.push({0x7f000001, quint16(30000 + i)}, "r"), 0);
    const DatagramSender late{0x7f000002, 30000};
    EXPECT_EQ(queues.push(late, "r"), 1);
    EXPECT_EQ(queues.senders(), SenderQueues::MaxSenders);
    // The first sender's record is taken and done: its turn ends.
    SenderQueues::Queue& first = queues.current();
    ASSERT_TRUE(SenderQueues::openNext(first));
    first.open.next();
    queues.advance();
    EXPECT_EQ(queues.senders(), SenderQueues::MaxSenders - 1);
    EXPECT_EQ(queues.push(late, "r"), 0);
    queues.clear();
    EXPECT_FALSE(queues.pending());
}
