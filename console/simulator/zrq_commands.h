#pragma once
// The device simulator playing a ZRQ display-board interface: the commands
// that say which lines it writes on its pseudo-terminal.

#include "console/simulator/mbx_simulator.h"

#include <functional>

namespace vistrel::console::simulator {

class ZrqCommands {
public:
    ZrqCommands(Line& line, std::function<void(const QString&)> out) : m_line(line), m_out(std::move(out)) {}

    // Runs one command line; false after "quit".
    bool run(const QString& commandLine);
    static QString help();

private:
    void send(const QByteArray& bytes);
    void playHeat(int seconds, int speed);
    void error(const QString& text);

    Line& m_line;
    std::function<void(const QString&)> m_out;
};

} // namespace vistrel::console::simulator
