#pragma once
// The lines of a ZRQ display-board interface (ZRQ, Brisq, QVD) as the
// device simulator writes them, each ending in CR: result rows in the
// narrow form (rank or lane at position 11) and the wide form (a three-
// character text at 2 to 4, the rank at 22 and 23), running-time rows,
// time lines, count lines and the clear line; and a short swimming heat of
// eight lanes made of them.

#include "console/simulator/basketball_match.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vistrel::console::simulator::zrq {

// A race time of hundredths as the board shows it, eight characters right
// aligned: " 1:05.27", "   59.12".
QByteArray resultTime(int hundredths);
// A running time of tenths, eight characters: "  1:23.4", "    12.3".
QByteArray runningTime(int tenths);

// A result row of 23 characters: row letter, the name flag ("N", or a blank
// when the row shows no name), position 11, the time (up to 8 characters,
// right aligned at 13 to 20).
QByteArray resultRow(char row, char at11, const QByteArray& time, bool named = true);
// A wide result row: the row letter, three characters at 2 to 4, the rank
// (up to 2 characters, right aligned at 22 and 23).
QByteArray wideRow(char row, const QByteArray& text3, const QByteArray& rank, const QByteArray& time,
                   bool named = true);
// A running time for a row: "." at 5 and the time from 13 on (20 characters).
QByteArray runningTimeRow(char row, const QByteArray& time);
// The current time alone (20 characters).
QByteArray timeLine(const QByteArray& time);
// Two counts (0 to 99): the first right aligned at 12 and 13, the second
// left aligned at 18 and 19 (" 3/4 " on the board).
QByteArray countLine(int first, int second);
// Clears the ranks and times of the board (23 characters).
QByteArray clearLine();

// A heat of eight lanes over four lengths whose winner swims `seconds`
// (held to 10 .. 600): the clear line at the start, the running time every
// tenth of a second until the last swimmer is in, the leader's split and
// the length count at every turn, and each swimmer's rank and time (lane
// oriented) as they finish; every line in its order and at its time, with
// notes such as "FINISH LANE 4 RANK 1 30.00".
std::vector<TimedFrame> swimmingHeat(int seconds);

} // namespace vistrel::console::simulator::zrq
