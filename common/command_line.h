#pragma once
// How a command line of the programs becomes a program and its arguments.

#include <QString>
#include <QStringList>

namespace vistrel::common {

// A command that does not start with a double quote and contains ".exe" (any
// case) gets double quotes around everything up to and including the first
// ".exe", so a program path with blanks stays one word; any other command is
// returned unchanged.
QString quoteProgramPath(const QString& command);

struct CommandLine {
    QString program; // empty when the command holds no word
    QStringList arguments;
};

// quoteProgramPath, then split into words (blanks separate, double quotes
// group, three double quotes give one literal double quote).
CommandLine splitCommandLine(const QString& command);

} // namespace vistrel::common
