// The record simulator: plays an outside timing program for the console's
// network display input. It sends the records that the commands on standard
// input (or in a script file) ask for as UDP datagrams to a port on
// 127.0.0.1 and answers each datagram with a SENT line.
#include "console/simulator/command_input.h"
#include "console/simulator/record_simulator.h"
#include "platform/numbers.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vistrel;
using console::simulator::RecordCommands;
using console::simulator::RecordLink;
using console::simulator::say;

namespace {

int usage(const char* problem) {
    if (problem)
        std::fprintf(stderr, "record_simulator: %s\n", problem);
    std::fprintf(stderr,
                 "Usage: record_simulator --port N [--host 127.0.0.1] [--speed N] [--script FILE]\n"
                 "  --port N      the console's \"Display DLL Port\"\n"
                 "  --host ADDR   the console's address: 127.0.0.1 only\n"
                 "  --speed N     waits and running time N times faster (1 to 1000, default 1)\n"
                 "  --script FILE read the commands from FILE instead of standard input\n\n%s\n",
                 RecordCommands::help().toLocal8Bit().constData());
    return problem ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int port = 0;
    int speed = 1;
    QString host = QStringLiteral("127.0.0.1");
    QString script;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--help" || a == u"-h")
            return usage(nullptr);
        if (i + 1 >= args.size())
            return usage("an option lacks its value");
        const QString value = args[++i];
        if (a == u"--port") {
            port = platform::strToIntDef(value, 0);
            if (port < 1 || port > 65535)
                return usage("--port needs a port 1 to 65535");
        } else if (a == u"--host") {
            host = value;
        } else if (a == u"--speed") {
            speed = platform::strToIntDef(value, 0);
            if (speed < 1 || speed > 1000)
                return usage("--speed needs 1 to 1000");
        } else if (a == u"--script") {
            script = value;
        } else {
            return usage("unknown option");
        }
    }
    if (port == 0)
        return usage("--port is missing");

    RecordLink link(host, port);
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
    commands.setSpeed(speed);
    say(QStringLiteral("READY"));

    if (!console::simulator::runCommandLines("record_simulator", script,
                                             [&commands](const QString& l) { return commands.run(l); }))
        return 1;
    commands.finish();
    say(QStringLiteral("DONE"));
    return 0;
}
