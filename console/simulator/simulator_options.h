#pragma once
// The simulators' command lines: options of the form "--name VALUE", taken
// in their order until the first one that is wrong, and --help (or -h),
// which ends the reading at once.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vistrel::console::simulator {

class OptionParser {
public:
    // Takes an option's value: nullptr when it is good, otherwise the
    // problem to report.
    using Take = std::function<const char*(const QString& value)>;

    enum class Outcome { Run, Help, Problem };

    void add(const QString& name, Take take);
    // A decimal integer from min to max into target; anything else is problem.
    void addInt(const QString& name, int& target, int min, int max, const char* problem);
    // Any text into target.
    void addText(const QString& name, QString& target);

    // Reads the arguments after the program's name (arguments[0]).
    Outcome parse(const QStringList& arguments);
    // What was wrong when parse gave Problem.
    const char* problem() const { return m_problem; }

private:
    std::vector<std::pair<QString, Take>> m_options;
    const char* m_problem = nullptr;
};

// The device simulator's options.
struct DeviceSimulatorOptions {
    int map = 0;    // COMn in the settings store, 0: none
    int pace = 0;   // baud rate whose byte time each byte takes, 0: at once
    int filler = 0; // the first byte of each pair
    QString protocol = QStringLiteral("mbx");
    QString script;
    const char* problem = nullptr; // what was wrong when parse gave Problem

    OptionParser::Outcome parse(const QStringList& arguments);
};

// The record simulator's options.
struct RecordSimulatorOptions {
    int port = 0;
    int speed = 1;
    QString host = QStringLiteral("127.0.0.1");
    QString script;
    const char* problem = nullptr; // what was wrong when parse gave Problem

    OptionParser::Outcome parse(const QStringList& arguments);
};

// "program: problem" (when there is one) and the usage text on standard
// error; the exit code: 2 for a problem, 0 for the help asked for.
int printUsage(const char* program, const char* problem, const QString& usage);

} // namespace vistrel::console::simulator
