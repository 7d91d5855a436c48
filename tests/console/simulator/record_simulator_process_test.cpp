// The record simulator as a process: the datagrams a recorder on 127.0.0.1
// receives from it, their order, pace and the demonstration heat.
#include "console/simulator/swim_records.h"
#include "tests/support/qt_print.h"
#include "tests/support/event_loop.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <map>

using namespace vistrel::test;

namespace {

struct Arrival {
    QByteArray bytes;
    qint64 ms = 0;
};

// Runs the simulator with the arguments and the commands on its standard
// input while a socket on 127.0.0.1 records every datagram.
struct Played {
    QList<Arrival> arrivals;
    QStringList out;
    QString err;
    int exitCode = -1;

    QList<QByteArray> datagrams() const {
        QList<QByteArray> list;
        for (const Arrival& a : arrivals)
            list << a.bytes;
        return list;
    }
};

Played play(QStringList arguments, const QStringList& commands, bool withPort = true, int ms = 20000) {
    Played run;
    QUdpSocket recorder;
    if (!recorder.bind(QHostAddress::LocalHost, 0)) {
        ADD_FAILURE() << "no recorder socket";
        return run;
    }
    recorder.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    if (withPort)
        arguments << "--port" << QString::number(recorder.localPort());
    QProcess process;
    process.start(QStringLiteral(RECORD_SIMULATOR_PATH), arguments);
    if (!process.waitForStarted(vistrel::test::HangMs)) {
        ADD_FAILURE() << "the simulator did not start";
        return run;
    }
    for (const QString& c : commands)
        process.write((c + "\n").toUtf8());
    process.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    const auto drain = [&] {
        while (recorder.hasPendingDatagrams())
            run.arrivals << Arrival{recorder.receiveDatagram().data(), clock.elapsed()};
    };
    const bool ended = pumpUntil(
        [&] {
            drain();
            return process.state() == QProcess::NotRunning;
        },
        ms);
    if (!ended) {
        process.kill();
        process.waitForFinished(2000);
        ADD_FAILURE() << "the simulator did not end in time";
    }
    pumpFor(50);
    drain();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// The records of the datagrams, each split into its fields.
QList<QStringList> recordsOf(const QList<QByteArray>& datagrams) {
    QList<QStringList> records;
    for (const QByteArray& d : datagrams)
        for (const QString& r : QString::fromUtf8(d).split(QStringLiteral("\r\n")))
            records << r.split(u'\t');
    return records;
}

} // namespace

TEST(RecordSimulatorProcess, SendsTheExactRecordsInOrder) {
    const Played run =
        play({"--speed", "1000"},
             {"competitor 5 Anna|Muster|SC Wien|AUT|F|1990-07-03", "begin", "heat HeatNumber 3", "heat Laps 2", "end",
              "lanetime 5 1:05.23 1 2 100", "running 0 0.2", "raw Foo|1", "quit", "layout Init"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> expected = {
        "Competitor\t5\tFirstName\tAnna\r\nCompetitor\t5\tLastName\tMuster\r\nCompetitor\t5\tClubName\tSC Wien\r\n"
        "Competitor\t5\tNation\tAUT\r\nCompetitor\t5\tGender\tF\r\nCompetitor\t5\tBirthday\t130418435",
        "Heat\tHeatNumber\t3\r\nHeat\tLaps\t2",
        "Time\t5\tLaneTime\t652300\t\t1\t\t2\t\t100.00",
        "Time\t1\tRunningTime\t0",
        "Time\t1\tRunningTime\t1000",
        "Time\t1\tRunningTime\t2000",
        "Foo\t1",
    };
    EXPECT_EQ(run.datagrams(), expected);
    // A SENT line per datagram with its record and byte counts; nothing
    // after quit.
    QStringList lines{"READY"};
    for (const QByteArray& d : expected)
        lines << QStringLiteral("SENT %1 %2").arg(d.count("\r\n") + 1).arg(d.size());
    lines << "DONE";
    EXPECT_EQ(run.out, lines);
}

TEST(RecordSimulatorProcess, RunningTimeComesTenTimesASecond) {
    // Six records over half a second; ten times faster in a twentieth.
    const Played real = play({}, {"running 0 0.5"});
    ASSERT_EQ(real.arrivals.size(), 6);
    const qint64 span = real.arrivals.last().ms - real.arrivals.first().ms;
    EXPECT_GE(span, 400);
    EXPECT_LT(span, 3000);
    const Played fast = play({"--speed", "10"}, {"running 0 1.9"});
    ASSERT_EQ(fast.arrivals.size(), 20);
    EXPECT_LT(fast.arrivals.last().ms - fast.arrivals.first().ms, span);
}

TEST(RecordSimulatorProcess, TheDemonstrationHeatHasItsParts) {
    const Played run = play({"--speed", "1000", "--script", SIMULATOR_SCRIPTS "/swimming_heat.script"}, {});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.join(u'\n').contains("ERROR")) << run.out.join(u'\n').toStdString();
    EXPECT_EQ(run.out.filter(QRegularExpression("^SENT ")).size(), run.arrivals.size());

    const QList<QStringList> records = recordsOf(run.datagrams());
    // The start list of 8 lanes, with names, clubs and nations, each time in
    // one datagram: after each page of the first heat (start list, race,
    // results), whose display is drawn anew, and for the second heat.
    int startLists = 0;
    for (const QByteArray& d : run.datagrams())
        if (d.count("Competitor\t") == 48)
            ++startLists;
    EXPECT_EQ(startLists, 4);
    std::map<QString, int> items;
    for (const QStringList& r : records)
        if (r[0] == u"Competitor")
            ++items[r.value(2)];
    for (const char* item : {"FirstName", "LastName", "ClubName", "Nation", "Gender", "Birthday"})
        EXPECT_EQ(items[item], 32) << item;

    // The running time goes up a tenth of a second a record, every record
    // alone in its datagram.
    int running = 0;
    int last = -1;
    for (const QByteArray& d : run.datagrams()) {
        const QStringList r = QString::fromUtf8(d).split(u'\t');
        if (r.value(2) != u"RunningTime")
            continue;
        ++running;
        EXPECT_EQ(r.size(), 4);
        EXPECT_GT(r[3].toInt(), last);
        last = r[3].toInt();
    }
    EXPECT_EQ(running, 564); // 0 to 56.3 s
    EXPECT_EQ(last, 563000);

    // Ready, 8 reaction times without a rank (a display's place column
    // shows results only), a disqualification in the race and in the
    // results, and a tie for a place at the finish and in the results.
    int ready = 0, reactions = 0, ranked = 0, disqualified = 0;
    std::map<QString, int> finishPlaces;
    for (const QStringList& r : records) {
        if (r[0] != u"Time")
            continue;
        ready += r[2] == u"Ready";
        reactions += r[2] == u"ReactionTime";
        ranked += r[2] == u"ReactionTime" && !r.value(5).isEmpty();
        if (r[2] == u"LaneTime" && r[3] == u"-2")
            ++disqualified;
        if (r[2] == u"LaneTime" && r.size() == 10 && r[9] == u"100.00")
            ++finishPlaces[r[5]];
    }
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(reactions, 8);
    EXPECT_EQ(ranked, 0);
    EXPECT_EQ(disqualified, 2);
    EXPECT_EQ(finishPlaces,
              (std::map<QString, int>{{"", 1}, {"1", 2}, {"2", 2}, {"3", 4}, {"5", 2}, {"6", 2}, {"7", 2}}));

    // The heat change follows the first heat's results.
    QStringList heats;
    for (const QStringList& r : records)
        if (r[0] == u"Heat" && r.value(1) == u"HeatNumber")
            heats << r.value(2);
    EXPECT_EQ(heats, QStringList({"3", "3", "3", "4"}));
}

TEST(RecordSimulatorProcess, RefusesOtherAddressesAndBadOptions) {
    struct Case {
        QStringList arguments;
        bool withPort;
        int exitCode;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--host", "127.0.0.2"}, true, 2, "127.0.0.1 only"},
        {{"--host", "localhost"}, true, 2, "127.0.0.1 only"},
        {{"--host", "0.0.0.0"}, true, 2, "127.0.0.1 only"},
        {{"--host", "::1"}, true, 2, "127.0.0.1 only"},
        {{"--speed", "0"}, true, 2, "--speed"},
        {{}, false, 2, "--port is missing"},
        {{"--port", "70000"}, false, 2, "--port"},
        {{"--help"}, false, 0, "lanetime N TIME PLACE LAP METRES"},
    };
    for (const Case& c : cases) {
        const Played run = play(c.arguments, {"layout Init"}, c.withPort, 5000);
        const std::string name = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_TRUE(run.err.contains(c.message)) << name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.arrivals.isEmpty()) << name;
        EXPECT_TRUE(run.out.isEmpty()) << name;
    }
}
