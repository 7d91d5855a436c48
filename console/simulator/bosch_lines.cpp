/*
 * Builds Bosch feed lines and serves them from command lines. BoschCommands::run handles "line"
 * itself through boschLine and passes every other command to the multisport Commands it wraps,
 * which writes to the same Line.
 */
#include "console/simulator/bosch_lines.h"

#include "platform/numbers.h"
#include "platform/text_file.h"

namespace vistrel::console::simulator {

QByteArray boschLine(int line, const QString& first, const QString& second, const QString& third) {
    const QString digit = line >= 0 && line <= 9 ? QString::number(line) : QStringLiteral("?");
    const QString text = QStringLiteral(" ") + digit + first.left(3).rightJustified(3) + u' ' +
                         second.left(18).leftJustified(18) + u' ' + third.left(9).rightJustified(9) + u'\r';
    return QByteArray(1, '\x1B') + platform::toOem(text);
}

QString BoschCommands::help() {
    return QStringLiteral("  line N FIRST|SECOND|THIRD  a Bosch feed line N (0 to 9) with its three fields\n") +
           Commands::help();
}

bool BoschCommands::run(const QString& commandLine) {
    const QString trimmed = commandLine.trimmed();
    if (!trimmed.startsWith(QLatin1String("line ")))
        return m_other.run(commandLine);
    // Skips "line " to reach the number and fields.
    const QString rest = trimmed.mid(5).trimmed();
    const qsizetype blank = rest.indexOf(u' ');
    // Without a blank the whole rest is read as the number and the field list stays empty, which
    // the check below refuses.
    const int number = platform::strToIntDef(rest.left(blank < 0 ? rest.size() : blank), -1);
    // Fields are split only on "|", so blanks inside them are kept; "1 a|b" yields two fields and
    // an error.
    const QStringList fields = blank < 0 ? QStringList() : rest.mid(blank + 1).split(u'|');
    if (number < 0 || number > 9 || fields.size() != 3) {
        m_out(QStringLiteral("ERROR line needs a number 0 to 9 and three fields: ") + rest);
        // True even after an error, so the session goes on.
        return true;
    }
    const QByteArray bytes = boschLine(number, fields[0], fields[1], fields[2]);
    if (m_line.write(bytes))
        m_out(QStringLiteral("SENT %1").arg(bytes.size()));
    else
        m_out(QStringLiteral("ERROR ") + m_line.error());
    return true;
}

} // namespace vistrel::console::simulator
