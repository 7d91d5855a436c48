// The multisport console's device simulator. It opens a pseudo-terminal,
// prints the path of its slave side (the serial device a program opens) and
// writes the frames that the commands on standard input (or in a script
// file) ask for. With --map N the slave becomes COMN in the settings store,
// so the console lists and opens it as that port.
#include "console/inputs/com_ports.h"
#include "console/simulator/bosch_lines.h"
#include "console/simulator/command_input.h"
#include "console/simulator/master_lines.h"
#include "console/simulator/mbx_simulator.h"
#include "console/simulator/simulator_options.h"
#include "console/simulator/zrq_commands.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vistrel;
using console::simulator::Commands;
using console::simulator::Line;
using console::simulator::say;

namespace {

// Prints the problem from option parsing with the usage text, and main returns whatever printUsage
// gives.
int usage(const char* problem) {
    return console::simulator::printUsage(
        "mbx_simulator", problem,
        QStringLiteral(
            "Usage: mbx_simulator [--protocol mbx|master|zrq|bosch] [--map N] [--pace BAUD] [--filler HH] [--script FILE]\n"
            "  --protocol P  what the line carries: mbx (the console's frames, default),\n"
            "                master (swimming result lines; its commands: --protocol master --help),\n"
            "                zrq (display-board lines) or bosch (matrix-display lines; adds the command line)\n"
            "  --map N       make the line COMN in the settings store (Ports key)\n"
            "  --pace BAUD   write each byte in the time a line of BAUD takes for it\n"
            "  --filler HH   the first byte of each pair (hex, default 00)\n"
            "  --script FILE read the commands from FILE instead of standard input\n\n") +
            Commands::help() + QStringLiteral("\n\n") + console::simulator::ZrqCommands::help());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    console::simulator::DeviceSimulatorOptions options;
    const auto outcome = options.parse(app.arguments());
    // Help under the master protocol shows that protocol's own command list instead of the general
    // usage; this is checked before the general outcome test below.
    if (outcome == console::simulator::OptionParser::Outcome::Help && options.protocol == u"master") {
        say(console::simulator::MasterCommands::help());
        return 0;
    }
    // Help for any other protocol, or a parse problem, ends in the usage text.
    if (outcome != console::simulator::OptionParser::Outcome::Run)
        return usage(options.problem);
    const int map = options.map;
    const QString& script = options.script;
    const QString& protocol = options.protocol;

    Line line;
    // The pseudo-terminal is opened when the Line is made; without it nothing can be sent, so the
    // program exits with 1.
    if (!line.isOpen()) {
        std::fprintf(stderr, "mbx_simulator: no pseudo-terminal: %s\n", line.error().toLocal8Bit().constData());
        return 1;
    }
    // The pace is set before anything is written, so every frame follows it.
    line.setPace(options.pace);
    // The slave path is announced first, so a driving program learns the device to open before
    // READY.
    say(QStringLiteral("SLAVE ") + line.slavePath());
    if (map > 0) {
        try {
            // Writes value COMN with the slave path as its data under the current user's Ports
            // key; --map 3 gives "COM3".
            platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(console::PortsKey),
                                            QStringLiteral("COM") + QString::number(map), line.slavePath());
        } catch (const platform::RegistryError& e) {
            std::fprintf(stderr, "mbx_simulator: cannot map COM%d: %s\n", map, e.what());
            // A failed mapping exits before READY, so a driving program sees either READY or the
            // process ending.
            return 1;
        }
        say(QStringLiteral("MAPPED COM") + QString::number(map));
    }
    // READY comes after any MAPPED line and tells a driving program that commands may follow.
    say(QStringLiteral("READY"));

    if (protocol == u"zrq") {
        console::simulator::ZrqCommands zrq(line, say);
        // Each protocol runs its own command set over the same script or input; the exit code is 0
        // when the commands could be read and 1 when the script could not.
        return console::simulator::runCommandLines("mbx_simulator", script,
                                                   [&zrq](const QString& l) { return zrq.run(l); })
                   ? 0
                   : 1;
    }
    if (protocol == u"master") {
        // Master is given only a writer over the line, so it can write bytes but cannot pace or
        // close it.
        console::simulator::MasterCommands master([&line](const QByteArray& bytes) { return line.write(bytes); }, say);
        return console::simulator::runCommandLines("mbx_simulator", script,
                                                   [&master](const QString& l) { return master.run(l); })
                   ? 0
                   : 1;
    }
    if (protocol == u"bosch") {
        console::simulator::BoschCommands bosch(line, say);
        return console::simulator::runCommandLines("mbx_simulator", script,
                                                   [&bosch](const QString& l) { return bosch.run(l); })
                   ? 0
                   : 1;
    }
    // Any protocol value not matched above, including the default mbx, gets the console packet
    // commands.
    Commands commands(line, say);
    // The filler is narrowed to one byte, the first byte of each pair in console packets.
    commands.filler = static_cast<unsigned char>(options.filler);
    const bool read = console::simulator::runCommandLines("mbx_simulator", script,
                                                          [&commands](const QString& l) { return commands.run(l); });
    return read ? 0 : 1;
}
