#pragma once
// The Bosch matrix-display feed for the device simulator: lines of ESC, a
// filler, the line digit and three fields (3, 18 and 9 characters) ending
// in CR, in the OEM code page (CP850).

#include "console/simulator/mbx_simulator.h"

#include <QByteArray>
#include <QString>

namespace vistrel::console::simulator {

// One line: ESC, a blank, the digit of line (0..9; any other number gives
// "?"), the first field right-aligned in 3, a blank, the second field
// left-aligned in 18, a blank, the third right-aligned in 9 and CR. Longer
// fields are cut to their width.
QByteArray boschLine(int line, const QString& first, const QString& second, const QString& third);

// The commands of the multisport simulator plus
//   line N FIRST|SECOND|THIRD
// which writes one feed line (the fields as written, blanks kept).
class BoschCommands {
public:
    BoschCommands(Line& line, std::function<void(const QString&)> out) : m_out(out), m_line(line), m_other(line, out) {}

    bool run(const QString& commandLine);
    static QString help();

private:
    std::function<void(const QString&)> m_out;
    Line& m_line;
    Commands m_other;
};

} // namespace vistrel::console::simulator
