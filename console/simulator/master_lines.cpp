/*
 * Builds Kavrel Master result and reset lines and turns command lines into them.
 * MasterCommands::run splits a line into words and builds bytes through masterRowLine,
 * masterResetLine or the raw text. send passes the bytes to the Writer given at construction and
 * answers SENT or ERROR through the out function. pause waits through the replaceable pause
 * member.
 */
#include "console/simulator/master_lines.h"

#include "platform/numbers.h"

#include <QStringList>

namespace vistrel::console::simulator {

namespace {

// A character the device sends in a line: a blank up to "z".
bool masterLineCharacter(QChar c) {
    // The range runs from a blank (0x20) to "z" (0x7A), so "{", "|", "~", control characters and
    // anything beyond Latin-1 are refused, and toLatin1 below loses no character.
    return c.unicode() >= ' ' && c.unicode() <= 'z';
}

QChar masterFieldChar(QChar c) {
    // A blank cannot be passed as a word in run, so "-" stands for it.
    return c == u'-' ? QLatin1Char(' ') : c;
}

} // namespace

std::optional<QByteArray> masterRowLine(QChar row, QChar rank, QChar lane, const QString& time) {
    rank = masterFieldChar(rank);
    lane = masterFieldChar(lane);
    // Checked after the "-" substitution, so "-" passes as a blank; the null QChar that run passes
    // for a longer word fails the range checks.
    if (row < u'A' || row > u'Z' || !masterLineCharacter(rank) || !masterLineCharacter(lane) || time.size() > 8)
        return std::nullopt;
    for (QChar c : time)
        if (!masterLineCharacter(c))
            return std::nullopt;
    QByteArray line;
    // Row, rank, a blank and lane take bytes 0 to 3, eight blanks fill 4 to 11, the time takes 12
    // to 19 and CR is byte 20, 21 in all. Row A, rank 1, lane 4 and "1:02.34" give "A1 4", eight
    // blanks, " 1:02.34" and CR.
    line.append(char(row.unicode())).append(char(rank.unicode())).append(' ').append(char(lane.unicode()));
    line.append(QByteArray(8, ' '));
    line.append(time.rightJustified(8, QLatin1Char(' ')).toLatin1());
    line.append('\r');
    return line;
}

QByteArray masterResetLine() {
    // No row letter: positions 16 to 19 hold the marker.
    return QByteArray(15, ' ') + "0.00 \r";
}

QString MasterCommands::help() {
    return QStringLiteral("Commands (--protocol master), one per line:\n"
                          "  row LETTER RANK LANE TIME  a result line: row A..Z, rank and lane one character each\n"
                          "                             (- for a blank), TIME up to 8 characters (1:02.34);\n"
                          "                             a time with one decimal (1:02.3) is a running time\n"
                          "  reset                      the line that resets every lane's time\n"
                          "  raw TEXT                   TEXT as it stands (blanks kept) and a CR\n"
                          "  pause MS                   waits\n"
                          "  quit\n"
                          "Each write is answered with SENT and its byte count, a failure with ERROR.");
}

void MasterCommands::send(const QByteArray& bytes) {
    if (m_write(bytes))
        m_out(QStringLiteral("SENT %1").arg(bytes.size()));
    else
        error(QStringLiteral("write failed"));
}

bool MasterCommands::run(const QString& commandLine) {
    const QStringList words = commandLine.simplified().split(u' ', Qt::SkipEmptyParts);
    // Blank lines and "#" comments are skipped without an answer.
    if (words.isEmpty() || words[0].startsWith(u'#'))
        return true;
    const QString& command = words[0];
    if (command == u"quit")
        return false;
    if (command == u"row") {
        // one(i) gives the single character of word i, or a null QChar when the word is missing or
        // longer, which masterRowLine refuses.
        const auto one = [&](int i) { return i < words.size() && words[i].size() == 1 ? words[i][0] : QChar(); };
        const std::optional<QByteArray> line =
            words.size() == 5 ? masterRowLine(one(1), one(2), one(3), words[4]) : std::nullopt;
        if (line)
            send(*line);
        else
            error(QStringLiteral("row needs LETTER RANK LANE TIME"));
    } else if (command == u"reset") {
        send(masterResetLine());
    } else if (command == u"raw") {
        // The text after "raw " exactly as written.
        const QString trimmed = commandLine.trimmed();
        send(trimmed.mid(4).toLatin1() + '\r');
    } else if (command == u"pause") {
        // -1 both when the word is missing and when it is not a number, so one check covers both.
        const int ms = words.size() > 1 ? platform::strToIntDef(words[1], -1) : -1;
        if (ms < 0)
            error(QStringLiteral("pause needs milliseconds"));
        else
            pause(ms);
    } else {
        error(QStringLiteral("unknown command ") + command);
    }
    // True for every command except quit, errors included, so the session goes on.
    return true;
}

} // namespace vistrel::console::simulator
