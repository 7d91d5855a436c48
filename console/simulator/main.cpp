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
#include "console/simulator/zrq_commands.h"
#include "platform/numbers.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vistrel;
using console::simulator::Commands;
using console::simulator::Line;
using console::simulator::say;

namespace {

int usage(const char* problem) {
    if (problem)
        std::fprintf(stderr, "mbx_simulator: %s\n", problem);
    std::fprintf(stderr,
                 "Usage: mbx_simulator [--protocol mbx|master|zrq|bosch] [--map N] [--pace BAUD] [--filler HH] [--script FILE]\n"
                 "  --protocol P  what the line carries: mbx (the console's frames, default),\n"
                 "                master (swimming result lines; its commands: --protocol master --help),\n"
                 "                zrq (display-board lines) or bosch (matrix-display lines; adds the command line)\n"
                 "  --map N       make the line COMN in the settings store (Ports key)\n"
                 "  --pace BAUD   write each byte in the time a line of BAUD takes for it\n"
                 "  --filler HH   the first byte of each pair (hex, default 00)\n"
                 "  --script FILE read the commands from FILE instead of standard input\n\n%s\n\n%s\n",
                 Commands::help().toLocal8Bit().constData(),
                 console::simulator::ZrqCommands::help().toLocal8Bit().constData());
    return problem ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int map = 0;
    int pace = 0;
    int filler = 0;
    QString script;
    QString protocol = QStringLiteral("mbx");
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--help" || a == u"-h") {
            if (protocol == u"master") {
                say(console::simulator::MasterCommands::help());
                return 0;
            }
            return usage(nullptr);
        }
        if (!hasValue)
            return usage("an option lacks its value");
        const QString value = args[++i];
        if (a == u"--map") {
            map = platform::strToIntDef(value, 0);
            if (map < 1)
                return usage("--map needs a port number of 1 or more");
        } else if (a == u"--pace") {
            pace = platform::strToIntDef(value, 0);
            if (pace < 1)
                return usage("--pace needs a baud rate");
        } else if (a == u"--filler") {
            bool ok = false;
            filler = value.toInt(&ok, 16);
            if (!ok || filler < 0 || filler > 255)
                return usage("--filler needs one hex byte");
        } else if (a == u"--protocol") {
            protocol = value;
            if (protocol != u"mbx" && protocol != u"master" && protocol != u"zrq" && protocol != u"bosch")
                return usage("--protocol needs mbx, master, zrq or bosch");
        } else if (a == u"--script") {
            script = value;
        } else {
            return usage("unknown option");
        }
    }

    Line line;
    if (!line.isOpen()) {
        std::fprintf(stderr, "mbx_simulator: no pseudo-terminal: %s\n", line.error().toLocal8Bit().constData());
        return 1;
    }
    line.setPace(pace);
    say(QStringLiteral("SLAVE ") + line.slavePath());
    if (map > 0) {
        try {
            platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(console::PortsKey),
                                            QStringLiteral("COM") + QString::number(map), line.slavePath());
        } catch (const platform::RegistryError& e) {
            std::fprintf(stderr, "mbx_simulator: cannot map COM%d: %s\n", map, e.what());
            return 1;
        }
        say(QStringLiteral("MAPPED COM") + QString::number(map));
    }
    say(QStringLiteral("READY"));

    if (protocol == u"zrq") {
        console::simulator::ZrqCommands zrq(line, say);
        return console::simulator::runCommandLines("mbx_simulator", script,
                                                   [&zrq](const QString& l) { return zrq.run(l); })
                   ? 0
                   : 1;
    }
    if (protocol == u"master") {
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
    Commands commands(line, say);
    commands.filler = static_cast<unsigned char>(filler);
    const bool read = console::simulator::runCommandLines("mbx_simulator", script,
                                                          [&commands](const QString& l) { return commands.run(l); });
    return read ? 0 : 1;
}
