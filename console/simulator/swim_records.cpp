/*
 * Builds the text records an outside timing program sends, and parses the times and dates typed
 * into them. Every record goes through record, which blanks TAB, CR and LF and joins the fields
 * with TAB. The time and competitor builders only fix the field order, and datagram joins finished
 * records with CR LF as UTF-8.
 */
#include "console/simulator/swim_records.h"

#include <QDate>
#include <QRegularExpression>
#include <limits>

namespace vistrel::console::simulator::swim {

namespace {

// Zero and negative numbers give an empty field.
QString numberOrEmpty(int value) {
    return value > 0 ? QString::number(value) : QString();
}

} // namespace

QString record(const QStringList& fields) {
    QStringList clean;
    clean.reserve(fields.size());
    // Each field is a copy, so the caller's list is left as it is.
    for (QString f : fields) {
        for (QChar& c : f)
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        clean << f;
    }
    return clean.join(u'\t');
}

// The start and the running time belong to no competitor; timing programs
// send them as competitor 1, and the console leaves exactly that ready
// record out of its debug echo.
QString readyRecord(int value) {
    return record({"Time", "1", "Ready", QString::number(value)});
}

QString runningTimeRecord(int value) {
    return record({"Time", "1", "RunningTime", QString::number(value)});
}

QString reactionTimeRecord(int competitor, int value, int rank) {
    return record(
        {"Time", QString::number(competitor), "ReactionTime", QString::number(value), "", numberOrEmpty(rank)});
}

// Empty fields sit between the values: laneTimeRecord(3, 582300, 2, 4, 100) gives Time, 3,
// LaneTime, 582300, empty, 2, empty, 4, empty and 100.00, separated by TAB.
QString laneTimeRecord(int competitor, int value, int place, int lap, int distanceMetres) {
    return record({"Time", QString::number(competitor), "LaneTime", QString::number(value), "", numberOrEmpty(place),
                   "", numberOrEmpty(lap), "",
                   distanceMetres > 0 ? QString::number(distanceMetres) + QStringLiteral(".00") : QString()});
}

QString competitorRecord(int competitor, const QString& item, const QString& value) {
    return record({"Competitor", QString::number(competitor), item, value});
}

QString itemRecord(const QString& type, const QString& item, const QString& value) {
    return record({type, item, value});
}

QString layoutRecord(const QString& item) {
    return record({"Layout", item});
}

QStringList entrantRecords(const Entrant& e) {
    QStringList records{competitorRecord(e.number, "FirstName", e.firstName),
                        competitorRecord(e.number, "LastName", e.lastName),
                        competitorRecord(e.number, "ClubName", e.clubName),
                        competitorRecord(e.number, "Nation", e.nation), competitorRecord(e.number, "Gender", e.gender)};
    if (e.birthday != 0)
        records << competitorRecord(e.number, "Birthday", QString::number(e.birthday));
    return records;
}

QByteArray datagram(const QStringList& records) {
    return records.join(QStringLiteral("\r\n")).toUtf8();
}

// The year limit keeps the result within int: 32767 * 65536 plus at most 12 * 256 + 31 is
// 2147421215. QDate refuses months above 12 and days such as February 30.
std::optional<int> packedDate(int year, int month, int day) {
    // The year has 16 bits in the packed form.
    if (year < 1 || year > 32767 || !QDate(year, month, day).isValid())
        return std::nullopt;
    return year * 65536 + month * 256 + day;
}

std::optional<int> parseDate(const QString& text) {
    // Exactly four, two and two digits are required; 0000 matches, but packedDate refuses year 0.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return packedDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

std::optional<int> parseTime(const QString& text) {
    if (text == u"DSQ")
        return Disqualified;
    if (text == u"DNF")
        return DidNotFinish;
    if (text == u"DNS")
        return DidNotStart;
    // Minutes (then the seconds have two digits), seconds, up to 4 decimals.
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d{1,4}):(?=\\d{2}(?:\\.|$)))?(\\d{1,6})(?:\\.(\\d{1,4}))?$"));
    // E.g. 1:05.23 gives minutes 1, seconds 5 and fraction 23 padded to 2300, so the value is 65 *
    // 10000 + 2300 = 652300, the same as 65.23. The lookahead refuses 1:5, and 0.7 gives 7000.
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 minutes = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    const qint64 seconds = m.captured(2).toLongLong();
    // Seconds of 60 or more are refused only after minutes above 0, so 0:75 gives 75 s.
    if (minutes > 0 && seconds >= 60)
        return std::nullopt;
    const qint64 fraction = m.captured(3).leftJustified(4, u'0').toLongLong();
    const qint64 value = (minutes * 60 + seconds) * 10000 + fraction;
    // qint64 holds the largest match: 999999 seconds alone give 9999990000, which is refused here.
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace vistrel::console::simulator::swim
