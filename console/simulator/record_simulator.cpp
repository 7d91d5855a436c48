/*
 * Sends the records of a scripted swimming heat as UDP datagrams to 127.0.0.1. RecordLink refuses
 * any other host and any port outside 1 to 65535, then writes through one QUdpSocket.
 * RecordCommands turns each command line into records built by the swim functions and collects
 * them in m_batch. flush joins them into one datagram, hands it to the sender and answers SENT or
 * ERROR. The speed divides every wait, so it must be 1 or more.
 */
#include "console/simulator/record_simulator.h"

#include "console/simulator/swim_records.h"
#include "platform/numbers.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace vistrel::console::simulator {

namespace {

// The longest running time one command plays: an hour.
constexpr int MaxRunningSpan = 3600 * 10000;

} // namespace

// Host names such as localhost are not resolved and give a null address. The protocol test refuses
// IPv6 such as ::1, and the comparison with LocalHost refuses every other IPv4 address, e.g.
// 127.0.0.2.
std::optional<QHostAddress> RecordLink::loopbackAddress(const QString& host) {
    const QHostAddress address(host);
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol ||
        address != QHostAddress(QHostAddress::LocalHost))
        return std::nullopt;
    return address;
}

RecordLink::RecordLink(const QString& host, int port) {
    const std::optional<QHostAddress> address = loopbackAddress(host);
    // On either refusal m_port keeps 0, which is all isOpen tests, and m_error says which part was
    // refused.
    if (!address)
        m_error = QStringLiteral("records go to 127.0.0.1 only, not to ") + host;
    else if (port < 1 || port > 65535)
        m_error = QStringLiteral("no port ") + QString::number(port);
    else {
        m_address = *address;
        m_port = static_cast<quint16>(port);
    }
}

bool RecordLink::send(const QByteArray& datagram) {
    if (!isOpen())
        return false;
    // A short write counts as a failure just like -1. The link stays open, so the next datagram is
    // tried anyway.
    if (m_socket.writeDatagram(datagram, m_address, m_port) != datagram.size()) {
        m_error = m_socket.errorString();
        return false;
    }
    return true;
}

QString RecordCommands::help() {
    return QStringLiteral(
        "Commands (one per line; # starts a comment; TEXT runs to the end of the line):\n"
        "  layout ITEM                 a Layout record (Init, LaneOriented, RankOriented, Startlist)\n"
        "  settings ITEM VALUE         a Settings record (VALUE in 1/10000 s)\n"
        "  heat ITEM TEXT              a Heat record (HeatNumber, HeatName, Laps, DistanceM, ...)\n"
        "  event ITEM TEXT             an Event record (EventName, Discipline, StartTime)\n"
        "  session ITEM TEXT           a Session record (SessionNumber, SessionName)\n"
        "  meet ITEM TEXT              a Meet record; \"meet Date YYYY-MM-DD\" sends the packed date\n"
        "  competitor N FIRST|LAST|CLUB|NATION|GENDER[|YYYY-MM-DD]\n"
        "                              the Competitor records of competitor N\n"
        "  ready                       Time Ready 0: the start is armed\n"
        "  running FROM TO             the running time from FROM to TO seconds, 10 records a second\n"
        "  reaction N SECONDS [RANK]   a reaction time of competitor N, with its rank when given,\n"
        "                              e.g. reaction 3 0.68 2\n"
        "  lanetime N TIME PLACE LAP METRES\n"
        "                              a lane time (1:05.23, 58.41, DSQ, DNF, DNS); PLACE 0 for none\n"
        "  raw FIELD|FIELD|...         one record of these fields\n"
        "  begin ... end               the records between them in one datagram\n"
        "  pause MS                    waits\n"
        "  quit\n"
        "Each datagram is answered with SENT, its record and byte counts, a failure with ERROR.");
}

void RecordCommands::error(const QString& text) {
    m_out(QStringLiteral("ERROR ") + text);
}

// The count is read before the batch is cleared, and every path clears it, so a datagram that is
// too large or not sent is never tried again.
void RecordCommands::flush() {
    if (m_batch.isEmpty())
        return;
    const QByteArray bytes = swim::datagram(m_batch);
    const qsizetype count = m_batch.size();
    m_batch.clear();
    // A datagram above MaxDatagram never reaches the sender.
    if (bytes.size() > MaxDatagram)
        error(QStringLiteral("%1 records of %2 bytes do not fit into one datagram of at most %3 bytes")
                  .arg(count)
                  .arg(bytes.size())
                  .arg(MaxDatagram));
    else if (m_send(bytes))
        m_out(QStringLiteral("SENT %1 %2").arg(count).arg(bytes.size()));
    else
        error(QStringLiteral("the datagram was not sent"));
}

// Outside begin ... end each command's records go out as their own datagram, so a competitor
// command sends its five or six records together.
void RecordCommands::add(const QStringList& records) {
    m_batch << records;
    if (!m_inBatch)
        flush();
}

void RecordCommands::finish() {
    m_inBatch = false;
    flush();
}

void RecordCommands::wait(qint64 ms) {
    // Integer division: pause 1000 at speed 3 sleeps 333 ms, and pause 2 at speed 3 sleeps 0.
    QThread::msleep(static_cast<unsigned long>(ms / m_speed));
}

void RecordCommands::runningTime(int from, int to) {
    // One record every tenth of a second of race time, each at its moment.
    QElapsedTimer clock;
    clock.start();
    // Values are in 1/10000 s, so a step of 1000 is 0.1 s, and the due time in ms is the offset
    // divided by 10, then by the speed. E.g. running 0 1.05 sends 0 to 10000, which is 11 records;
    // the one of 2500 is due after 250 ms at speed 1 and after 25 ms at speed 10.
    for (int value = from; value <= to; value += 1000) {
        const qint64 due = (value - from) / 10 / m_speed;
        // Slices of at most 20 ms, measured against one clock, keep each record at its moment from
        // the start, so oversleeping does not add up.
        while (clock.elapsed() < due)
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(due - clock.elapsed(), 20)));
        add({swim::runningTimeRecord(value)});
    }
}

bool RecordCommands::run(const QString& commandLine) {
    const QString line = commandLine.trimmed();
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].startsWith(u'#'))
        return true;
    const QString& command = words[0];
    // The text from word index on, as written.
    const auto rest = [&](int index) { return line.section(u' ', index, -1, QString::SectionSkipEmpty); };
    // A missing word gives -1, which is also passed as the fallback to strToIntDef. Every check
    // below needs 0 or more and so refuses it.
    const auto number = [&](int index) { return index < words.size() ? platform::strToIntDef(words[index], -1) : -1; };

    if (command == u"quit") {
        finish();
        return false;
    } else if (command == u"begin") {
        // Records already collected go out first, so a second begin inside a batch sends the first
        // batch as its own datagram.
        flush();
        m_inBatch = true;
    } else if (command == u"end") {
        finish();
    } else if (command == u"layout" && words.size() == 2) {
        add({swim::layoutRecord(words[1])});
    } else if (command == u"settings" && words.size() == 3) {
        // Only the check reads the value as a number; the record carries the word as typed.
        if (number(2) < 0)
            error(QStringLiteral("settings needs a value of 0 or more"));
        else
            add({swim::itemRecord(QStringLiteral("Settings"), words[1], words[2])});
    } else if ((command == u"heat" || command == u"event" || command == u"session" || command == u"meet") &&
               words.size() >= 3) {
        QString value = rest(2);
        // Only the Date item of meet is converted; other meet items and the Heat, Event and
        // Session values pass as text.
        if (command == u"meet" && words[1] == u"Date") {
            const std::optional<int> date = swim::parseDate(value);
            if (!date) {
                error(QStringLiteral("not a date YYYY-MM-DD: ") + value);
                return true;
            }
            value = QString::number(*date);
        }
        QString type = command;
        type[0] = type[0].toUpper();
        add({swim::itemRecord(type, words[1], value)});
    } else if (command == u"competitor" && words.size() >= 3) {
        const QStringList parts = rest(2).split(u'|');
        swim::Entrant e;
        e.number = number(1);
        // The number must lie from 0 to 999 and the text must split into five or six parts;
        // otherwise no record is added.
        if (e.number < 0 || e.number > 999 || parts.size() < 5 || parts.size() > 6) {
            error(QStringLiteral("competitor needs a number 0 to 999 and FIRST|LAST|CLUB|NATION|GENDER[|DATE]"));
            return true;
        }
        e.firstName = parts[0].trimmed();
        e.lastName = parts[1].trimmed();
        e.clubName = parts[2].trimmed();
        e.nation = parts[3].trimmed();
        e.gender = parts[4].trimmed();
        // Without a sixth part, birthday stays 0 and entrantRecords sends no Birthday record.
        if (parts.size() == 6) {
            const std::optional<int> date = swim::parseDate(parts[5].trimmed());
            if (!date) {
                error(QStringLiteral("not a date YYYY-MM-DD: ") + parts[5].trimmed());
                return true;
            }
            e.birthday = *date;
        }
        add(swim::entrantRecords(e));
    } else if (command == u"ready" && words.size() == 1) {
        add({swim::readyRecord(0)});
    } else if (command == u"running" && words.size() == 3) {
        const std::optional<int> from = swim::parseTime(words[1]);
        const std::optional<int> to = swim::parseTime(words[2]);
        // parseTime gives negative codes for DSQ, DNF and DNS, which the sign and order checks
        // refuse. MaxRunningSpan is 3600 s in 1/10000 s, so running 0 3600 is accepted and running
        // 0 3600.0001 is not.
        if (!from || !to || *from < 0 || *to < *from || *to - *from > MaxRunningSpan)
            error(QStringLiteral("running needs FROM and TO seconds, at most an hour apart"));
        else
            runningTime(*from, *to);
    } else if (command == u"reaction" && (words.size() == 3 || words.size() == 4)) {
        // Without a rank the record's place field stays empty: the place
        // columns of a display get no reaction rank.
        const std::optional<int> value = swim::parseTime(words[2]);
        const int rank = words.size() == 4 ? number(3) : 0;
        // A negative value refuses the result codes here, unlike lanetime. A given rank must be 1
        // or more, so reaction 3 0.68 0 is refused.
        if (number(1) < 0 || !value || *value < 0 || (words.size() == 4 && rank < 1))
            error(QStringLiteral("reaction needs a competitor, seconds and, when given, a rank of 1 or more"));
        else
            add({swim::reactionTimeRecord(number(1), *value, rank)});
    } else if (command == u"lanetime" && words.size() == 6) {
        const std::optional<int> value = swim::parseTime(words[2]);
        // The time may be a result code such as DSQ; a place, lap or metres of 0 leaves its field
        // empty.
        if (number(1) < 0 || !value || number(3) < 0 || number(4) < 0 || number(5) < 0)
            error(QStringLiteral("lanetime needs a competitor, a time or code, a place, a lap and metres"));
        else
            add({swim::laneTimeRecord(number(1), *value, number(3), number(4), number(5))});
    } else if (command == u"raw" && words.size() >= 2) {
        // The fields are taken as written after raw, split at each bar; record turns TAB, CR and
        // LF inside them into blanks.
        add({swim::record(rest(1).split(u'|'))});
    } else if (command == u"pause" && words.size() == 2) {
        if (number(1) < 0)
            error(QStringLiteral("pause needs milliseconds"));
        else
            wait(number(1));
    } else {
        error(QStringLiteral("unknown command or wrong arguments: ") + line);
    }
    return true;
}

} // namespace vistrel::console::simulator
