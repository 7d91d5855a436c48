/*
 * Turns a command line into a program and its arguments. An unquoted .exe path is quoted first so
 * that QProcess::splitCommand keeps a path with blanks as one word.
 */
#include "common/command_line.h"

#include <QProcess>

namespace vistrel::common {

QString quoteProgramPath(const QString& command) {
    static const QString exe = QStringLiteral(".exe");
    if (command.startsWith(QLatin1Char('"')) || !command.contains(exe, Qt::CaseInsensitive))
        return command;
    QString quoted = QLatin1Char('"') + command;
    // The closing quote goes right after the first .exe, found in any case: C:\My Tools\run.exe -x
    // becomes "C:\My Tools\run.exe" -x.
    quoted.insert(quoted.indexOf(exe, 0, Qt::CaseInsensitive) + exe.size(), QLatin1Char('"'));
    return quoted;
}

CommandLine splitCommandLine(const QString& command) {
    QStringList words = QProcess::splitCommand(quoteProgramPath(command));
    CommandLine line;
    if (!words.isEmpty())
        line.program = words.takeFirst();
    line.arguments = words;
    return line;
}

} // namespace vistrel::common
