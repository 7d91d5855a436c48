// The records of the record simulator, field by field as the console's
// network display input reads them, and the texts of its scripts.
#include "console/simulator/record_simulator.h"
#include "console/simulator/swim_records.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vistrel::console::simulator;

namespace {

// A labelled pair of record texts: what a builder gave and what the console's reader expects, with
// the name reported when they differ.
struct RecordCase {
    const char* name;
    QString built;
    QString expected;
};

} // namespace

// Each builder's output must match its expected text exactly, empty fields included; the result
// codes show up as -2, -3 and -4 in the time field. In the last case each separator character
// becomes one blank, so CR LF turns into two blanks.
TEST(SwimRecords, FieldsStandWhereTheReaderLooksForThem) {
    const std::vector<RecordCase> cases = {
        {"ready", swim::readyRecord(0), "Time\t1\tReady\t0"},
        {"running time", swim::runningTimeRecord(123400), "Time\t1\tRunningTime\t123400"},
        // Field 6 the rank.
        {"reaction", swim::reactionTimeRecord(4, 6200, 2), "Time\t4\tReactionTime\t6200\t\t2"},
        // Fields 6 place, 8 lap, 10 distance with a point.
        {"lane time", swim::laneTimeRecord(5, 652300, 1, 2, 100), "Time\t5\tLaneTime\t652300\t\t1\t\t2\t\t100.00"},
        {"lane time at a turn", swim::laneTimeRecord(3, 265100, 12, 1, 50),
         "Time\t3\tLaneTime\t265100\t\t12\t\t1\t\t50.00"},
        // A disqualification has no place, lap or distance: empty fields,
        // which the reader takes as -1 and as no distance.
        {"disqualified", swim::laneTimeRecord(7, swim::Disqualified, 0, 0, 0), "Time\t7\tLaneTime\t-2\t\t\t\t\t\t"},
        {"did not finish", swim::laneTimeRecord(2, swim::DidNotFinish, 0, 1, 0), "Time\t2\tLaneTime\t-3\t\t\t\t1\t\t"},
        {"did not start", swim::laneTimeRecord(2, swim::DidNotStart, 0, 0, 0), "Time\t2\tLaneTime\t-4\t\t\t\t\t\t"},
        {"competitor", swim::competitorRecord(5, "LastName", "Muster"), "Competitor\t5\tLastName\tMuster"},
        {"competitor with blanks", swim::competitorRecord(8, "ClubName", "PSV Eindhoven"),
         "Competitor\t8\tClubName\tPSV Eindhoven"},
        {"heat", swim::itemRecord("Heat", "HeatName", "Final A"), "Heat\tHeatName\tFinal A"},
        {"settings", swim::itemRecord("Settings", "DelayTimeLaneTime", "50000"), "Settings\tDelayTimeLaneTime\t50000"},
        {"layout", swim::layoutRecord("LaneOriented"), "Layout\tLaneOriented"},
        // A TAB would shift the fields behind it, CR or LF split the record.
        {"separators in a value", swim::competitorRecord(1, "ClubName", "SC\tWien\r\nNord"),
         "Competitor\t1\tClubName\tSC Wien  Nord"},
    };
    // The cases are independent, so one wrong record does not hide the others.
    for (const RecordCase& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.name;
}

TEST(SwimRecords, AnEntrantsRecordsNameTheFirstNameBeforeTheRest) {
    // The birthday is packed as year * 65536 + month * 256 + day, here 2004 * 65536 + 7 * 256 + 8
    // = 131335944. The records come in the order first name, last name, club, nation, gender,
    // birthday.
    swim::Entrant e{4, "Élie", "Moreau", "CN Lyon", "FRA", "M", *swim::packedDate(2004, 7, 8)};
    EXPECT_EQ(swim::entrantRecords(e),
              QStringList({"Competitor\t4\tFirstName\tÉlie", "Competitor\t4\tLastName\tMoreau",
                           "Competitor\t4\tClubName\tCN Lyon", "Competitor\t4\tNation\tFRA", "Competitor\t4\tGender\tM",
                           "Competitor\t4\tBirthday\t" + QString::number(2004 * 65536 + 7 * 256 + 8)}));
    // A birthday of 0 stands for no date; only the count of records is checked, five instead of
    // six.
    e.birthday = 0;
    EXPECT_EQ(swim::entrantRecords(e).size(), 5) << "no birthday record without a date";
}

// Records are joined with CR LF, with none after the last one. The text is encoded as UTF-8, so É
// becomes the two bytes C3 89, and an empty list gives an empty datagram.
TEST(SwimRecords, ADatagramHasCrLfBetweenRecordsAndIsUtf8) {
    EXPECT_EQ(swim::datagram({"Time\t1\tRunningTime\t1000"}), QByteArray("Time\t1\tRunningTime\t1000"));
    EXPECT_EQ(swim::datagram({"Competitor\t4\tFirstName\tÉlie", "Layout\tInit"}),
              QByteArray("Competitor\t4\tFirstName\t\xC3\x89lie\r\nLayout\tInit"));
    EXPECT_EQ(swim::datagram({}), QByteArray());
}

// Only YYYY-MM-DD with two-digit month and day is read, and only for a real calendar day.
// 2024-02-29 passes as a leap day, while 2023-02-29, month 13, day 0 and year 0 give nothing. For
// example, 1990 * 65536 + 7 * 256 + 3 = 130416640 + 1792 + 3 = 130418435.
TEST(SwimRecords, DatesArePackedYearMonthDay) {
    struct Case {
        const char* text;
        std::optional<int> packed;
    };
    const std::vector<Case> cases = {
        {"1990-07-03", 1990 * 65536 + 7 * 256 + 3}, // 130418435
        {"2026-12-31", 2026 * 65536 + 12 * 256 + 31},
        {"2024-02-29", 2024 * 65536 + 2 * 256 + 29},
        {"2023-02-29", std::nullopt},
        {"1990-13-01", std::nullopt},
        {"1990-00-10", std::nullopt},
        {"1990-07-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"1990-7-3", std::nullopt},
        {"03.07.1990", std::nullopt},
        {"", std::nullopt},
    };
    // parseDate must agree with packedDate for good dates and give no value for all others.
    for (const Case& c : cases)
        EXPECT_EQ(swim::parseDate(c.text), c.packed) << c.text;
    EXPECT_EQ(swim::packedDate(1990, 7, 3), 130418435);
}

// Times are in ten-thousandths of a second: "1:05.23" is 65.23 s, which gives 652300. Minutes are
// optional, but seconds after a colon need two digits below 60, and at most four decimals are
// read. 214748.3647 is the largest value an int holds, so one ten-thousandth more fails. Only the
// upper-case codes DSQ, DNF and DNS are accepted, giving -2, -3 and -4.
TEST(SwimRecords, TimesAreReadInTenThousandthsAndCodes) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const std::vector<Case> cases = {
        {"1:05.23", 652300},
        {"65.23", 652300},
        {"0.7", 7000},
        {"0", 0},
        {"26.5", 265000},
        {"0.6201", 6201},
        {"1:00", 600000},
        {"59:59.99", 35999900},
        {"214748.3647", 2147483647},
        {"DSQ", -2},
        {"DNF", -3},
        {"DNS", -4},
        {"214748.3648", std::nullopt},
        {"1:5.23", std::nullopt},
        {"1:60.00", std::nullopt},
        {"0.12345", std::nullopt},
        {"-1", std::nullopt},
        {"1,5", std::nullopt},
        {"dsq", std::nullopt},
        {"", std::nullopt},
        {" 1.0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swim::parseTime(c.text), c.value) << c.text;
}

TEST(RecordLink, OnlyTheLoopbackAddressIsAccepted) {
    EXPECT_TRUE(RecordLink::loopbackAddress("127.0.0.1").has_value());
    for (const char* host : {"127.0.0.2", "0.0.0.0", "10.0.0.1", "192.168.1.255", "255.255.255.255", "localhost", "::1",
                             "::ffff:127.0.0.1", "", "127.0.0.1:26"}) {
        EXPECT_FALSE(RecordLink::loopbackAddress(host).has_value()) << host;
        // A link built from a refused host is not open.
        EXPECT_FALSE(RecordLink(host, 47026).isOpen()) << host;
    }
    // A refused link sends nothing (addresses that stay on this machine,
    // should the check ever fail).
    for (const char* host : {"127.0.0.2", "0.0.0.0", "::1"})
        EXPECT_FALSE(RecordLink(host, 47026).send("Layout\tInit")) << host;
    // Even with the accepted address, a port outside 1 to 65535 leaves the link closed.
    EXPECT_FALSE(RecordLink("127.0.0.1", 0).isOpen());
    EXPECT_FALSE(RecordLink("127.0.0.1", 65536).isOpen());
}

namespace {

// The commands with their datagrams and answers kept.
struct Player {
    // The members are initialised in declaration order, so sent and answers exist before the
    // lambdas in commands can touch them.
    QList<QByteArray> sent;
    QStringList answers;
    // The send callback always reports success, so every datagram counts as delivered.
    RecordCommands commands{[this](const QByteArray& d) {
                                sent << d;
                                return true;
                            },
                            [this](const QString& a) { answers << a; }};
};

} // namespace

// Speed 1000 keeps timed commands from waiting at real pace. "running 1 1.3" gives one datagram
// per tenth from 1 s to 1.3 s. A reaction without a rank leaves the sixth field empty, and
// comments and empty lines send and answer nothing.
TEST(RecordCommands, EachCommandSendsItsRecords) {
    struct Case {
        const char* command;
        QList<QByteArray> datagrams;
    };
    const std::vector<Case> cases = {
        {"layout Startlist", {"Layout\tStartlist"}},
        {"settings DelayTimeLaneTime 50000", {"Settings\tDelayTimeLaneTime\t50000"}},
        {"heat HeatName Final A", {"Heat\tHeatName\tFinal A"}},
        {"heat Laps 2", {"Heat\tLaps\t2"}},
        {"event Discipline 100m Freestyle Men", {"Event\tDiscipline\t100m Freestyle Men"}},
        {"session SessionName Finals", {"Session\tSessionName\tFinals"}},
        {"meet City Graz", {"Meet\tCity\tGraz"}},
        {"meet Date 1990-07-03", {"Meet\tDate\t130418435"}},
        {"competitor 8 Daan|de Vries|PSV Eindhoven|NED|M",
         {"Competitor\t8\tFirstName\tDaan\r\nCompetitor\t8\tLastName\tde Vries\r\n"
          "Competitor\t8\tClubName\tPSV Eindhoven\r\nCompetitor\t8\tNation\tNED\r\nCompetitor\t8\tGender\tM"}},
        {"ready", {"Time\t1\tReady\t0"}},
        {"reaction 3 0.64 2", {"Time\t3\tReactionTime\t6400\t\t2"}},
        {"reaction 3 0.64", {"Time\t3\tReactionTime\t6400\t\t"}},
        {"lanetime 5 1:05.23 1 2 100", {"Time\t5\tLaneTime\t652300\t\t1\t\t2\t\t100.00"}},
        {"lanetime 7 DSQ 0 0 0", {"Time\t7\tLaneTime\t-2\t\t\t\t\t\t"}},
        {"raw Foo|1||x", {"Foo\t1\t\tx"}},
        {"running 1 1.3",
         {"Time\t1\tRunningTime\t10000", "Time\t1\tRunningTime\t11000", "Time\t1\tRunningTime\t12000",
          "Time\t1\tRunningTime\t13000"}},
        {"# a comment", {}},
        {"", {}},
    };
    // A fresh Player per case keeps datagrams and batches from leaking between cases.
    for (const Case& c : cases) {
        Player p;
        p.commands.setSpeed(1000);
        // run gives true for every command here; only quit, at the end of this file, is shown
        // giving false.
        EXPECT_TRUE(p.commands.run(c.command));
        EXPECT_EQ(p.sent, c.datagrams) << c.command;
        // Each datagram gets one SENT answer with its record count (CR LF count plus one) and its
        // byte size. For example, "Heat\tLaps\t2" answers SENT 1 11.
        EXPECT_EQ(p.answers.size(), c.datagrams.size()) << c.command;
        for (int i = 0; i < p.answers.size() && i < c.datagrams.size(); ++i)
            EXPECT_EQ(p.answers[i],
                      QStringLiteral("SENT %1 %2").arg(c.datagrams[i].count("\r\n") + 1).arg(c.datagrams[i].size()))
                << c.command;
    }
}

// Each bad command answers one line starting "ERROR ", sends nothing, and still lets reading go
// on. Among the cases are: a competitor with four fields or the number 1000 or -1, a rank of 0, a
// lane time without its distance, a running time that ends before it starts, and one beyond 3600
// s.
TEST(RecordCommands, WrongArgumentsSendNothing) {
    for (const char* command : {"layout",
                                "layout Init now",
                                "settings DelayTimeLaneTime -1",
                                "settings DelayTimeLaneTime abc",
                                "heat Laps",
                                "meet Date 1990-13-01",
                                "competitor 1 A|B|C|D",
                                "competitor 1000 A|B|C|D|M",
                                "competitor -1 A|B|C|D|M",
                                "competitor 1 A|B|C|D|M|1990-02-30",
                                "reaction 3 0.64 0",
                                "reaction x 0.64 1",
                                "reaction 3",
                                "reaction 3 0.64 2 1",
                                "lanetime 5 1:5.23 1 2 100",
                                "lanetime 5 DQ 1 2 100",
                                "lanetime 5 58.1 1 2",
                                "running 5 4",
                                "running 0 3600.1",
                                "pause x",
                                "swim",
                                "raw"}) {
        Player p;
        EXPECT_TRUE(p.commands.run(command));
        EXPECT_TRUE(p.sent.isEmpty()) << command;
        ASSERT_EQ(p.answers.size(), 1) << command;
        EXPECT_TRUE(p.answers[0].startsWith("ERROR ")) << command;
    }
}

// From 1000 s to 1259.9 s in tenths there are 2600 records. That batch is refused whole with one
// ERROR answer, and the next batch still goes out. Its two records are 20 and 23 bytes, plus one
// CR LF, which makes the 45 in SENT 2 45.
TEST(RecordCommands, ABatchBeyondOneDatagramIsNotSentAndTheNextIs) {
    Player p;
    p.commands.setSpeed(1000);
    // 2,600 running-time records of 27 bytes: more than a datagram holds.
    for (const char* command : {"begin", "running 1000 1259.9", "end", "begin", "running 0 0.1", "end"})
        EXPECT_TRUE(p.commands.run(command));
    EXPECT_EQ(p.sent, QList<QByteArray>({"Time\t1\tRunningTime\t0\r\nTime\t1\tRunningTime\t1000"}));
    ASSERT_EQ(p.answers.size(), 2);
    EXPECT_TRUE(p.answers[0].startsWith("ERROR 2600 records of ")) << p.answers[0].toStdString();
    EXPECT_EQ(p.answers[1], "SENT 2 45");
}

// 70000 bytes is more than one UDP datagram can carry, so the send fails and an error text is set.
// The link stays open, and the next small send succeeds.
TEST(RecordLink, AFailedDatagramLeavesTheLinkOpen) {
    RecordLink link("127.0.0.1", 47026);
    ASSERT_TRUE(link.isOpen());
    EXPECT_FALSE(link.send(QByteArray(70000, 'x')));
    EXPECT_FALSE(link.error().isEmpty());
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(link.send("Layout\tInit"));
}

// Between begin and end the records are collected and sent as one datagram when end comes. Here
// that is 17 + 2 + 11 = 30 bytes for the two heat records.
TEST(RecordCommands, ABatchIsOneDatagramAndQuitSendsAnOpenOne) {
    Player p;
    for (const char* command : {"begin", "heat HeatNumber 3", "heat Laps 2", "end"})
        EXPECT_TRUE(p.commands.run(command));
    EXPECT_EQ(p.sent, QList<QByteArray>({"Heat\tHeatNumber\t3\r\nHeat\tLaps\t2"}));
    EXPECT_EQ(p.answers, QStringList({"SENT 2 30"}));

    // An empty batch sends nothing; a batch still open at quit is sent.
    p.sent.clear();
    // begin then end with nothing between sends nothing. The second batch is left open, so its two
    // lane times are still held back.
    for (const char* command : {"begin", "end", "begin", "lanetime 1 55.30 3 2 100", "lanetime 6 55.30 3 2 100"})
        EXPECT_TRUE(p.commands.run(command));
    EXPECT_TRUE(p.sent.isEmpty());
    // quit gives false, which ends the reading of commands, and first sends the open batch as one
    // datagram.
    EXPECT_FALSE(p.commands.run("quit"));
    EXPECT_EQ(p.sent, QList<QByteArray>({"Time\t1\tLaneTime\t553000\t\t3\t\t2\t\t100.00\r\n"
                                         "Time\t6\tLaneTime\t553000\t\t3\t\t2\t\t100.00"}));
}
