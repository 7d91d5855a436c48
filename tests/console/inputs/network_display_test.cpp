// The network-display reader without a socket: datagrams as bytes into
// NetworkDisplay, what it sends, activates, sets on the delay timers and
// writes to DLLMemo recorded by a fake console.
#include "console/inputs/network_display.h"
#include "tests/console/core/qstring_print.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace vistrel::console;

namespace {

struct FakeTimers : ResultDelayTimers {
    void setDelayInterval(TimerKind kind, int ms) override {
        intervals[kind] = ms;
        calls.push_back({kind, ms});
    }
    int delayInterval(TimerKind kind) const override {
        const auto it = intervals.find(kind);
        return it == intervals.end() ? -1 : it->second;
    }
    void startDelayTimer(TimerKind kind, int index) override { starts.push_back({kind, index}); }
    void stopAllDelayTimers() override { ++stops; }

    std::map<TimerKind, int> intervals;
    std::vector<std::pair<TimerKind, int>> calls;
    std::vector<std::pair<TimerKind, int>> starts;
    int stops = 0;
};

struct FakeConsole : NetworkDisplayHost {
    FakeConsole() : store(CompetitorCount) {}
    void send(const QString& command) override { sent << command; }
    DesignBindings& bindings() override { return tables; }
    ProjectState& project() override { return state; }
    std::vector<TCompetitor>& competitors() override { return store; }
    void activateDesign(int index) override {
        if (failActivation)
            throw std::runtime_error("Design file missing");
        activated.push_back(index);
    }
    ResultDelayTimers* delayTimers() override { return &timers; }
    bool debugShown() const override { return debug; }
    void addDllMemoLine(const QString& line) override { dllMemo << line; }

    DesignBindings tables;
    ProjectState state;
    std::vector<TCompetitor> store;
    FakeTimers timers;
    QStringList sent;
    QStringList dllMemo;
    std::vector<int> activated;
    bool debug = true;
    bool failActivation = false;
};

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
    for (const Row& row : rows)
        EXPECT_EQ(GetRecordField(row.record, row.n), row.field) << row.record.toStdString() << " field " << row.n;
}

TEST(GetRecordField, AFieldOfOneMegabyteComesWhole) {
    const QString big(1 << 20, u'7');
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
    for (const Row& row : rows) {
        FakeConsole console;
        NetworkDisplay reader(console);
        reader.DisplayDataUDPRead(bytes(row.record));
        EXPECT_EQ(console.timers.calls, row.calls) << row.record;
        EXPECT_TRUE(console.sent.isEmpty()) << row.record;
        EXPECT_TRUE(console.timers.starts.empty() && console.timers.stops == 0) << row.record;
    }
}

TEST(NetworkDisplaySettings, WithoutTimersNothingHappens) {
    struct NoTimers : FakeConsole {
        ResultDelayTimers* delayTimers() override { return nullptr; }
    } console;
    NetworkDisplay reader(console);
    reader.DisplayDataUDPRead("Settings\tDelayTimeLaneTime\t3000");
    EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty());
}

// --- Layout ------------------------------------------------------------------

TEST(NetworkDisplayLayout, SwitchesToTheFirstEntryOfTheEventUnlessItIsCurrent) {
    struct Row {
        int currentEvent;
        int currentDesign;
        QStringList records;
        std::vector<int> activated;
        int event;
        int design;
    };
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
        EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty()) << name;
    }
}

// --- Datagrams -----------------------------------------------------------------

TEST(NetworkDisplayDatagram, SplitsAtLineBreaksOnlyWithCrLfAndEchoesAsTheRulesSay) {
    struct Row {
        QByteArray datagram;
        QStringList echo;
        std::vector<int> lanetimeIntervals; // in evaluation order
    };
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
        EXPECT_EQ(hidden.timers.calls, console.timers.calls) << name;
    }
}

TEST(NetworkDisplayDatagram, AnErrorEndsTheDatagramWithOneLineAndTheNextDatagramRuns) {
    for (const bool debug : {true, false}) {
        FakeConsole console;
        console.debug = debug;
        NetworkDisplay reader(console);
        console.failActivation = true;
        reader.DisplayDataUDPRead("Settings\tDelayTimeLaneTime\t100\r\nLayout\tInit\r\n"
                                  "Settings\tDelayTimeLaneTime\t200\r\n");
        // The record before the failing one ran and was echoed; the failing
        // one is not echoed, the one behind it does not run.
        QStringList expected;
        if (debug)
            expected << "Settings\tDelayTimeLaneTime\t100";
        expected << "Exception occured: Design file missing";
        EXPECT_EQ(console.dllMemo, expected) << debug;
        EXPECT_EQ(console.timers.intervals[TimerKind::DelayTimeLaneTime], 10) << debug;

        // The same as a single record.
        console.dllMemo.clear();
        reader.DisplayDataUDPRead("Layout\tInit");
        EXPECT_EQ(console.dllMemo, QStringList{"Exception occured: Design file missing"}) << debug;

        console.failActivation = false;
        console.dllMemo.clear();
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
        const QByteArray record = "Settings\tDelayTimeTotalTime\t" + QByteArray::number(++n * 10) + "\r\n";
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

// Every record type with 0 to 12 fields of odd contents: nothing crashes,
// nothing is reported, and a good record behind it in the next datagram runs.
TEST(NetworkDisplayBadInput, EveryTypeWithAnyFieldsLeavesTheReaderWorking) {
    const QStringList types = {"Time", "Competitor", "Heat", "Event", "Session", "Meet",
                               "Settings", "Layout", "Foo", "", "time", "Time "};
    const QStringList items = {"RunningTime", "Ready", "LaneTime", "ReactionTime", "LastName", "Nation",
                               "Birthday", "Laps", "HeatNumber", "Date", "DelayTimeLaneTime", "Init",
                               "RankOriented", "Foo", ""};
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
                if (fields > 0)
                    record << type;
                if (fields > 1)
                    record << items[(v + fields) % items.size()];
                for (int f = 2; f < fields; ++f)
                    record << values[(v + f) % values.size()];
                for (const char* end : {"", "\r", "\n", "\r\n"}) {
                    reader.DisplayDataUDPRead((record.join(u'\t') + QLatin1String(end)).toUtf8());
                    ++rows;
                }
            }
        }
    }
    // A field of 1 MB at every place.
    const QString big(1 << 20, u'9');
    for (const QString& type : types.mid(0, 8)) {
        for (const int at : {1, 2, 3, 4, 10}) {
            QStringList record = {type, items[at], "1", "652300", "", "1", "", "1", "", "100.00"};
            record[at - 1] = big;
            reader.DisplayDataUDPRead((record.join(u'\t') + "\r\n").toUtf8());
            ++rows;
        }
    }
    EXPECT_GT(rows, 5000);
    EXPECT_TRUE(console.dllMemo.filter("Exception").isEmpty()) << console.dllMemo.join('\n').left(500).toStdString();
    console.timers.calls.clear();
    reader.DisplayDataUDPRead("Settings\tDelayTimeReactionTime\t1230");
    EXPECT_EQ(console.timers.intervals[TimerKind::DelayTimeReactionTime], 123);
}
