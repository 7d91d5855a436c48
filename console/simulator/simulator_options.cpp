/*
 * Reads the simulators' command lines as pairs of option name and value. OptionParser keeps a list
 * of names, each with a function that checks its value and stores it through a captured reference.
 * The options structs therefore build a local parser aimed at their own fields, run it and copy
 * its problem text. A value is stored as soon as it is read, even when a later option fails.
 */
#include "console/simulator/simulator_options.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace vistrel::console::simulator {

void OptionParser::add(const QString& name, Take take) { m_options.emplace_back(name, std::move(take)); }

// The target changes only for a value from min to max; otherwise it keeps its earlier value.
void OptionParser::addInt(const QString& name, int& target, int min, int max, const char* problem) {
    add(name, [&target, min, max, problem](const QString& value) -> const char* {
        const std::optional<qint32> number = platform::parseInt(value);
        if (!number || *number < min || *number > max)
            return problem;
        target = *number;
        return nullptr;
    });
}

void OptionParser::addText(const QString& name, QString& target) {
    add(name, [&target](const QString& value) -> const char* {
        target = value;
        return nullptr;
    });
}

OptionParser::Outcome OptionParser::parse(const QStringList& arguments) {
    m_problem = nullptr;
    // Each name takes the next argument as its value without looking at it, so --script --help
    // stores --help as the script and reading goes on.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Options before it are already stored; none after it is read.
        if (name == u"--help" || name == u"-h")
            return Outcome::Help;
        if (i + 1 >= arguments.size()) {
            m_problem = "an option lacks its value";
            return Outcome::Problem;
        }
        const QString& value = arguments[++i];
        // A name repeated on the command line runs its function again, so the last value wins.
        const auto option = std::find_if(m_options.begin(), m_options.end(),
                                         [&name](const auto& o) { return o.first == name; });
        m_problem = option == m_options.end() ? "unknown option" : option->second(value);
        if (m_problem)
            return Outcome::Problem;
    }
    return Outcome::Run;
}

OptionParser::Outcome DeviceSimulatorOptions::parse(const QStringList& arguments) {
    constexpr int Unbounded = std::numeric_limits<int>::max();
    OptionParser parser;
    parser.addInt(QStringLiteral("--map"), map, 1, Unbounded, "--map needs a port number of 1 or more");
    parser.addInt(QStringLiteral("--pace"), pace, 1, Unbounded, "--pace needs a baud rate");
    parser.add(QStringLiteral("--filler"), [this](const QString& value) -> const char* {
        bool ok = false;
        // The value is read as hex, e.g. ff gives 255; a number outside 0 to 255 is refused.
        const int byte = value.toInt(&ok, 16);
        if (!ok || byte < 0 || byte > 255)
            return "--filler needs one hex byte";
        filler = byte;
        return nullptr;
    });
    parser.add(QStringLiteral("--protocol"), [this](const QString& value) -> const char* {
        // protocol is set before the check, so a refused name stays in it while parse reports
        // Problem.
        protocol = value;
        if (protocol != u"mbx" && protocol != u"master" && protocol != u"zrq" && protocol != u"bosch")
            return "--protocol needs mbx, master, zrq or bosch";
        return nullptr;
    });
    parser.addText(QStringLiteral("--script"), script);
    const OptionParser::Outcome outcome = parser.parse(arguments);
    problem = parser.problem();
    return outcome;
}

OptionParser::Outcome RecordSimulatorOptions::parse(const QStringList& arguments) {
    OptionParser parser;
    parser.addInt(QStringLiteral("--port"), port, 1, 65535, "--port needs a port 1 to 65535");
    parser.addText(QStringLiteral("--host"), host);
    parser.addInt(QStringLiteral("--speed"), speed, 1, 1000, "--speed needs 1 to 1000");
    parser.addText(QStringLiteral("--script"), script);
    OptionParser::Outcome outcome = parser.parse(arguments);
    problem = parser.problem();
    // addInt never stores a port below 1, so 0 here means --port was not given.
    if (outcome == OptionParser::Outcome::Run && port == 0) {
        problem = "--port is missing";
        outcome = OptionParser::Outcome::Problem;
    }
    return outcome;
}

int printUsage(const char* program, const char* problem, const QString& usage) {
    if (problem)
        std::fprintf(stderr, "%s: %s\n", program, problem);
    std::fprintf(stderr, "%s\n", usage.toLocal8Bit().constData());
    return problem ? 2 : 0;
}

} // namespace vistrel::console::simulator
