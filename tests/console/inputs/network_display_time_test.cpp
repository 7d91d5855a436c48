// The "Time" records of the network-display reader: running time, ready,
// reaction times and lane times, by exact commands on a design of place rows
// and competitor-list labels, with the delay timers they start and stop.
#include "common/qestring.h"
#include "console/inputs/network_display.h"
#include "tests/console/core/qstring_print.h"
#include "tests/console/inputs/network_display_fakes.h"
#include "tests/support/locale_scope.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

using K = TimerKind;
using Starts = std::vector<std::pair<TimerKind, int>>;

// The swimming design of the console checks: a running time, two place rows,
// competitor 5's and 4's list labels, heat and meet labels and two flags.
void bindSwimmingDesign(FakeConsole& console) {
    auto& l = console.tables.DesignLabelTable;
    l[0] = {3, 10, 1, 0};    // running time
    l[1] = {0, 4, 0, 0};     // place 1 surname
    l[2] = {0, 95, 0, 0};    // place 1 lane time
    l[3] = {0, 42, 0, 0};    // place 1 rank
    l[4] = {0, 4, 0, 1};     // place 2 surname
    l[5] = {0, 95, 0, 1};    // place 2 lane time
    l[6] = {0, 4, 5, 4};     // competitor 5 surname
    l[7] = {0, 3, 5, 4};     // competitor 5 start number
    l[8] = {0, 96, 5, 3};    // competitor 4 reaction time
    l[9] = {0, 119, 0, 0};   // heat laps
    l[10] = {0, 121, 5, 4};  // competitor 5 "S.LastName, Club"
    l[11] = {0, 133, 1, 0};  // swim distance (current)
    l[12] = {0, 98, 5, 4};   // competitor 5 birthday
    l[13] = {0, 118, 0, 0};  // meet date
    l[14] = {0, 104, 0, 0};  // heat number
    l[15] = {0, 96, 0, 1};   // place 2 reaction time
    l[20] = {0, 110, 0, 0};  // event number
    l[21] = {0, 116, 0, 0};  // meet city
    l[22] = {0, 107, 0, 0};  // heat start time
    console.tables.MaxLabelIndex = 22;
    console.tables.DesignImageTable[0] = {0, 1, 0, 0}; // place 1 flag
    console.tables.DesignImageTable[1] = {0, 1, 5, 4}; // competitor 5 flag
}

// A work directory with flags of three nations in three formats and a
// picture outside the flags folder.
class FlagFolder {
public:
    FlagFolder() {
        QDir(m_dir.path()).mkpath("Flags");
        for (const char* name : {"Flags/AUT.png", "Flags/AUT.jpg", "Flags/GER.jpg", "Flags/GER.gif", "Flags/SUI.gif",
                                 "x.png"}) {
            QFile f(m_dir.filePath(name));
            f.open(QIODevice::WriteOnly);
        }
    }
    QString path() const { return m_dir.path() + "/"; }

private:
    QTemporaryDir m_dir;
};

// A reader on the swimming design with British separators.
struct Swimming {
    explicit Swimming(const QString& workDir = {}) {
        QeString::SetLocaleSeparators(':', '.');
        console.work = workDir;
        bindSwimmingDesign(console);
    }
    ~Swimming() { QeString::SetLocaleSeparators(':', '.'); }
    // Datagrams whose commands are of no interest.
    void setUp(const QList<QByteArray>& datagrams) {
        for (const QByteArray& d : datagrams)
            reader.DisplayDataUDPRead(d);
        console.sent.clear();
        console.timers.starts.clear();
        console.timers.stopped.clear();
    }
    QStringList run(const QList<QByteArray>& datagrams) {
        for (const QByteArray& d : datagrams)
            reader.DisplayDataUDPRead(d);
        return console.sent;
    }

    FakeConsole console;
    NetworkDisplay reader{console};
};

std::string named(const QList<QByteArray>& datagrams) {
    return datagrams.join(" | ").toStdString();
}

} // namespace

// --- Running time and ready ---------------------------------------------------

TEST(NetworkDisplayTime, RunningTimeGoesToTheRunningTimeLabelsOnly) {
    struct Row {
        QByteArray datagram;
        QStringList sent;
        int precision = 2;
        char decimalSeparator = '.';
    };
    const Row rows[] = {
        {"Time\t1\tRunningTime\t123400", {"Label 0 Text 12.34"}},
        {"Time\t1\tRunningTime\t652300", {"Label 0 Text 1:05.23"}},
        {"Time\t1\tRunningTime\t6054321", {"Label 0 Text 10:05.43"}},
        {"Time\t1\tRunningTime\t652399", {"Label 0 Text 1:05.2"}, 1},
        {"Time\t1\tRunningTime\t652300", {"Label 0 Text 1:05,23"}, 2, ','},
        {"Time\t1\tRunningTime\t1", {"Label 0 Text 0.00"}},
        {"Time\t1\tRunningTime\t0", {"Label 0 Text 0"}},
        {"Time\t1\tRunningTime\t-5", {"Label 0 Text  "}},
        {"Time\t1\tRunningTime", {"Label 0 Text  "}},
        {"Time\t1\tRunningTime\tabc", {"Label 0 Text  "}},
        {"Time\t1\tRunningTime\t123400\r", {"Label 0 Text 12.34"}},
        // A single record keeps its LF: the value is then no number.
        {"Time\t1\tRunningTime\t123400\n", {"Label 0 Text  "}},
        {"Time\t7\tRunningTime\t123400", {"Label 0 Text 12.34"}},
        {"Time\t1\trunningtime\t123400", {}},
        // Recognised items without effect.
        {"Time\t5\tFinishTime\t652300\t\t1", {}},
        {"Time\t5\tTotalTime\t652300\t\t1", {}},
        {"Time\t5\tIntermediateTime\t652300\t\t1\t\t1", {}},
        {"Time\t5\tFoo\t652300\t\t1", {}},
        {"Time", {}},
    };
    for (const Row& row : rows) {
        Swimming swim;
        QeString::SetLocaleSeparators(':', row.decimalSeparator);
        // Running-time contents with another change event or position are
        // not the running time.
        swim.console.tables.DesignLabelTable[16] = {0, 10, 1, 0};
        swim.console.tables.DesignLabelTable[17] = {3, 10, 0, 0};
        swim.console.tables.DesignLabelTable[18] = {3, 10, 1, 7};
        swim.console.precision = row.precision;
        QStringList expected = row.sent;
        if (!expected.isEmpty())
            expected << QString(expected[0]).replace("Label 0 ", "Label 18 ");
        EXPECT_EQ(swim.run({row.datagram}), expected) << row.datagram.toStdString();
        EXPECT_TRUE(swim.console.timers.starts.empty()) << row.datagram.toStdString();
        EXPECT_EQ(swim.reader.LastLaneTimePlace, 0) << row.datagram.toStdString();
    }
}

TEST(NetworkDisplayTime, ReadyWithAValueClearsThePlaceTableReactionTimesAndPlaceFlags) {
    const QStringList cleared = {"Label 1 Text ", "Label 2 Text ", "Label 3 Text ", "Label 4 Text ",
                                 "Label 5 Text ", "Label 8 Text ", "Label 15 Text "};
    struct Row {
        QByteArray datagram;
        QString runningTime;
        bool clears;
        char decimalSeparator = '.';
    };
    const Row rows[] = {
        {"Time\t1\tReady\t0", "Label 0 Text 0.0", true},
        {"Time\t1\tReady\t0", "Label 0 Text 0,0", true, ','},
        {"Time\t1\tReady\t652300", "Label 0 Text 1:05.23", true},
        {"Time\t1\tReady", "Label 0 Text ", false},
        {"Time\t1\tReady\t", "Label 0 Text ", false},
        {"Time\t1\tReady\t-1", "Label 0 Text ", false},
        {"Time\t1\tReady\tx", "Label 0 Text ", false},
    };
    for (const Row& row : rows) {
        Swimming swim;
        QeString::SetLocaleSeparators(':', row.decimalSeparator);
        // A result content outside the place table stays.
        swim.console.tables.DesignLabelTable[16] = {0, 104, 0, 0};
        swim.console.tables.DesignLabelTable[17] = {0, 3, 1, 0};
        swim.console.tables.DesignLabelTable[18] = {0, 103, 0, 9};
        swim.console.tables.DesignImageTable[7] = {0, 1, 0, 3};
        swim.console.tables.DesignImageTable[8] = {0, 0, 0, 3};
        QStringList expected = {row.runningTime};
        if (row.clears) {
            expected += cleared;
            expected.insert(expected.indexOf("Label 15 Text ") + 1, "Label 18 Text ");
            expected << "Image 0 Visible 0" << "Image 7 Visible 0";
        }
        EXPECT_EQ(swim.run({row.datagram}), expected) << row.datagram.toStdString();
        EXPECT_TRUE(swim.console.timers.starts.empty() && swim.console.timers.stopped.empty());
    }
}

// --- Reaction times -----------------------------------------------------------

TEST(NetworkDisplayTime, ReactionTimeShowsTheSignedTimeOnBothListsAndTheRankOnRankLabels) {
    struct Row {
        QByteArray datagram;
        QStringList sent;
        Starts starts;
    };
    const auto shown = [](int label, const QString& text) {
        const QString l = QStringLiteral("Label %1 ").arg(label);
        return QStringList{l + "Text " + text, l + "Visible 0", l + "Visible 1"};
    };
    const Row rows[] = {
        // The place list's reaction label gets the reaction time too, not
        // the place.
        {"Time\t4\tReactionTime\t1234\t\t2",
         shown(8, "+0.12") + shown(15, "+0.12") + QStringList{"Label 16 Text 2", "Label 17 Text 2"},
         {{K::DelayTimeReactionTime, 8}, {K::DelayTimeReactionTime, 15}}},
        {"Time\t4\tReactionTime\t-350\t\t2",
         shown(8, "-0.03") + shown(15, "-0.03") + QStringList{"Label 16 Text 2", "Label 17 Text 2"},
         {{K::DelayTimeReactionTime, 8}, {K::DelayTimeReactionTime, 15}}},
        {"Time\t4\tReactionTime\t50\t\t2",
         shown(8, " 0.00") + shown(15, " 0.00") + QStringList{"Label 16 Text 2", "Label 17 Text 2"},
         {{K::DelayTimeReactionTime, 8}, {K::DelayTimeReactionTime, 15}}},
        {"Time\t4\tReactionTime\tabc\t\t2",
         shown(8, " 0.00") + shown(15, " 0.00") + QStringList{"Label 16 Text 2", "Label 17 Text 2"},
         {{K::DelayTimeReactionTime, 8}, {K::DelayTimeReactionTime, 15}}},
        // No place: only the competitor's labels, the rank as one blank.
        {"Time\t4\tReactionTime\t1234\t\tx", shown(8, "+0.12") + QStringList{"Label 16 Text  "},
         {{K::DelayTimeReactionTime, 8}}},
        {"Time\t4\tReactionTime\t1234\t\t0", shown(8, "+0.12") + QStringList{"Label 16 Text  "},
         {{K::DelayTimeReactionTime, 8}}},
        // Place 2 of another competitor.
        {"Time\t9\tReactionTime\t1234\t\t2", shown(15, "+0.12") + QStringList{"Label 17 Text 2"},
         {{K::DelayTimeReactionTime, 15}}},
        // Field 6 missing: it reads field 4.
        {"Time\t4\tReactionTime\t2", shown(8, " 0.00") + shown(15, " 0.00") +
                                         QStringList{"Label 16 Text 2", "Label 17 Text 2"},
         {{K::DelayTimeReactionTime, 8}, {K::DelayTimeReactionTime, 15}}},
        {"Time\t1000\tReactionTime\t1234\t\t-1", {}, {}},
    };
    for (const Row& row : rows) {
        Swimming swim;
        swim.console.tables.DesignLabelTable[16] = {0, 42, 5, 3}; // competitor 4 rank
        swim.console.tables.DesignLabelTable[17] = {0, 42, 0, 1}; // place 2 rank
        swim.console.tables.DesignLabelTable[18] = {0, 42, 1, 1}; // neither list
        swim.console.tables.DesignLabelTable[19] = {0, 96, 1, 1}; // neither list
        EXPECT_EQ(swim.run({row.datagram}), row.sent) << row.datagram.toStdString();
        EXPECT_EQ(swim.console.timers.starts, row.starts) << row.datagram.toStdString();
        EXPECT_EQ(swim.reader.LastLaneTimePlace, 0) << row.datagram.toStdString();
    }
}

// --- Lane times ---------------------------------------------------------------

TEST(NetworkDisplayTime, LaneTimeWritesTheRowOfItsPlaceWithTheCompetitorsDataAndFlag) {
    const FlagFolder flags;
    const QString wd = flags.path();
    const QList<QByteArray> muster = {"Competitor\t5\tLastName\tMuster", "Competitor\t5\tNation\tAUT"};
    struct Row {
        QList<QByteArray> setUp;
        QList<QByteArray> datagrams;
        QStringList sent;
        int lastPlace;
    };
    const Row rows[] = {
        {muster,
         {"Time\t5\tLaneTime\t652300\t\t1\t\t\t\t100.00"},
         {"Label 1 Text Muster", "Label 2 Text 1:05.23", "Label 3 Text 1", "Label 11 Text 100m",
          "Image 0 File " + wd + "Flags/AUT.png", "Image 0 Visible 1"},
         1},
        // A tie: the same place again goes to the next row, and stays there
        // while the place repeats.
        {muster + QList<QByteArray>{"Time\t5\tLaneTime\t652300\t\t1\t\t\t\t100.00",
                                    "Competitor\t6\tLastName\tBeispiel"},
         {"Time\t6\tLaneTime\t652300\t\t1\t\t\t\t100.00"},
         {"Label 3 Text 1", "Label 4 Text Beispiel", "Label 5 Text 1:05.23", "Label 11 Text 100m"},
         1},
        // Swim distance: the digits before the point, as they came.
        {muster, {"Time\t5\tLaneTime\t652300\t\t1\t\t\t\t0100.0"},
         {"Label 1 Text Muster", "Label 2 Text 1:05.23", "Label 3 Text 1", "Label 11 Text 0100m",
          "Image 0 File " + wd + "Flags/AUT.png", "Image 0 Visible 1"},
         1},
        {muster, {"Time\t5\tLaneTime\t652300\t\t1\t\t\t\t100"},
         {"Label 1 Text Muster", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 File " + wd + "Flags/AUT.png",
          "Image 0 Visible 1"},
         1},
        {muster, {"Time\t5\tLaneTime\t652300\t\t1\t\t\t\t0.5"},
         {"Label 1 Text Muster", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 File " + wd + "Flags/AUT.png",
          "Image 0 Visible 1"},
         1},
        // Six fields: fields 8 and 10 read the place.
        {muster, {"Time\t5\tLaneTime\t652300\t\t1"},
         {"Label 1 Text Muster", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 File " + wd + "Flags/AUT.png",
          "Image 0 Visible 1"},
         1},
        {muster, {"Time\t5\tLaneTime\t652300\t\t2\t\t\t\t100.00"},
         {"Label 4 Text Muster", "Label 5 Text 1:05.23"},
         2},
        // Flags: the first of .png, .jpg, .gif; none, or a nation that is no
        // plain file name, hides it.
        {{"Competitor\t5\tNation\tGER"}, {"Time\t5\tLaneTime\t652300\t\t1"},
         {"Label 1 Text ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 File " + wd + "Flags/GER.jpg",
          "Image 0 Visible 1"},
         1},
        {{"Competitor\t5\tNation\tSUI"}, {"Time\t5\tLaneTime\t652300\t\t1"},
         {"Label 1 Text ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 File " + wd + "Flags/SUI.gif",
          "Image 0 Visible 1"},
         1},
        {{"Competitor\t5\tNation\tXYZ"}, {"Time\t5\tLaneTime\t652300\t\t1"},
         {"Label 1 Text ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 Visible 0"}, 1},
        {{"Competitor\t5\tNation\t..\\x"}, {"Time\t5\tLaneTime\t652300\t\t1"},
         {"Label 1 Text ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 Visible 0"}, 1},
        {{"Competitor\t5\tNation\t../x"}, {"Time\t5\tLaneTime\t652300\t\t1"},
         {"Label 1 Text ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 Visible 0"}, 1},
        // No competitor, or a number beyond the store: the "no competitor"
        // texts and no flag; the next record of the datagram runs.
        {muster, {"Time\t-1\tLaneTime\t652300\t\t1"},
         {"Label 1 Text  ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 Visible 0"}, 1},
        {{"Competitor\t1000\tLastName\tX"}, {"Time\t5000\tLaneTime\t652300\t\t1\r\nTime\t1\tRunningTime\t0\r\n"},
         {"Label 1 Text  ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 Visible 0", "Label 0 Text 0"}, 1},
        {muster, {"Time\t99999999999\tLaneTime\t652300\t\t1"},
         {"Label 1 Text  ", "Label 2 Text 1:05.23", "Label 3 Text 1", "Image 0 Visible 0"}, 1},
        // No place: only the competitor's list labels (none here of the
        // lane-time contents), and the place is remembered as -1.
        {muster, {"Time\t5\tLaneTime\t652300\t\tx"}, {}, -1},
        // Place 0 right at the start equals the last place (0): row 1.
        {muster, {"Time\t5\tLaneTime\t652300\t\t0"},
         {"Label 1 Text Muster", "Label 2 Text 1:05.23", "Image 0 File " + wd + "Flags/AUT.png", "Image 0 Visible 1"},
         0},
    };
    for (const Row& row : rows) {
        Swimming swim(wd);
        swim.setUp(row.setUp);
        EXPECT_EQ(swim.run(row.datagrams), row.sent) << named(row.datagrams);
        EXPECT_EQ(swim.reader.LastLaneTimePlace, row.lastPlace) << named(row.datagrams);
        EXPECT_TRUE(swim.console.dllMemo.filter("Exception").isEmpty()) << named(row.datagrams);
    }
}

TEST(NetworkDisplayTime, ATiedPlaceGoesToTheNextRowUntilAnotherPlaceComes) {
    struct Row {
        std::vector<int> places;
        std::vector<int> rows; // the place row (Number) each record writes, -1 none
    };
    const Row rows[] = {
        {{3, 3, 3}, {2, 3, 3}},
        {{3, 2, 3}, {2, 1, 2}},
        {{3, 3, 2, 2}, {2, 3, 1, 2}},
        {{1, 1, 2, 3, 3}, {0, 1, 1, 2, 3}},
        {{0, 0}, {0, 0}},
        {{-1, -1, 1}, {-1, -1, 0}},
        {{5, 6, 6, 6, 5}, {4, 5, 6, 6, 4}},
    };
    for (const Row& row : rows) {
        FakeConsole console;
        for (int n = 0; n < 8; ++n)
            console.tables.DesignLabelTable[size_t(n)] = {0, 4, 0, n};
        console.tables.MaxLabelIndex = 7;
        console.store[3].LastName = "Muster";
        NetworkDisplay reader(console);
        std::vector<int> written;
        for (const int place : row.places) {
            console.sent.clear();
            reader.DisplayDataUDPRead("Time\t3\tLaneTime\t652300\t\t" + QByteArray::number(place));
            ASSERT_LE(console.sent.size(), 1);
            written.push_back(console.sent.isEmpty() ? -1 : console.sent[0].section(' ', 1, 1).toInt());
            EXPECT_EQ(reader.LastLaneTimePlace, place);
        }
        EXPECT_EQ(written, row.rows) << testing::PrintToString(row.places);
    }
}

TEST(NetworkDisplayTime, LaneTimeResultCodes) {
    struct Row {
        QByteArray value;
        QStringList sent; // labels 2 (lane time) and 3 (rank) of place 1
        bool laneTimeTimer;
    };
    const Row rows[] = {
        {"652300", {"Label 2 Text 1:05.23", "Label 3 Text 1"}, true},
        {"1", {"Label 2 Text 0.00", "Label 3 Text 1"}, true},
        {"0", {"Label 2 Text 0", "Label 3 Text 1"}, false},
        {"-1", {"Label 2 Text  ", "Label 3 Text "}, false},
        {"abc", {"Label 2 Text  ", "Label 3 Text "}, false},
        {"", {"Label 2 Text  ", "Label 3 Text "}, false},
        {"-2", {"Label 2 Text DSQ", "Label 3 Text "}, false},
        {"-3", {"Label 2 Text DNF", "Label 3 Text "}, false},
        {"-4", {"Label 2 Text DNS", "Label 3 Text "}, false},
        {"-5", {"Label 3 Text "}, false},
        {"-2147483648", {"Label 3 Text "}, false},
    };
    for (const Row& row : rows) {
        Swimming swim;
        swim.setUp({"Competitor\t5\tLastName\tMuster"});
        const QStringList sent = swim.run({"Time\t5\tLaneTime\t" + row.value + "\t\t1\t\t\t\t100.00"});
        EXPECT_EQ(sent.filter(QRegularExpression("^Label [23] ")), row.sent) << row.value.toStdString();
        // The name of the row is written and its timer started whatever the
        // result; the lane time's own timer only for a time.
        EXPECT_EQ(sent.value(0), "Label 1 Text Muster") << row.value.toStdString();
        const Starts& starts = swim.console.timers.starts;
        const auto started = [&](int label) {
            return std::count(starts.begin(), starts.end(), std::pair{K::DelayTimeLaneTime, label}) == 1;
        };
        EXPECT_TRUE(started(1)) << row.value.toStdString();
        EXPECT_TRUE(started(3)) << row.value.toStdString();
        EXPECT_EQ(started(2), row.laneTimeTimer) << row.value.toStdString();
    }
}

// Every content of the lane-time table on place row 1 and competitor 5's list
// row, with and without a competitor.
TEST(NetworkDisplayTime, LaneTimeFillsEveryContentOfTheRowAndList) {
    const LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QeString::SetLocaleSeparators(':', '.');
    const std::vector<LabelSettings> design = {
        {0, 3, 0, 0},   {0, 4, 0, 0},   {0, 5, 0, 0},   {0, 6, 0, 0},   {0, 7, 0, 0},   {0, 8, 0, 0},
        {0, 42, 0, 0},  {0, 95, 0, 0},  {0, 97, 0, 0},  {0, 98, 0, 0},  {0, 99, 0, 0},  {0, 100, 0, 0},
        {0, 101, 0, 0}, {0, 102, 0, 0}, {0, 103, 0, 0}, {0, 121, 0, 0}, {0, 122, 0, 0}, {0, 133, 0, 0},
        {0, 42, 5, 4},  {0, 95, 5, 4},  {0, 122, 5, 4}, {0, 133, 5, 4},
        // Not in the table for their position or content:
        {0, 4, 5, 4},   {0, 9, 0, 0},   {0, 42, 1, 0},  {0, 133, 1, 7}, {0, 96, 0, 0}, {0, 3, 5, 4},
    };
    struct Row {
        QByteArray record;
        int heatLaps;
        QStringList sent;
        std::vector<int> timers; // labels whose lane-time timer starts
    };
    const Row rows[] = {
        {"Time\t5\tLaneTime\t652300\t\t1\t\t2\t\t100.00",
         3,
         {"Label 0 Text 5",          "Label 1 Text Muster",       "Label 2 Text anna",
          "Label 3 Text Muster anna", "Label 4 Text anna Muster",  "Label 5 Text AUT",
          "Label 6 Text 1",          "Label 7 Text 1:05.23",      "Label 8 Text C1",
          "Label 9 Text 3.7.1990",   "Label 10 Text W",           "Label 11 Text K",
          "Label 12 Text SC Wien",   "Label 13 Text R",           "Label 14 Text S",
          "Label 15 Text A. Muster, SC Wien", "Label 16 Text 2",  "Label 17 Text 100m",
          "Label 18 Text 1",         "Label 19 Text 1:05.23",     "Label 20 Text 2",
          "Label 21 Text 100m",      "Label 25 Text 100m"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 21, 25}},
        // The lap reaches the heat's laps: no timer.
        {"Time\t5\tLaneTime\t652300\t\t1\t\t3\t\t100.00", 3, {}, {}},
        // No competitor, a result code, lap 0 and a distance without a point.
        {"Time\tx\tLaneTime\t-3\t\t1\t\t0\t\t5",
         3,
         {"Label 0 Text  ", "Label 1 Text  ", "Label 2 Text  ", "Label 3 Text  ", "Label 4 Text  ",
          "Label 5 Text  ", "Label 6 Text ", "Label 7 Text DNF", "Label 8 Text  ", "Label 9 Text  ",
          "Label 10 Text  ", "Label 11 Text  ", "Label 12 Text  ", "Label 13 Text  ", "Label 14 Text  ",
          "Label 15 Text  ", "Label 16 Text  ", "Label 17 Text "},
         {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 17}},
        // Place 2 of competitor 5: only the list row, and the current
        // distance keeps its text.
        {"Time\t5\tLaneTime\t0\t\t2\t\t7\t\t50.0",
         3,
         {"Label 18 Text 2", "Label 19 Text 0", "Label 20 Text 7", "Label 21 Text 50m"},
         {}},
    };
    for (const Row& row : rows) {
        FakeConsole console;
        for (size_t i = 0; i < design.size(); ++i)
            console.tables.DesignLabelTable[i] = design[i];
        console.tables.MaxLabelIndex = int(design.size()) - 1;
        console.tables.HeatLaps = row.heatLaps;
        TCompetitor& c = console.store[5];
        c = {"anna", "Muster", "C1", 1990 * 65536 + 7 * 256 + 3, "AUT", "W", "T", "K", "SC Wien", "R", "H", "S"};
        NetworkDisplay reader(console);
        reader.DisplayDataUDPRead(row.record);
        if (!row.sent.isEmpty()) {
            EXPECT_EQ(console.sent, row.sent) << row.record.toStdString();
        }
        std::vector<int> timers;
        for (const auto& [kind, index] : console.timers.starts) {
            EXPECT_EQ(kind, K::DelayTimeLaneTime);
            timers.push_back(index);
        }
        EXPECT_EQ(timers, row.timers) << row.record.toStdString();
        EXPECT_EQ(c.LastName, "Muster"); // the store is only read
    }
}

// A "Birthday" value is stored before the competitor's list labels get its
// date, so the store keeps it also when it is no date (the list label's
// conversion then raises and ends the datagram); the place row shows the
// stored value's day, month and year as plain signed numbers, whatever they
// are.
TEST(NetworkDisplayTime, ThePlaceRowShowsTheStoredBirthdayAsItsNumbers) {
    const LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto packed = [](int year, int month, int day) { return year * 65536 + month * 256 + day; };
    struct Row {
        QByteArray birthday; // the value of the Birthday record; none: no record came
        qint32 stored;
        QStringList list; // the commands of the Birthday record
        bool exception;
        QString placeRow;
    };
    const QStringList refused = {"Label 7 Text 5"};
    const Row rows[] = {
        {QByteArray::number(packed(1990, 7, 3)), packed(1990, 7, 3), {"Label 7 Text 5", "Label 12 Text 03/07/1990"},
         false, "3.7.1990"},
        {QByteArray::number(packed(9999, 12, 31)), packed(9999, 12, 31), {"Label 7 Text 5", "Label 12 Text 31/12/9999"},
         false, "31.12.9999"},
        {{}, 0, {}, false, "0.0.0"},
        {QByteArray::number(packed(10000, 7, 3)), packed(10000, 7, 3), refused, true, "3.7.10000"},
        {QByteArray::number(packed(1990, 13, 3)), packed(1990, 13, 3), refused, true, "3.13.1990"},
        {QByteArray::number(packed(2023, 2, 29)), packed(2023, 2, 29), refused, true, "29.2.2023"},
        {QByteArray::number(packed(0, 7, 3)), packed(0, 7, 3), refused, true, "3.7.0"},
        {QByteArray::number(packed(1990, 7, 200)), packed(1990, 7, 200), refused, true, "-56.7.1990"},
        {QByteArray::number(packed(-5, 7, 3)), packed(-5, 7, 3), refused, true, "3.7.-5"},
        {"0", 0, refused, true, "0.0.0"},
        {"-1", -1, refused, true, "-1.-1.-1"},
        {"abc", 0, refused, true, "0.0.0"},
    };
    for (const Row& row : rows) {
        const std::string name = row.birthday.isNull() ? std::string("none") : row.birthday.toStdString();
        Swimming swim;
        swim.console.tables.DesignLabelTable[16] = {0, 98, 0, 0}; // place 1 birthday
        // A valid birthday first: the value that comes later replaces it.
        QByteArray first = "Competitor\t5\tLastName\tMuster";
        if (!row.birthday.isNull())
            first += "\r\nCompetitor\t5\tBirthday\t" + QByteArray::number(packed(1980, 1, 2));
        swim.setUp({first});
        if (!row.birthday.isNull())
            swim.run({"Competitor\t5\tBirthday\t" + row.birthday});
        EXPECT_EQ(swim.console.sent, row.list) << name;
        EXPECT_EQ(swim.console.store[5].Birthday, row.stored) << name;
        EXPECT_EQ(!swim.console.dllMemo.filter("Exception occured: ").isEmpty(), row.exception) << name;
        swim.console.sent.clear();
        const QStringList sent = swim.run({"Time\t5\tLaneTime\t652300\t\t1"});
        EXPECT_TRUE(sent.contains("Label 16 Text " + row.placeRow)) << name << " " << sent.join(" | ").toStdString();
    }
}

TEST(NetworkDisplayTime, LaneTimeTimersStartWhileTheLapIsBelowTheHeatsLaps) {
    const FlagFolder flags;
    struct Row {
        int heatLaps;
        QByteArray lap;
        QByteArray nation;
        Starts starts;
        Starts stopped;
    };
    const Starts all = {{K::DelayTimeLaneTime, 1}, {K::DelayTimeLaneTime, 2}, {K::DelayTimeLaneTime, 3},
                        {K::DelayTimeLaneTime, 11}, {K::DelayTimeLaneTimeImage, 0}};
    const Starts labels(all.begin(), all.end() - 1);
    const Starts image = {{K::DelayTimeLaneTimeImage, 0}};
    const Row rows[] = {
        {0, "0", "AUT", {}, {}},
        {0, "x", "AUT", all, {}},
        {0, "", "AUT", all, {}},
        {0, "-1", "AUT", all, {}},
        {4, "1", "AUT", all, {}},
        {4, "3", "AUT", all, {}},
        {4, "4", "AUT", {}, {}},
        {4, "5", "AUT", {}, {}},
        // No flag: the image's timer is stopped.
        {4, "1", "XYZ", all, image},
        {4, "4", "XYZ", {}, image},
        {4, "1", "", all, image},
    };
    for (const Row& row : rows) {
        Swimming swim(flags.path());
        swim.console.tables.HeatLaps = row.heatLaps;
        swim.setUp({"Competitor\t5\tNation\t" + row.nation});
        swim.run({"Time\t5\tLaneTime\t652300\t\t1\t\t" + row.lap + "\t\t100.00"});
        const std::string name = std::to_string(row.heatLaps) + " laps, lap " + row.lap.toStdString();
        EXPECT_EQ(swim.console.timers.starts, row.starts) << name;
        EXPECT_EQ(swim.console.timers.stopped, row.stopped) << name;
    }
    // Without a competitor the flag is hidden and its timer stopped.
    Swimming swim(flags.path());
    swim.console.tables.HeatLaps = 4;
    swim.run({"Time\t-1\tLaneTime\t652300\t\t1\t\t1\t\t100.00"});
    EXPECT_EQ(swim.console.timers.starts, labels);
    EXPECT_EQ(swim.console.timers.stopped, image);
}

// Time records with every item and bad fields on the swimming design with
// competitors in the store: no error, and the reader goes on.
TEST(NetworkDisplayBadInput, TimeRecordsWithAnyFieldsLeaveTheReaderWorking) {
    const FlagFolder flags;
    Swimming swim(flags.path());
    swim.console.debug = false;
    swim.console.tables.DesignLabelTable[16] = {0, 98, 0, 0};
    swim.console.tables.DesignLabelTable[17] = {0, 121, 0, 0};
    swim.setUp({"Competitor\t5\tLastName\tMuster\r\nCompetitor\t5\tNation\tAUT\r\n"
                "Competitor\t0\tFirstName\t\r\n"});
    // A birthday that is no date is shown as its numbers.
    swim.console.store[5].Birthday = -1;
    const QStringList items = {"Ready", "RunningTime", "ReactionTime", "LaneTime", "FinishTime", ""};
    const QStringList values = {"", "-1", "0", "5", "999", "1000", "-5", "2147483647", "-2147483648",
                                "2147483648", "99999999999999999999", "abc", "\n", "1.5", ".", "..\\..\\x",
                                QString(1, QChar(0)), QString(1, QChar(0xfffd))};
    int rows = 0;
    for (const QString& item : items) {
        for (int fields = 1; fields <= 12; ++fields) {
            for (int v = 0; v < values.size(); ++v) {
                QStringList record = {"Time"};
                for (int f = 2; f <= fields; ++f)
                    record << (f == 3 ? item : values[(v + f) % values.size()]);
                for (const char* end : {"", "\r", "\r\n"}) {
                    swim.reader.DisplayDataUDPRead((record.join(u'\t') + QLatin1String(end)).toUtf8());
                    ++rows;
                }
            }
        }
    }
    const QString big(1 << 20, u'5');
    for (const int at : {2, 4, 6, 8, 10}) {
        QStringList record = {"Time", "5", "LaneTime", "652300", "", "1", "", "1", "", "100.00"};
        record[at - 1] = big;
        swim.reader.DisplayDataUDPRead(record.join(u'\t').toUtf8());
        ++rows;
    }
    EXPECT_GT(rows, 3000);
    EXPECT_TRUE(swim.console.dllMemo.filter("Exception").isEmpty());
    // No command carries a line break (a display client would split it).
    EXPECT_TRUE(swim.console.sent.filter(QRegularExpression("[\r]")).isEmpty());
    for (const auto& [kind, index] : swim.console.timers.starts)
        EXPECT_TRUE(index >= 0 && index <= (kind == K::DelayTimeLaneTimeImage ? 24 : 22));
    swim.console.sent.clear();
    swim.reader.DisplayDataUDPRead("Time\t1\tRunningTime\t123400");
    EXPECT_EQ(swim.console.sent, QStringList{"Label 0 Text 12.34"});
}
