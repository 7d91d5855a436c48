/*
 * Handles the commands of --protocol zrq. Each command checks its words, builds its bytes with the
 * zrq functions and hands them to m_common to send, or reports the problem through m_common's
 * error. A heat goes to m_common's play. Any other word, an empty line included, goes to
 * m_common's run, whose result this returns.
 */
#include "console/simulator/zrq_commands.h"

#include "console/simulator/zrq_lines.h"
#include "platform/numbers.h"

namespace vistrel::console::simulator {

QString ZrqCommands::help() {
    return QStringLiteral(
        "Commands of --protocol zrq (one per line; each line ends in CR):\n"
        "  row R C TIME [noname]      a result row: letter R (A to H), C at position 11\n"
        "                             (rank or lane), TIME such as 1:05.27\n"
        "  wide R TEXT RANK TIME [noname]  a wide result row: TEXT at 2 to 4, RANK at 22 and 23\n"
        "  running R TIME             a running time for row R\n"
        "  time TIME                  the current time\n"
        "  count A B                  two counts (0 to 99), shown as A/B\n"
        "  clear                      clears the ranks and times\n"
        "  line TEXT                  TEXT as it stands, then CR\n"
        "  heat SECONDS [SPEED]       a swimming heat of eight lanes whose winner swims\n"
        "                             SECONDS (10 to 600), SPEED times faster than real time\n"
        "and raw, noise, pause, repeat, close and quit as above.\n"
        "A heat tells its turns, finishes and end with HEAT lines.");
}

bool ZrqCommands::run(const QString& commandLine) {
    // simplified collapses runs of blanks, so the word indexes below ignore extra spacing.
    const QStringList words = commandLine.simplified().split(u' ', Qt::SkipEmptyParts);
    const QString command = words.value(0);
    // A missing word gives def, which is -1 unless given.
    const auto number = [&](int index, int def = -1) {
        return index < words.size() ? platform::strToIntDef(words[index], def) : def;
    };
    const auto word = [&](int index) { return words.value(index).toLatin1(); };
    // A row letter A to H.
    const auto row = [&](int index) {
        const QByteArray w = word(index);
        // '\0' stands for no valid letter; lower-case a to h is refused.
        return w.size() == 1 && w[0] >= 'A' && w[0] <= 'H' ? w[0] : '\0';
    };
    // noname counts only as the last word; row and wide pass the result on, and the other commands
    // ignore it.
    const bool named = !words.endsWith(QStringLiteral("noname"));
    if (command == u"row") {
        // word reads a missing word as empty, so testing the word count last does no harm.
        if (row(1) == '\0' || word(2).size() != 1 || words.size() < 4)
            m_common.error(QStringLiteral("row needs a letter A to H, one character and a time"));
        else
            m_common.send(zrq::resultRow(row(1), word(2)[0], word(3), named));
    } else if (command == u"wide") {
        if (row(1) == '\0' || words.size() < 5)
            m_common.error(QStringLiteral("wide needs a letter A to H, a text, a rank and a time"));
        else
            m_common.send(zrq::wideRow(row(1), word(2), word(3), word(4), named));
    } else if (command == u"running") {
        if (row(1) == '\0' || words.size() < 3)
            m_common.error(QStringLiteral("running needs a letter A to H and a time"));
        else
            m_common.send(zrq::runningTimeRow(row(1), word(2)));
    } else if (command == u"time") {
        if (words.size() < 2)
            m_common.error(QStringLiteral("time needs a time"));
        else
            m_common.send(zrq::timeLine(word(1)));
    } else if (command == u"count") {
        const int first = number(1);
        const int second = number(2);
        // A missing count gives -1 and is refused.
        if (first < 0 || first > 99 || second < 0 || second > 99)
            m_common.error(QStringLiteral("count needs two numbers 0 to 99"));
        else
            m_common.send(zrq::countLine(first, second));
    } else if (command == u"clear") {
        m_common.send(zrq::clearLine());
    } else if (command == u"line") {
        // The text as written after the command word, blanks included.
        m_common.send(commandLine.section(u' ', 1).toLatin1() + '\r');
    } else if (command == u"heat") {
        const int seconds = number(1);
        // Without a third word the speed is 1, which is real time.
        const int speed = number(2, 1);
        if (seconds < 10 || seconds > 600 || speed < 1 || speed > 1000)
            m_common.error(QStringLiteral("heat needs 10 to 600 seconds and a speed of 1 to 1000"));
        else
            m_common.play(zrq::swimmingHeat(seconds), speed, QStringLiteral("HEAT"));
    } else {
        // m_common's answer is returned as it is, so a false from it, as after quit, reaches the
        // caller.
        return m_common.run(commandLine);
    }
    return true;
}

} // namespace vistrel::console::simulator
