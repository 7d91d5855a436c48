// The record simulator: plays an outside timing program for the console's
// network display input. It sends the records that the commands on standard
// input (or in a script file) ask for as UDP datagrams to a port on
// 127.0.0.1 and answers each datagram with a SENT line.
#include "console/simulator/command_input.h"
#include "console/simulator/record_simulator.h"
#include "console/simulator/simulator_options.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vistrel;
using console::simulator::RecordCommands;
using console::simulator::RecordLink;
using console::simulator::say;

namespace {

int usage(const char* problem) {
    return console::simulator::printUsage(
        "record_simulator", problem,
        QStringLiteral("Usage: record_simulator --port N [--host 127.0.0.1] [--speed N] [--script FILE]\n"
                       "  --port N      the console's \"Display DLL Port\"\n"
                       "  --host ADDR   the console's address: 127.0.0.1 only\n"
                       "  --speed N     waits and running time N times faster (1 to 1000, default 1)\n"
                       "  --script FILE read the commands from FILE instead of standard input\n\n") +
            RecordCommands::help());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    console::simulator::RecordSimulatorOptions options;
    if (options.parse(app.arguments()) != console::simulator::OptionParser::Outcome::Run)
        return usage(options.problem);

    RecordLink link(options.host, options.port);
    if (!link.isOpen()) {
        std::fprintf(stderr, "record_simulator: %s\n", link.error().toLocal8Bit().constData());
        return 2;
    }
    RecordCommands commands(
        [&link](const QByteArray& d) {
            if (link.send(d))
                return true;
            std::fprintf(stderr, "record_simulator: %s\n", link.error().toLocal8Bit().constData());
            return false;
        },
        say);
    commands.setSpeed(options.speed);
    say(QStringLiteral("READY"));

    if (!console::simulator::runCommandLines("record_simulator", options.script,
                                             [&commands](const QString& l) { return commands.run(l); }))
        return 1;
    commands.finish();
    say(QStringLiteral("DONE"));
    return 0;
}
