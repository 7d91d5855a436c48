#pragma once
// A short basketball-style match as the multisport console sends it: the
// main game packet every tenth of a second with the running clock (minutes
// and seconds, the last minute in seconds and tenths), the shot clock,
// scores, possession and team fouls; personal-foul and last-foul packets
// after each foul; the game horn when the clock runs out.

#include <QByteArray>
#include <QString>
#include <vector>

namespace vistrel::console::simulator {

struct TimedFrame {
    // Game time from the start of the match, in ms.
    int ms = 0;
    QByteArray frame;
    // What happened, for the operator ("GOAL HOME 2:0"); empty for the
    // clock's own packets.
    QString note;
};

// The match over the given length of game time (held to 10 s .. 60 min),
// every frame in the order and at the time it is sent.
std::vector<TimedFrame> basketballMatch(int seconds);

} // namespace vistrel::console::simulator
