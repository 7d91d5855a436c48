// The network-display reader without a socket: datagrams as bytes into
// NetworkDisplay, what it sends, activates, sets on the delay timers and
// writes to DLLMemo recorded by a fake console.
#include "common/qestring.h"
#include "console/inputs/network_display.h"
#include "tests/console/core/qstring_print.h"
#include "tests/console/inputs/network_display_fakes.h"
#include "tests/support/locale_scope.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

// Wraps a C string as the bytes of one datagram, so row tables of const char* can feed
// DisplayDataUDPRead.
QByteArray bytes(const char* text) {
    return QByteArray(text);
}

} // namespace

// --- Fields ------------------------------------------------------------------

TEST(GetRecordField, MissingFieldsRepeatTheLastCrIsRemovedLfStays) {
    struct Row {
        QString record;
        int n;
        QString field;
    };
    // The rows show the rules. A field number past the last field repeats the last field (5 or 10
    // on a four-field record give 123400), and an empty last field repeats as empty. Every CR is
    // removed wherever it sits, so "b\r\r\rc" gives "bc", but an LF stays. A NUL is an ordinary
    // character, and a field number of 0 or below gives the first field.
    const Row rows[] = {
        {"Time\t1\tRunningTime\t123400", 1, "Time"},
        {"Time\t1\tRunningTime\t123400", 2, "1"},
        {"Time\t1\tRunningTime\t123400", 4, "123400"},
        {"Time\t1\tRunningTime\t123400", 5, "123400"},
        {"Time\t1\tRunningTime\t123400", 10, "123400"},
        {"Layout\tInit", 10, "Init"},
        {"Layout", 2, "Layout"},
        {"", 1, ""},
        {"", 7, ""},
        {"a\t\tc", 2, ""},
        {"a\tb\t", 3, ""},
        {"a\tb\t", 9, ""},
        {"\t\t\t", 1, ""},
        {"a\tb\r", 2, "b"},
        {"a\r\tb", 1, "a"},
        {"a\tb\r\r\rc", 2, "bc"},
        {"a\tb\n", 2, "b\n"},
        {"a\tb\n", 3, "b\n"},
        {"a\tb\r\n", 2, "b\n"},
        {QString::fromLatin1("a\0b\tc", 5), 1, QString::fromLatin1("a\0b", 3)},
        {"x\ty", 0, "x"},
        {"x\ty", -5, "x"},
    };
    for (const Row& row : rows) {
        // Each failure message names the record and field number, because a table row cannot be
        // told apart from the others in the output.
        EXPECT_EQ(GetRecordField(row.record, row.n), row.field) << row.record.toStdString() << " field " << row.n;
        // The reader's own split of fields 1 to 10 gives the same.
        const NetworkDisplay::Fields fields = NetworkDisplay::SplitRecord(row.record);
        // Only indexes 1 to 10 of Fields are compared, each against GetRecordField with the same
        // number.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(fields[size_t(n)], GetRecordField(row.record, n)) << row.record.toStdString() << " field " << n;
    }
}

TEST(GetRecordField, TheReadersSplitAgreesOnRecordsOfTabsCrsAndLfs) {
    // Tab, CR and LF are the characters that split fields or get dropped, and 'a' and '1' are
    // ordinary content between them.
    const QChar pieces[] = {u'\t', u'\r', u'\n', u'a', u'1'};
    // Every record of up to 7 of these characters.
    QStringList records = {""};
    // Each pass extends only the records of the previous length by one character. That gives 1 + 5
    // + 25 + 125 + 625 + 3125 + 15625 + 78125 = 97656 records.
    for (int length = 1; length <= 7; ++length) {
        QStringList longer;
        for (const QString& r : records)
            if (r.size() == length - 1)
                for (const QChar c : pieces)
                    longer << r + c;
        records += longer;
    }
    // The count of 97656 can only be reached if every length up to 7 was generated.
    ASSERT_GT(records.size(), 90000);
    // Each bool mismatch adds 0 or 1, so this counts the differing fields over all records and
    // field numbers.
    int differences = 0;
    for (const QString& r : records) {
        const NetworkDisplay::Fields fields = NetworkDisplay::SplitRecord(r);
        for (int n = 1; n <= 10; ++n)
            differences += fields[size_t(n)] != GetRecordField(r, n);
    }
    EXPECT_EQ(differences, 0);
}

TEST(GetRecordField, AFieldOfOneMegabyteComesWhole) {
    const QString big(1 << 20, u'7');
    // The 2^20-character field must come back whole as a middle field. It must also come back
    // whole as the last field repeated for a number past the end, 9 on a three-field record.
    EXPECT_EQ(GetRecordField("Settings\tDelayTimeLaneTime\t" + big + "\tx", 3), big);
    EXPECT_EQ(GetRecordField("Settings\tDelayTimeLaneTime\t" + big, 9), big);
}

// --- Settings ----------------------------------------------------------------

TEST(NetworkDisplaySettings, ValuesInTenThousandthsSetTheKindsIntervalsInMilliseconds) {
    using K = TimerKind;
    struct Row {
        const char* record;
        std::vector<std::pair<K, int>> calls;
    };
    // A value is divided by 10 and truncated: 50000 gives 5000 ms, 3009 gives 300 and 9 gives 0.
    // 2147483647, the largest qint32, gives 214748364, while 2147483648 changes nothing. A leading
    // '+' is accepted. Spaces, a trailing LF, hex, decimals and type or item names in other cases
    // are refused. A trailing CR passes because CR is dropped from fields. DelayTimeLaneTime also
    // sets DelayTimeLaneTimeImage to the same value.
    const Row rows[] = {
        {"Settings\tDelayTimeLaneTime\t50000", {{K::DelayTimeLaneTime, 5000}, {K::DelayTimeLaneTimeImage, 5000}}},
        {"Settings\tDelayTimeLaneTime\t9", {{K::DelayTimeLaneTime, 0}, {K::DelayTimeLaneTimeImage, 0}}},
        {"Settings\tDelayTimeLaneTime\t0", {{K::DelayTimeLaneTime, 0}, {K::DelayTimeLaneTimeImage, 0}}},
        {"Settings\tDelayTimeLaneTime\t+3000", {{K::DelayTimeLaneTime, 300}, {K::DelayTimeLaneTimeImage, 300}}},
        {"Settings\tDelayTimeLaneTime\t2147483647",
         {{K::DelayTimeLaneTime, 214748364}, {K::DelayTimeLaneTimeImage, 214748364}}},
        {"Settings\tDelayTimeFinishTime\t3000", {{K::DelayTimeFinishTime, 300}}},
        {"Settings\tDelayTimeTotalTime\t3000", {{K::DelayTimeTotalTime, 300}}},
        {"Settings\tDelayTimeReactionTime\t3000", {{K::DelayTimeReactionTime, 300}}},
        {"Settings\tDelayTimeIntermediateTime\t3009", {{K::DelayTimeIntermediateTime, 300}}},
        {"Settings\tDelayTimeReactionTime\t3000\tmore\tfields", {{K::DelayTimeReactionTime, 300}}},
        {"Settings\tDelayTimeReactionTime\t3000\r", {{K::DelayTimeReactionTime, 300}}},
        // Nothing changes:
        {"Settings\tDelayTimeLaneTime\t-1", {}},
        {"Settings\tDelayTimeLaneTime\t-0", {{K::DelayTimeLaneTime, 0}, {K::DelayTimeLaneTimeImage, 0}}},
        {"Settings\tDelayTimeLaneTime\tabc", {}},
        {"Settings\tDelayTimeLaneTime\t", {}},
        {"Settings\tDelayTimeLaneTime", {}},
        {"Settings\tDelayTimeLaneTime\t2147483648", {}},
        {"Settings\tDelayTimeLaneTime\t99999999999999999999", {}},
        {"Settings\tDelayTimeLaneTime\t 3000", {}},
        {"Settings\tDelayTimeLaneTime\t3000 ", {}},
        {"Settings\tDelayTimeLaneTime\t3000\n", {}},
        {"Settings\tDelayTimeLaneTime\t0x10", {}},
        {"Settings\tDelayTimeLaneTime\t3.5", {}},
        {"Settings\tdelaytimelanetime\t3000", {}},
        {"settings\tDelayTimeLaneTime\t3000", {}},
        {"Settings\tFoo\t3000", {}},
        {"Settings", {}},
        {"", {}},
    };
    // Each row gets a fresh console and reader, so calls from one row cannot leak into the next.
    for (const Row& row : rows) {
        FakeConsole console;
        NetworkDisplay reader(console);
        reader.DisplayDataUDPRead(bytes(row.record));
        EXPECT_EQ(console.timers.calls, row.calls) << row.record;
        EXPECT_TRUE(console.sent.isEmpty()) << row.record;
        // A Settings record only sets intervals; it neither sends commands nor starts or stops
        // timers.
        EXPECT_TRUE(console.timers.starts.empty() && console.timers.stops == 0) << row.record;
    }
}

TEST(NetworkDisplaySettings, WithoutTimersNothingHappens) {
    // Only delayTimers differs from the usual fake: it returns null.
    struct NoTimers : FakeConsole {
        ResultDelayTimers* delayTimers() override { return nullptr; }
    } console;
    NetworkDisplay reader(console);
    reader.DisplayDataUDPRead("Settings\tDelayTimeLaneTime\t3000");
    // The Settings record must not end in an exception line in DLLMemo when there are no timers to
    // set.
    EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty());
}

// --- Layout ------------------------------------------------------------------

TEST(NetworkDisplayLayout, SwitchesToTheFirstEntryOfTheEventUnlessItIsCurrent) {
    // currentEvent and currentDesign are the project state before the records; activated, event
    // and design are what must hold afterwards.
    struct Row {
        int currentEvent;
        int currentDesign;
        QStringList records;
        std::vector<int> activated;
        int event;
        int design;
    };
    // With the table below, RankOriented picks the first entry with StartEvent 20 (index 4, not
    // 200), LaneOriented picks the entry with StartEvent 3 (index 2), and Init picks index 0 with
    // event 0. When CurrentEvent is already 20, RankOriented activates nothing and design 9 stays.
    // Init activates even when repeated. Startlist, lowercase names, a trailing space or LF and
    // unknown names change nothing, and a trailing CR is dropped, so the name still matches.
    const Row rows[] = {
        {0, 0, {"Layout\tRankOriented"}, {4}, 20, 4},
        {0, 0, {"Layout\tRankOriented", "Layout\tRankOriented"}, {4}, 20, 4},
        {0, 0, {"Layout\tLaneOriented"}, {2}, 3, 2},
        {0, 0, {"Layout\tStartlist"}, {}, 0, 0},
        {20, 9, {"Layout\tRankOriented"}, {}, 20, 9},
        {20, 9, {"Layout\tInit"}, {0}, 0, 0},
        {0, 0, {"Layout\tInit", "Layout\tInit"}, {0, 0}, 0, 0},
        {0, 0, {"Layout\tRankOriented", "Layout\tInit", "Layout\tRankOriented"}, {4, 0, 4}, 20, 4},
        {0, 0, {"Layout\tLaneOriented", "Layout\tRankOriented", "Layout\tLaneOriented"}, {2, 4, 2}, 3, 2},
        {3, 1, {"Layout"}, {}, 3, 1},
        {3, 1, {"Layout\trankoriented"}, {}, 3, 1},
        {3, 1, {"Layout\tRankOriented "}, {}, 3, 1},
        {3, 1, {"Layout\tRankOriented\n"}, {}, 3, 1},
        {3, 1, {"Layout\tRankOriented\r"}, {4}, 20, 4},
        {3, 1, {"Layout\tFoo"}, {}, 3, 1},
    };
    for (const Row& row : rows) {
        FakeConsole console;
        // Entries 4 and 200 share StartEvent 20, so the rows show that the lower index is chosen.
        console.state.DesignTable[0] = {"nd.txt", 0};
        console.state.DesignTable[2].FileName = "lane.txt";
        console.state.DesignTable[2].StartEvent = 3;
        console.state.DesignTable[4].FileName = "rank.txt";
        console.state.DesignTable[4].StartEvent = 20;
        console.state.DesignTable[200].FileName = "rank2.txt";
        console.state.DesignTable[200].StartEvent = 20;
        console.state.CurrentEvent = row.currentEvent;
        console.state.CurrentDesign = row.currentDesign;
        NetworkDisplay reader(console);
        for (const QString& record : row.records)
            reader.DisplayDataUDPRead(record.toUtf8());
        const std::string name = row.records.join(" | ").toStdString();
        EXPECT_EQ(console.activated, row.activated) << name;
        EXPECT_EQ(console.state.CurrentEvent, row.event) << name;
        EXPECT_EQ(console.state.CurrentDesign, row.design) << name;
        // Neither a switch nor a record that matches nothing may write an exception line.
        EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty()) << name;
    }
}

// --- Datagrams -----------------------------------------------------------------

TEST(NetworkDisplayDatagram, SplitsAtLineBreaksOnlyWithCrLfAndEchoesAsTheRulesSay) {
    // echo is what DLLMemo must receive with debug on; lanetimeIntervals lists only the
    // DelayTimeLaneTime values that were set.
    struct Row {
        QByteArray datagram;
        QStringList echo;
        std::vector<int> lanetimeIntervals; // in evaluation order
    };
    // Besides the rules in the comments below, note that "xTime\t1\tReady\t0x" is not echoed
    // either, while Time records of other competitors are. Bytes that are not UTF-8 turn into
    // U+FFFD in the echo, and a truncated sequence before CR LF does the same. A NUL or U+FFFD
    // inside the value keeps it from being a number, so no interval is set. An empty datagram
    // still echoes one empty line.
    const Row rows[] = {
        // One record without a line break: the running time and the ready
        // signal of competitor 1 are not echoed.
        {"Time\t1\tRunningTime\t123400", {}, {}},
        {"Time\t1\tReady\t0", {}, {}},
        {"xTime\t1\tReady\t0x", {}, {}},
        {"Time\t2\tReady\t0", {"Time\t2\tReady\t0"}, {}},
        {"Heat\tHeatName\tFinal A", {"Heat\tHeatName\tFinal A"}, {}},
        // With CR LF every record is echoed.
        {"Time\t1\tRunningTime\t123400\r\n", {"Time\t1\tRunningTime\t123400"}, {}},
        {"Time\t1\tReady\t0\r\n", {"Time\t1\tReady\t0"}, {}},
        {"Settings\tDelayTimeLaneTime\t100\r\nSettings\tDelayTimeLaneTime\t200\r\n"
         "Settings\tDelayTimeLaneTime\t300\r\n",
         {"Settings\tDelayTimeLaneTime\t100", "Settings\tDelayTimeLaneTime\t200",
          "Settings\tDelayTimeLaneTime\t300"},
         {10, 20, 30}},
        // With a CR LF somewhere, a lone CR and a lone LF end lines too.
        {"Settings\tDelayTimeLaneTime\t100\rSettings\tDelayTimeLaneTime\t200\n"
         "Settings\tDelayTimeLaneTime\t300\r\nHeat\tLaps\t2",
         {"Settings\tDelayTimeLaneTime\t100", "Settings\tDelayTimeLaneTime\t200",
          "Settings\tDelayTimeLaneTime\t300", "Heat\tLaps\t2"},
         {10, 20, 30}},
        // Empty lines inside are records of their own (that change nothing).
        {"\r\n\r\nSettings\tDelayTimeLaneTime\t100\r\n", {"", "", "Settings\tDelayTimeLaneTime\t100"}, {10}},
        // Without CR LF a lone CR or LF is part of the single record: the CR
        // is dropped from the fields, the LF makes the value no number.
        {"Settings\tDelayTimeLaneTime\t3000\r", {"Settings\tDelayTimeLaneTime\t3000\r"}, {300}},
        {"Settings\tDelayTimeLaneTime\t3000\n", {"Settings\tDelayTimeLaneTime\t3000\n"}, {}},
        {"Settings\tDelayTimeLaneTime\t3000\n\r", {"Settings\tDelayTimeLaneTime\t3000\n\r"}, {}},
        {"Settings\tDelayTimeLaneTime\t100\rSettings\tDelayTimeLaneTime\t200",
         {"Settings\tDelayTimeLaneTime\t100\rSettings\tDelayTimeLaneTime\t200"},
         {}},
        // NUL and bytes that are no UTF-8.
        {QByteArray("Settings\tDelayTimeLaneTime\t30\0", 31), {QString::fromLatin1("Settings\tDelayTimeLaneTime\t30\0", 31)}, {}},
        {"Settings\tDelayTimeLaneTime\t\xff" "30", {QString::fromUtf8("Settings\tDelayTimeLaneTime\t\xef\xbf\xbd" "30")}, {}},
        {"Heat\tHeatName\t\xc3\r\n", {QString::fromUtf8("Heat\tHeatName\t\xef\xbf\xbd")}, {}},
        {"", {""}, {}},
    };
    for (const Row& row : rows) {
        FakeConsole console;
        NetworkDisplay reader(console);
        reader.DisplayDataUDPRead(row.datagram);
        const std::string name = row.datagram.toStdString();
        EXPECT_EQ(console.dllMemo, row.echo) << name;
        std::vector<int> intervals;
        // Only the lane-time calls are collected, because each of them is paired with a call for
        // the image kind.
        for (const auto& [kind, ms] : console.timers.calls)
            if (kind == TimerKind::DelayTimeLaneTime)
                intervals.push_back(ms);
        EXPECT_EQ(intervals, row.lanetimeIntervals) << name;

        // The hidden Debug tab gets no echo; the records run all the same.
        FakeConsole hidden;
        hidden.debug = false;
        NetworkDisplay quiet(hidden);
        quiet.DisplayDataUDPRead(row.datagram);
        EXPECT_TRUE(hidden.dllMemo.isEmpty()) << name;
        // Turning debug off changes only the echo: the timer calls must be identical.
        EXPECT_EQ(hidden.timers.calls, console.timers.calls) << name;
    }
}

TEST(NetworkDisplayDatagram, AnErrorEndsTheDatagramWithOneLineAndTheNextDatagramRuns) {
    // The exception line is written with debug on and off alike; only the echo of the records that
    // ran depends on debug.
    for (const bool debug : {true, false}) {
        FakeConsole console;
        console.debug = debug;
        NetworkDisplay reader(console);
        // Set after the reader is built, so the first activation, from Layout Init, throws.
        console.failActivation = true;
        reader.DisplayDataUDPRead("Settings\tDelayTimeLaneTime\t100\r\nLayout\tInit\r\n"
                                  "Settings\tDelayTimeLaneTime\t200\r\n");
        // The record before the failing one ran and was echoed; the failing
        // one is not echoed, the one behind it does not run.
        QStringList expected;
        if (debug)
            expected << "Settings\tDelayTimeLaneTime\t100";
        // The line is a fixed prefix followed by the message of the runtime_error thrown by the
        // host.
        expected << "Exception occured: Design file missing";
        EXPECT_EQ(console.dllMemo, expected) << debug;
        // 100 ten-thousandths gives 10 ms. The record with 200 never ran, so the value is not 20.
        EXPECT_EQ(console.timers.intervals[TimerKind::DelayTimeLaneTime], 10) << debug;

        // The same as a single record.
        console.dllMemo.clear();
        // A single record without CR LF fails the same way, and only the exception line appears,
        // even with debug on.
        reader.DisplayDataUDPRead("Layout\tInit");
        EXPECT_EQ(console.dllMemo, QStringList{"Exception occured: Design file missing"}) << debug;

        console.failActivation = false;
        console.dllMemo.clear();
        // After the failures the reader still runs the next datagram: 300 gives 30 ms.
        reader.DisplayDataUDPRead("Settings\tDelayTimeLaneTime\t300");
        EXPECT_EQ(console.timers.intervals[TimerKind::DelayTimeLaneTime], 30) << debug;
        EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty()) << debug;
    }
}

TEST(NetworkDisplayDatagram, A64KiBDatagramOfManyRecordsRunsEveryRecordInOrder) {
    FakeConsole console;
    console.debug = false;
    NetworkDisplay reader(console);
    QByteArray datagram;
    int n = 0;
    while (true) {
        // Record k carries k*10 ten-thousandths, which is k ms. DelayTimeTotalTime sets only
        // itself, so there is exactly one call per record.
        const QByteArray record = "Settings\tDelayTimeTotalTime\t" + QByteArray::number(++n * 10) + "\r\n";
        // Records are added while the datagram stays within 65535 bytes. The record that did not
        // fit has already advanced n, hence the decrement.
        if (datagram.size() + record.size() > 65535)
            break;
        datagram += record;
    }
    --n;
    reader.DisplayDataUDPRead(datagram);
    ASSERT_EQ(int(console.timers.calls.size()), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(console.timers.calls[size_t(i)].second, i + 1) << i;
}

// A datagram evaluated in steps of a budget (as the receiver does, one
// step per turn of the event loop) gives exactly what it gives in one go:
// the same commands, echo, timers and activations in the same order, and an
// error still ends it.
TEST(NetworkDisplayDatagram, InStepsOfABudgetGivesTheSameAsInOneGo) {
    // The limits for one turn: how many records and how many bytes one evaluate call may spend.
    // The one-hour time limit never binds here.
    struct Budget {
        int records;
        qint64 bytes;
    };
    // One record a turn, three a turn, and two byte limits, 1 and 40, that allow many records but
    // are smaller than most records here.
    const Budget budgets[] = {{1, 1 << 30}, {3, 1 << 30}, {1000, 1}, {1000, 40}};
    const QByteArray datagrams[] = {
        "Competitor\t5\tLastName\tMuster\r\nCompetitor\t5\tFirstName\tAnna\r\nCompetitor\t6\tLastName\tKeller\r\n"
        "Heat\tLaps\t4\r\nHeat\tHeatNumber\t3\r\nCompetitor\t5\tLastName\tBrenner\r\n",
        "Settings\tDelayTimeLaneTime\t100\rSettings\tDelayTimeLaneTime\t200\nSettings\tDelayTimeLaneTime\t300\r\n"
        "\r\n\r\nLayout\tStartlist\r\nLayout\tInit\r\nTime\t1\tRunningTime\t123400\r\n",
        // The activation fails: the records behind it never run.
        "Settings\tDelayTimeLaneTime\t100\r\nLayout\tInit\r\nSettings\tDelayTimeLaneTime\t200\r\n"
        "Competitor\t5\tLastName\tNever\r\n",
        "Time\t1\tRunningTime\t123400",
        "Heat\tHeatName\tFinal A",
        "",
    };
    // Binds labels so that the records in the datagrams send commands to compare: competitor 5's
    // surname, the heat number and the running time.
    const auto design = [](FakeConsole& c) {
        c.tables.MaxLabelIndex = 3;
        c.tables.DesignLabelTable[1] = {0, 4, 5, 4}; // competitor 5's surname
        c.tables.DesignLabelTable[2] = {0, 104, 0, 0}; // heat number
        c.tables.DesignLabelTable[3] = {3, 10, 1, 0}; // running time
        c.state.DesignTable[1].StartEvent = 33;
    };
    for (const QByteArray& datagram : datagrams) {
        // Each datagram runs once with activation working and once with it throwing, so an error
        // part-way must stop the stepped run at the same record.
        for (const bool failing : {false, true}) {
            FakeConsole whole;
            design(whole);
            whole.failActivation = failing;
            // The reference: the whole datagram through DisplayDataUDPRead at once.
            NetworkDisplay oneGo(whole);
            oneGo.DisplayDataUDPRead(datagram);

            for (const Budget& budget : budgets) {
                FakeConsole stepped;
                design(stepped);
                stepped.failActivation = failing;
                NetworkDisplay reader(stepped);
                // takeDatagram only queues the datagram. Each evaluate then runs records until the
                // turn's budget is spent and returns whether any are left.
                reader.takeDatagram(datagram);
                int steps = 0;
                // The cap of 1000 steps ends the loop if evaluate keeps reporting work left, so a
                // stuck reader fails the comparisons instead of hanging.
                for (bool left = true; left && steps < 1000; ++steps) {
                    // A fresh budget every step, as each turn of the event loop would give.
                    TurnBudget turn(budget.records, budget.bytes, std::chrono::hours(1));
                    left = reader.evaluate(turn);
                    // The result of evaluate must agree with pending() after every step.
                    EXPECT_EQ(left, reader.pending());
                }
                const std::string name =
                    datagram.toStdString() + " failing " + std::to_string(failing) + " budget " +
                    std::to_string(budget.records) + "/" + std::to_string(budget.bytes);
                EXPECT_EQ(stepped.sent, whole.sent) << name;
                EXPECT_EQ(stepped.dllMemo, whole.dllMemo) << name;
                EXPECT_EQ(stepped.memo2, whole.memo2) << name;
                EXPECT_EQ(stepped.timers.calls, whole.timers.calls) << name;
                EXPECT_EQ(stepped.timers.stops, whole.timers.stops) << name;
                EXPECT_EQ(stepped.activated, whole.activated) << name;
                // Competitor 5's surname is set to Muster and later to Brenner, so the stored
                // value shows which records ran.
                EXPECT_EQ(stepped.store[5].LastName, whole.store[5].LastName) << name;
                // One record a step: as many steps as records ran (and one
                // for the failing record); empty records spend nothing.
                if (budget.records == 1 && !failing) {
                    // With CR LF, the records are the lines from splitLines minus the empty ones.
                    // Without CR LF the datagram is one record, and this includes the empty
                    // datagram, whose loop still takes one step.
                    const qsizetype records =
                        datagram.contains("\r\n")
                            ? vistrel::platform::splitLines(QString::fromUtf8(datagram)).size() -
                                  vistrel::platform::splitLines(QString::fromUtf8(datagram)).count(QString())
                            : 1;
                    EXPECT_EQ(steps, records) << name;
                }
            }
        }
    }
}

// What is left of a datagram goes when the reader is told to drop it (the
// input mode changed), and a new datagram starts afresh.
TEST(NetworkDisplayDatagram, DroppedRecordsNeverRun) {
    FakeConsole console;
    console.debug = false;
    NetworkDisplay reader(console);
    reader.takeDatagram("Settings\tDelayTimeLaneTime\t100\r\nSettings\tDelayTimeLaneTime\t200\r\n");
    TurnBudget one(1, 1 << 30, std::chrono::hours(1));
    // One of the two records ran, so evaluate reports that work is left.
    EXPECT_TRUE(reader.evaluate(one));
    // The second record, which would have set 20 ms, is discarded here.
    reader.dropPending();
    EXPECT_FALSE(reader.pending());
    TurnBudget more(100, 1 << 30, std::chrono::hours(1));
    // With nothing queued, evaluate runs nothing and returns false.
    EXPECT_FALSE(reader.evaluate(more));
    reader.takeDatagram("Settings\tDelayTimeLaneTime\t300");
    // A single-record datagram is done within one turn of up to 100 records.
    EXPECT_FALSE(reader.evaluate(more));
    // The lane-time interval (with that of the flags): 10 ms, then 30 ms.
    std::vector<int> laneTimes;
    for (const auto& [kind, ms] : console.timers.calls)
        if (kind == TimerKind::DelayTimeLaneTime)
            laneTimes.push_back(ms);
    EXPECT_EQ(laneTimes, (std::vector<int>{10, 30}));
}

// Every record type with 0 to 12 fields of odd contents: nothing crashes,
// nothing is reported, and a good record behind it in the next datagram runs.
TEST(NetworkDisplayBadInput, EveryTypeWithAnyFieldsLeavesTheReaderWorking) {
    // Besides the known record types: an unknown name, an empty one, a lowercase one and one
    // padded with a space.
    const QStringList types = {"Time", "Competitor", "Heat", "Event", "Session", "Meet",
                               "Settings", "Layout", "Foo", "", "time", "Time "};
    const QStringList items = {"RunningTime", "Ready", "LaneTime", "ReactionTime", "LastName", "Nation",
                               "Birthday", "Laps", "HeatNumber", "Date", "DelayTimeLaneTime", "Init",
                               "RankOriented", "Foo", ""};
    // The values include numbers just past both ends of the qint32 range, a 20-digit number, text,
    // a lone LF, a NUL and a path that climbs with backslashes.
    const QStringList values = {"",
                                "-1",
                                "0",
                                "1000",
                                "5000",
                                "2147483648",
                                "-2147483649",
                                "99999999999999999999",
                                "abc",
                                "\n",
                                QString(1, QChar(0)),
                                "..\\..\\x"};
    FakeConsole console;
    console.debug = false;
    NetworkDisplay reader(console);
    int rows = 0;
    for (const QString& type : types) {
        for (int fields = 0; fields <= 12; ++fields) {
            for (int v = 0; v < values.size(); ++v) {
                QStringList record;
                // A record with the given number of fields: the type, then an item picked by v and
                // fields, then values rotating through the list, so the item and the values vary
                // across the loops.
                if (fields > 0)
                    record << type;
                if (fields > 1)
                    record << items[(v + fields) % items.size()];
                for (int f = 2; f < fields; ++f)
                    record << values[(v + f) % values.size()];
                // Each record goes out bare, with a lone CR, with a lone LF and with CR LF, so
                // both the single-record path and the split at CR LF see it.
                for (const char* end : {"", "\r", "\n", "\r\n"}) {
                    reader.DisplayDataUDPRead((record.join(u'\t') + QLatin1String(end)).toUtf8());
                    ++rows;
                }
            }
        }
    }
    // A field of 1 MB at every place.
    const QString big(1 << 20, u'9');
    // The eight known types. The megabyte replaces the type, the item, the third field, the fourth
    // field or the tenth field in turn.
    for (const QString& type : types.mid(0, 8)) {
        for (const int at : {1, 2, 3, 4, 10}) {
            QStringList record = {type, items[at], "1", "652300", "", "1", "", "1", "", "100.00"};
            record[at - 1] = big;
            reader.DisplayDataUDPRead((record.join(u'\t') + "\r\n").toUtf8());
            ++rows;
        }
    }
    // 12 types × 13 field counts × 12 values × 4 endings = 7488 datagrams, plus 40 with a big
    // field, so the bound shows the loops ran.
    EXPECT_GT(rows, 5000);
    // On failure, only the first 500 characters of the memo are printed.
    EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty()) << console.dllMemo.join('\n').left(500).toStdString();
    console.timers.calls.clear();
    // 1230 ten-thousandths gives 123 ms, which shows the reader still works after all the bad
    // input.
    reader.DisplayDataUDPRead("Settings\tDelayTimeReactionTime\t1230");
    EXPECT_EQ(console.timers.intervals[TimerKind::DelayTimeReactionTime], 123);
}

// --- Competitor records ----------------------------------------------------------

namespace {

// A design with competitor 5's list row and a few place labels.
void bindCompetitorList(FakeConsole& console) {
    auto& labels = console.tables.DesignLabelTable;
    labels[1] = {0, 4, 0, 0};   // place 1 surname
    labels[6] = {0, 4, 5, 4};   // competitor 5 surname
    labels[7] = {0, 3, 5, 4};   // competitor 5 start number
    labels[8] = {0, 3, 5, 3};   // competitor 4 start number
    labels[10] = {0, 121, 5, 4}; // competitor 5 "S.LastName, Club"
    labels[12] = {0, 98, 5, 4};  // competitor 5 birthday
    labels[13] = {0, 6, 5, 4};   // competitor 5 surname and first name
    labels[14] = {0, 7, 5, 4};   // competitor 5 first name and surname
    labels[16] = {0, 8, 5, 4};   // competitor 5 nation
    labels[17] = {0, 101, 5, 4}; // competitor 5 club
    labels[18] = {0, 5, 5, 4};   // competitor 5 first name
    labels[22] = {0, 103, 0, 4}; // place 5 sponsor
    console.tables.MaxLabelIndex = 22;
    // Images are bound like labels: image 1 is competitor 5's flag, which the Nation rows show or
    // hide.
    console.tables.DesignImageTable[0] = {0, 1, 0, 0}; // place 1 flag
    console.tables.DesignImageTable[1] = {0, 1, 5, 4}; // competitor 5 flag
}


} // namespace

TEST(NetworkDisplayCompetitor, ItemsAreStoredAndShownOnTheCompetitorsListLabels) {
    // Dates use the locale's short format, so a British locale fixes the day/month/year order of
    // the expected strings.
    const LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // AUT is a .png, GER a .gif and ita a lowercase .jpg. x.png lies in the work folder itself,
    // outside Flags.
    ASSERT_TRUE(QDir(work.path()).mkpath("Flags"));
    for (const char* name : {"Flags/AUT.png", "Flags/GER.gif", "Flags/ita.jpg", "x.png"}) {
        QFile f(work.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The work folder with a trailing slash, since the expected image paths are built from it.
    const QString wd = work.path() + "/";

    // The datagrams go in order to one reader. sent is the full command list expected, and
    // exception says whether an exception line must appear.
    struct Row {
        QList<QByteArray> datagrams;
        QStringList sent;
        bool exception = false;
    };
    // Every competitor record first sends the start-number label, Label 7 for competitor 5 and
    // Label 8 for 4, shown as the number arrived ("+5"). The initial is upper-cased: "anna" gives
    // "A." and "émile" gives "É.". Label 10 is sent again after ClubName, so the second row's "A.
    // Muster, " becomes "A. Muster, SC Wien". When a bad Birthday ends the datagram, the Sponsor
    // record behind it never runs, so only one "Label 7 Text 5" appears.
    const Row rows[] = {
        {{"Competitor\t5\tFirstName\tAnna\r\nCompetitor\t5\tLastName\tMuster\r\n"},
         {"Label 7 Text 5", "Label 18 Text Anna", "Label 7 Text 5", "Label 6 Text Muster",
          "Label 10 Text A. Muster, ", "Label 13 Text Muster Anna", "Label 14 Text Anna Muster"}},
        {{"Competitor\t5\tFirstName\tanna\r\nCompetitor\t5\tLastName\tMuster\r\nCompetitor\t5\tClubName\tSC Wien"},
         {"Label 7 Text 5", "Label 18 Text anna", "Label 7 Text 5", "Label 6 Text Muster",
          "Label 10 Text A. Muster, ", "Label 13 Text Muster anna", "Label 14 Text anna Muster", "Label 7 Text 5",
          "Label 10 Text A. Muster, SC Wien", "Label 17 Text SC Wien"}},
        // An empty first name gives an empty initial.
        {{"Competitor\t5\tLastName\tMuster"},
         {"Label 7 Text 5", "Label 6 Text Muster", "Label 10 Text . Muster, ", "Label 13 Text Muster ",
          "Label 14 Text  Muster"}},
        {{"Competitor\t5\tClubName\tSC Wien"}, {"Label 7 Text 5", "Label 10 Text SC Wien", "Label 17 Text SC Wien"}},
        {{"Competitor\t5\tLastName\tMuster", "Competitor\t5\tClubName\tSC"},
         {"Label 7 Text 5", "Label 6 Text Muster", "Label 10 Text . Muster, ", "Label 13 Text Muster ",
          "Label 14 Text  Muster", "Label 7 Text 5", "Label 10 Text Muster, SC", "Label 17 Text SC"}},
        {{"Competitor\t5\tFirstName\t\xc3\xa9mile", "Competitor\t5\tClubName\tSC"},
         {"Label 7 Text 5", QString::fromUtf8("Label 18 Text \xc3\xa9mile"), "Label 7 Text 5",
          QString::fromUtf8("Label 10 Text \xc3\x89. , SC"), "Label 17 Text SC"}},
        // Only the start number for any item; nothing for other numbers.
        {{"Competitor\t5\tFoo\tx"}, {"Label 7 Text 5"}},
        {{"Competitor\t+5\tFoo\tx"}, {"Label 7 Text +5"}},
        {{"Competitor\t4\tLastName\tX"}, {"Label 8 Text 4"}},
        {{"Competitor\t-1\tLastName\tX", "Competitor\tx\tLastName\tX", "Competitor\t\tLastName\tX",
          "Competitor\t5 \tLastName\tX", "Competitor\t5\n\tLastName\tX"},
         {}},
        {{"Competitor"}, {}},
        // Numbers beyond the store change nothing; the datagram goes on.
        {{"Competitor\t1000\tLastName\tX\r\nCompetitor\t2147483647\tNation\tAUT\r\n"
          "Competitor\t99999999999\tSponsor\tX\r\nCompetitor\t5\tSponsor\tY\r\n"},
         {"Label 7 Text 5"}},
        {{"Competitor\t5\tSponsor\tY"}, {"Label 7 Text 5"}},
        // Dates in the locale's short format; an invalid one ends the datagram.
        {{"Competitor\t5\tBirthday\t130418435"}, {"Label 7 Text 5", "Label 12 Text 03/07/1990"}},
        {{"Competitor\t5\tBirthday\t0\r\nCompetitor\t5\tSponsor\tY\r\n"}, {"Label 7 Text 5"}, true},
        {{"Competitor\t5\tBirthday\t130419971"}, {"Label 7 Text 5"}, true}, // month 13
        // Year 10000: no year of a date.
        {{"Competitor\t5\tBirthday\t655360257\r\nCompetitor\t5\tSponsor\tY\r\n"}, {"Label 7 Text 5"}, true},
        {{"Competitor\t5\tBirthday\tabc"}, {"Label 7 Text 5"}, true},
        // Flags: the first picture file of the nation; none, or a nation that
        // is no plain file name, hides the flag. The nation text is shown as
        // it came.
        {{"Competitor\t5\tNation\tAUT"},
         {"Label 7 Text 5", "Label 16 Text AUT", "Image 1 File " + wd + "Flags/AUT.png", "Image 1 Visible 1"}},
        {{"Competitor\t5\tNation\tGER"},
         {"Label 7 Text 5", "Label 16 Text GER", "Image 1 File " + wd + "Flags/GER.gif", "Image 1 Visible 1"}},
        // A flag folder copied from Windows may spell the nation otherwise.
        {{"Competitor\t5\tNation\tITA"},
         {"Label 7 Text 5", "Label 16 Text ITA", "Image 1 File " + wd + "Flags/ita.jpg", "Image 1 Visible 1"}},
        {{"Competitor\t5\tNation\tXYZ"}, {"Label 7 Text 5", "Label 16 Text XYZ", "Image 1 Visible 0"}},
        {{"Competitor\t5\tNation\t"}, {"Label 7 Text 5", "Label 16 Text ", "Image 1 Visible 0"}},
        {{"Competitor\t5\tNation\t../x"}, {"Label 7 Text 5", "Label 16 Text ../x", "Image 1 Visible 0"}},
        {{"Competitor\t5\tNation\t..\\x"}, {"Label 7 Text 5", "Label 16 Text ..\\x", "Image 1 Visible 0"}},
        {{"Competitor\t5\tNation\t" + wd.toUtf8() + "x"},
         {"Label 7 Text 5", "Label 16 Text " + wd + "x", "Image 1 Visible 0"}},
        {{"Competitor\t5\tNation\tAUT\n"}, {"Label 7 Text 5", "Label 16 Text AUT\n", "Image 1 Visible 0"}},
        {{"Competitor\t4\tNation\tAUT"}, {"Label 8 Text 4"}},
    };
    for (const Row& row : rows) {
        FakeConsole console;
        console.work = wd;
        bindCompetitorList(console);
        NetworkDisplay reader(console);
        for (const QByteArray& d : row.datagrams)
            reader.DisplayDataUDPRead(d);
        const std::string name = row.datagrams.value(0).toStdString();
        EXPECT_EQ(console.sent, row.sent) << name;
        // Only whether a line with the exception prefix appeared is compared, not its text.
        EXPECT_EQ(!console.dllMemo.filter("Exception occured: ").isEmpty(), row.exception) << name;
    }
}

TEST(NetworkDisplayCompetitor, TheStoreKeepsEachCompetitorsValues) {
    const LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    FakeConsole console;
    bindCompetitorList(console);
    NetworkDisplay reader(console);
    // Competitor 0 and 999 are both stored, while 1000 lies beyond the store, as in the list test,
    // and must not grow it.
    reader.DisplayDataUDPRead("Competitor\t0\tFirstName\tA\r\nCompetitor\t999\tLastName\tZ\r\n"
                              "Competitor\t999\tCode\tC\r\nCompetitor\t999\tGender\tW\r\n"
                              "Competitor\t999\tTeamName\tT\r\nCompetitor\t999\tClass\tK\r\n"
                              "Competitor\t999\tRelayName\tR\r\nCompetitor\t999\tHorseName\tH\r\n"
                              "Competitor\t999\tSponsor\tS\r\nCompetitor\t999\tNation\tN\r\n"
                              "Competitor\t999\tClubName\tCl\r\nCompetitor\t1000\tLastName\tOut\r\n");
    // A birthday is stored also when it is no date.
    reader.DisplayDataUDPRead("Competitor\t999\tBirthday\t130418435");
    // 130418435 is 1990*65536 + 7*256 + 3; the raw number is stored as it came.
    EXPECT_EQ(console.store[999].Birthday, 130418435);
    // 13 packs no valid date but is stored anyway, and no exception line is logged for it.
    reader.DisplayDataUDPRead("Competitor\t999\tBirthday\t13");
    EXPECT_EQ(console.store[0].FirstName, "A");
    const TCompetitor& c = console.store[999];
    // FirstName of competitor 999 was never sent, so it stays empty.
    EXPECT_EQ(QStringList({c.FirstName, c.LastName, c.Code, c.Nation, c.Gender, c.TeamName, c.Class, c.ClubName,
                           c.RelayName, c.HorseName, c.Sponsor}),
              QStringList({"", "Z", "C", "N", "W", "T", "K", "Cl", "R", "H", "S"}));
    EXPECT_EQ(c.Birthday, 13);
    EXPECT_EQ(console.store.size(), size_t(CompetitorCount));
    EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty());
}

TEST(FormatPackedDate, ValidDatesInTheShortFormatOthersRaise) {
    const LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The packing is year*65536 + month*256 + day, so 1990*65536 + 7*256 + 3 is 3 July 1990, shown
    // as 03/07/1990.
    EXPECT_EQ(FormatPackedDate(1990 * 65536 + 7 * 256 + 3), "03/07/1990");
    EXPECT_EQ(FormatPackedDate(2024 * 65536 + 2 * 256 + 29), "29/02/2024");
    // Both ends of the accepted year range, with day, month and year padded.
    EXPECT_EQ(FormatPackedDate(9999 * 65536 + 12 * 256 + 31), "31/12/9999");
    EXPECT_EQ(FormatPackedDate(1 * 65536 + 1 * 256 + 1), "01/01/0001");
    // Years outside 1 to 9999 are no dates.
    for (const qint32 bad : {0, 2023 * 65536 + 2 * 256 + 29, 1990 * 65536 + 13 * 256 + 1, 1990 * 65536 + 0 * 256 + 1,
                             1990 * 65536 + 7 * 256 + 0, 1990 * 65536 + 7 * 256 + 0xff, -1, INT32_MIN,
                             10000 * 65536 + 1 * 256 + 1, 32767 * 65536 + 12 * 256 + 31, 0 * 65536 + 1 * 256 + 1})
        EXPECT_THROW(FormatPackedDate(bad), RecordError) << bad;
}

// --- Heat, event, session and meet records -------------------------------------

TEST(NetworkDisplayHeat, ValuesGoToEveryLabelOfTheirContentAndEveryHeatRecordStopsTheTimers) {
    const LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Sets ':' and '.' as QeString's separators, so the formatted start time reads 10:08:20.
    QeString::SetLocaleSeparators(':', '.');
    // heatLaps is HeatLaps after the record; it starts at 7, so a rejected lap count shows as 7.
    struct Row {
        QByteArray datagram;
        QStringList sent;
        int heatLaps = 0;
        bool exception = false;
    };
    // A start time of 365000000 in ten-thousandths is 36500 s, which is 10:08:20; 0 or text gives
    // an empty label. Lap counts of 4 and 0 are taken, while -1, text, a trailing LF and
    // 4294967300 leave 7. HeatNumber -2 leaves Label 14 empty. A Meet Date that is missing or no
    // valid date ends the datagram with an exception, so City never runs.
    const Row rows[] = {
        {"Heat\tLaps\t4", {"Label 9 Text 4"}, 4},
        {"Heat\tLaps\t0", {"Label 9 Text 0"}, 0},
        {"Heat\tLaps\t-1", {}, 7},
        {"Heat\tLaps\tabc", {}, 7},
        {"Heat\tLaps\t4\n", {}, 7},
        {"Heat\tLaps\t4294967300", {}, 7},
        {"Heat\tHeatNumber\t3",
         {"Label 3 Text ", "Label 3 Text ", "Label 3 Visible 1", "Label 14 Text 3", "Label 15 Text  ",
          "Label 15 Visible 1"},
         7},
        {"Heat\tHeatNumber\tA",
         {"Label 3 Text ", "Label 3 Text ", "Label 3 Visible 1", "Label 14 Text A", "Label 15 Text  ",
          "Label 15 Visible 1"},
         7},
        {"Heat\tHeatNumber\t-2",
         {"Label 3 Text ", "Label 3 Text ", "Label 3 Visible 1", "Label 14 Text ", "Label 15 Text  ",
          "Label 15 Visible 1"},
         7},
        {"Heat\tHeatName\tFinal A", {"Label 23 Text Final A", "Label 24 Text Final A"}, 7},
        {"Heat\tStartTime\t365000000", {"Label 22 Text 10:08:20"}, 7},
        {"Heat\tStartTime\t0", {"Label 22 Text "}, 7},
        {"Heat\tStartTime\tx", {"Label 22 Text "}, 7},
        {"Heat\tFoo\t1", {}, 7},
        {"Heat", {}, 7},
        {"Event\tEventName\t12", {"Label 20 Text 12"}, 7},
        {"Event\tStartTime\t365000000", {}, 7},
        {"Session\tSessionName\tMorning", {}, 7},
        {"Meet\tCity\tGraz", {"Label 21 Text Graz"}, 7},
        {"Meet\tDate\t130418435", {"Label 13 Text 03/07/1990"}, 7},
        {"Meet\tDate\t0\r\nMeet\tCity\tGraz\r\n", {}, 7, true},
        {"Meet\tDate\t655360257\r\nMeet\tCity\tGraz\r\n", {}, 7, true}, // year 10000
        {"Meet\tDate", {}, 7, true},
        {"Meet\tcity\tGraz", {}, 7},
    };
    for (const Row& row : rows) {
        FakeConsole console;
        auto& labels = console.tables.DesignLabelTable;
        labels[3] = {0, 42, 0, 0};
        labels[8] = {0, 96, 5, 3};
        labels[9] = {0, 119, 0, 0};
        labels[13] = {0, 118, 0, 0};
        labels[14] = {0, 104, 0, 0};
        labels[15] = {0, 96, 0, 1};
        labels[20] = {0, 110, 0, 0};
        labels[21] = {0, 116, 0, 0};
        labels[22] = {0, 107, 0, 0};
        labels[23] = {3, 105, 5, 9};
        labels[24] = {0, 105, 0, 0};
        labels[25] = {0, 105, 0, 0}; // beyond MaxLabelIndex
        // Only labels up to index 24 are looked at, so label 25's HeatName never appears in sent.
        console.tables.MaxLabelIndex = 24;
        console.tables.HeatLaps = 7;
        NetworkDisplay reader(console);
        reader.DisplayDataUDPRead(row.datagram);
        const std::string name = row.datagram.toStdString();
        EXPECT_EQ(console.sent, row.sent) << name;
        EXPECT_EQ(console.tables.HeatLaps, row.heatLaps) << name;
        EXPECT_EQ(!console.dllMemo.filter("Exception occured: ").isEmpty(), row.exception) << name;
        const bool heat = row.datagram.startsWith("Heat");
        // Every record whose type is Heat stops all delay timers once and writes the memo2 line,
        // even an unknown item or a bare "Heat". No other type does this.
        EXPECT_EQ(console.timers.stops, heat ? 1 : 0) << name;
        EXPECT_EQ(console.memo2, heat ? QStringList{"New Heat info: Delete Timers"} : QStringList{}) << name;
    }
}
