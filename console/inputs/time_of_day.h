#pragma once
// The time of day as the scoreboard shows it when the multisport console
// asks for the PC's clock: hours and minutes in the locale's own form. Qt's
// long time format also names the time zone and the seconds; both are
// taken out of the format ("HH:mm:ss t" gives "HH:mm", "h:mm:ss AP t"
// gives "h:mm AP", "H.mm.ss t" gives "H.mm").

#include <QLocale>
#include <QString>
#include <QTime>
#include <functional>

namespace vistrel::console {

// The locale's long time format without time-zone, seconds and
// millisecond fields (and the separators before them).
QString timeOfDayFormat(const QString& longFormat);

// At least two digits, never cut: 5 gives "05", 255 stays "255".
QString twoDigits(int value);

class TimeOfDay {
public:
    explicit TimeOfDay(const QLocale& locale = QLocale::system());

    // The clock; tests set a fixed time.
    std::function<QTime()> now = [] { return QTime::currentTime(); };

    // The time of day; without the separator shown, each time separator of
    // the locale becomes a blank ("09 05").
    QString text(bool separatorShown) const;
    const QString& format() const { return m_format; }
    QChar separator() const { return m_separator; }

private:
    QLocale m_locale;
    QString m_format;
    QChar m_separator;
};

} // namespace vistrel::console
