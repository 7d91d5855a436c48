#pragma once
// The device simulator playing a ZRQ display-board interface: the commands
// that say which lines it writes on its pseudo-terminal. The commands that
// do not depend on the device (raw bytes, noise, pauses, closing the line)
// are the multisport simulator's.

#include "console/simulator/mbx_simulator.h"

#include <functional>

namespace vistrel::console::simulator {

class ZrqCommands {
public:
    ZrqCommands(Line& line, std::function<void(const QString&)> out) : m_common(line, std::move(out)) {}

    // Runs one command line; false after "quit".
    bool run(const QString& commandLine);
    static QString help();

private:
    Commands m_common;
};

} // namespace vistrel::console::simulator
