#pragma once
// The records an outside timing program sends to the console's network
// display input: lines of TAB-separated fields, several lines in one
// datagram separated by CR LF. Times are in 1/10000 s; dates are packed as
// year * 65536 + month * 256 + day.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vistrel::console::simulator::swim {

// Lane-time values that stand for a result code instead of a time.
constexpr int Disqualified = -2; // shown as "DSQ"
constexpr int DidNotFinish = -3; // "DNF"
constexpr int DidNotStart = -4;  // "DNS"

// One record of the given fields. TAB, CR and LF inside a field would shift
// the fields or split the record, so each becomes a blank.
QString record(const QStringList& fields);

// Time records. Competitor numbers are those of the competitor records;
// a place or lap below 1 and a distance below 1 leave their field empty.
QString readyRecord(int value);
QString runningTimeRecord(int value);
QString reactionTimeRecord(int competitor, int value, int rank);
QString laneTimeRecord(int competitor, int value, int place, int lap, int distanceMetres);

QString competitorRecord(int competitor, const QString& item, const QString& value);
// "Heat", "Event", "Session", "Meet", "Settings" records: type, item, value.
QString itemRecord(const QString& type, const QString& item, const QString& value);
QString layoutRecord(const QString& item);

// One competitor of a start list.
struct Entrant {
    int number = 0;
    QString firstName;
    QString lastName;
    QString clubName;
    QString nation;
    QString gender;
    int birthday = 0; // packed date; 0: none sent
};
// The competitor records of an entrant: the first name before the last
// name and the club, so the console's combined name labels are complete.
QStringList entrantRecords(const Entrant& entrant);

// The records as one datagram: UTF-8, CR LF between records.
QByteArray datagram(const QStringList& records);

// A packed date; nothing for a date that does not exist.
std::optional<int> packedDate(int year, int month, int day);
// "YYYY-MM-DD" as a packed date.
std::optional<int> parseDate(const QString& text);
// A time as a swimmer's result reads: "1:05.23", "65.23", "0.7" (at most 4
// decimals) in 1/10000 s, or "DSQ", "DNF", "DNS" as their codes. Nothing for
// any other text or a time beyond the 32 bits of the records.
std::optional<int> parseTime(const QString& text);

} // namespace vistrel::console::simulator::swim
