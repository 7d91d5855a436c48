#pragma once
// The time of day as the scoreboard shows it when the multisport console
// asks for the PC's clock: the time in the locale's long time format without
// its last three characters, which with a format that ends in the seconds are
// the seconds and their separator ("09:05:07" gives "09:05"). In a 12-hour
// locale the cut takes the AM/PM marker and its blank instead ("9:05:07 PM"
// gives "9:05:07"). Qt's long time format also names the time zone, which a
// time text never holds: that field is taken out of the format first.

#include <QLocale>
#include <QString>
#include <QTime>
#include <functional>

namespace vistrel::console {

// The locale's long time format without its time-zone fields (and the
// separators before them): "HH:mm:ss t" gives "HH:mm:ss".
QString withoutTimeZone(const QString& longFormat);

// At least two digits, never cut: 5 gives "05", 255 stays "255".
QString twoDigits(int value);

class TimeOfDay {
public:
    explicit TimeOfDay(const QLocale& locale = QLocale::system());

    // The clock; tests set a fixed time.
    std::function<QTime()> now = [] { return QTime::currentTime(); };

    // The time text without its last three characters; without the
    // separator shown, each time separator of the locale becomes a blank
    // ("09 05").
    QString text(bool separatorShown) const;
    const QString& format() const { return m_format; }
    QChar separator() const { return m_separator; }

private:
    QLocale m_locale;
    QString m_format;
    QChar m_separator;
};

} // namespace vistrel::console
