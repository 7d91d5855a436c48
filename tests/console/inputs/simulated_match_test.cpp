// The device simulator's scripted match: what a scoreboard design shows
// when the console reads it, and the simulator playing it on a
// pseudo-terminal.
#include "console/simulator/basketball_match.h"
#include "console/simulator/mbx_simulator.h"
#include "game_fakes.h"
#include "tests/support/pty_pair.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

// Checks the scripted basketball match and the simulator that plays it. The first test feeds each
// timed frame of a 70-second match into a GameRig built from the Scoreboard design. It gathers the
// clock texts sent for label 0 and the frame notes, then checks each label's last text against the
// final score and the foul count. The second test checks the clamping of the match length. The
// third runs the match through simulator Commands on a pseudo-terminal, where a reader thread
// collects the bytes from the slave side, and then replays those bytes through the rig.
const QStringList Scoreboard = {
    "Label 0 Settings 0 55 0 0", "Label 1 Settings 0 58 6 0", "Label 2 Settings 0 58 7 0",
    "Label 3 Settings 0 59 0 0", "Label 4 Settings 0 61 6 0", "Label 5 Settings 0 61 7 0",
    "Label 6 Settings 0 56 0 0", "Label 7 Settings 0 62 6 3", "Label 8 Settings 0 92 0 0",
    "Label 9 Settings 0 87 6 0",
};

// The last text each label got.
std::map<int, QString> lastTexts(const QStringList& commands) {
    std::map<int, QString> texts;
    for (const QString& c : commands) {
        // w.value(2) yields an empty string on short commands, so they are skipped; section(' ',
        // 3) keeps the rest, spaces included, and a later command for the same label overwrites an
        // earlier one.
        const QStringList w = c.split(u' ');
        if (w.value(2) == u"Text")
            texts[w[1].toInt()] = c.section(u' ', 3);
    }
    return texts;
}

} // namespace

TEST(SimulatedMatch, TheScoreboardFollowsTheGame) {
    const std::vector<simulator::TimedFrame> match = simulator::basketballMatch(70);
    GameRig rig(Scoreboard);
    QStringList times;
    QStringList notes;
    int last = -1;
    for (const simulator::TimedFrame& f : match) {
        // Frame times must not decrease; last starts at -1 so a first frame at 0 passes.
        EXPECT_GE(f.ms, last);
        last = f.ms;
        if (!f.note.isEmpty())
            notes << f.note;
        if (!f.frame.isEmpty())
            rig.input.framer().receiveBytes(f.frame);
        for (const QString& d : rig.datagrams())
            if (d.startsWith("Label 0 Text "))
                times << d.mid(13);
    }
    // The clock runs down through minutes and seconds into seconds and
    // tenths, every tenth of the last minute shown once.
    ASSERT_FALSE(times.isEmpty());
    EXPECT_EQ(times.first(), "1:10");
    EXPECT_TRUE(times.contains("1:00"));
    EXPECT_TRUE(times.contains("59.9"));
    EXPECT_TRUE(times.contains("0.1"));
    EXPECT_EQ(times.last(), "0.0");
    // 1:10 down to 1:00 gives 11 whole-second texts, and 59.9 down to 0.0 gives 600 tenths.
    EXPECT_EQ(times.size(), 11 + 600);
    // Goals, fouls and the end.
    EXPECT_EQ(notes.filter("GOAL").size(), 11);
    EXPECT_EQ(notes.filter("FOUL").size(), 7);
    ASSERT_TRUE(notes.last().startsWith("END "));
    const std::map<int, QString> shown = lastTexts(rig.host.commands);
    // Dropping "END " leaves the score, compared with labels 1 and 2 joined by a colon.
    const QString score = notes.last().mid(4);
    EXPECT_EQ(shown.at(1) + ":" + shown.at(2), score);
    EXPECT_EQ(shown.at(3), "1");
    // Labels 4 and 5 together must show the seven fouls counted in the notes.
    EXPECT_EQ(shown.at(4).toInt() + shown.at(5).toInt(), 7);
    EXPECT_FALSE(shown.at(8).isEmpty());
    // The game horn sounds at the end.
    EXPECT_TRUE(rig.horn.sounding());
    EXPECT_EQ(rig.horn.HornSoundFile, "440Hz.wav");
    EXPECT_EQ(rig.horn.pulseInterval(), 2000);
}

TEST(SimulatedMatch, LengthIsHeldToItsRange) {
    // A length of 0 is raised to 10 s and 100000 is cut to 3600 s; the last frame lies 1000 ms
    // past the length.
    EXPECT_EQ(simulator::basketballMatch(0).back().ms, 10 * 1000 + 1000);
    EXPECT_EQ(simulator::basketballMatch(100000).back().ms, 3600 * 1000 + 1000);
}

TEST(SimulatedMatch, TheSimulatorPlaysItFaster) {
    simulator::Line line;
    ASSERT_TRUE(line.isOpen()) << line.error().toStdString();
    QStringList said;
    simulator::Commands commands(line, [&](const QString& s) { said << s; });
    // The other side reads what the simulator writes.
    const int slave = ::open(line.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(slave, 0);
    GameRig rig(Scoreboard);
    std::thread reader;
    QByteArray received;
    std::atomic<bool> done{false};
    reader = std::thread([&] {
        char buffer[4096];
        while (!done) {
            const ssize_t n = ::read(slave, buffer, sizeof buffer);
            if (n > 0)
                received.append(buffer, n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(commands.run("# a comment"));
    EXPECT_TRUE(commands.run("match 20 40"));
    const qint64 elapsed = clock.elapsed();
    // This grace period lets the reader collect the last bytes before it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = true;
    reader.join();
    ::close(slave);
    // Playing the 20-second match has to take at least 450 ms but well under its real time.
    EXPECT_GE(elapsed, 450);
    EXPECT_LT(elapsed, 10000); // in real time it would take 20 s
    EXPECT_EQ(said.last(), "MATCH OVER");
    EXPECT_TRUE(said.filter("MATCH GOAL").size() >= 3);
    EXPECT_TRUE(commands.run("match 5"));
    EXPECT_TRUE(said.last().startsWith("ERROR match needs"));
    rig.input.framer().receiveBytes(received);
    const std::map<int, QString> shown = lastTexts(rig.host.commands);
    EXPECT_EQ(shown.at(0), "0.0");
    // After "match 5", the error is the last answer and MATCH OVER the second last, so the score
    // line is third from the end.
    EXPECT_EQ(shown.at(1) + ":" + shown.at(2), said[said.size() - 3].mid(10)) << said.join('|').toStdString();
}
