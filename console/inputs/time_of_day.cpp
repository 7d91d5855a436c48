/*
 * Derives the scoreboard's time text from a locale. The constructor splits the locale's long time
 * format into field and literal pieces, drops the zone fields, and keeps the result and its time
 * separator. text() formats the clock with that format and cuts the tail.
 */
#include "console/inputs/time_of_day.h"

#include "common/locale_separators.h"

namespace vistrel::console {

namespace {

bool isFieldLetter(QChar c) {
    switch (c.unicode()) {
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 'z':
    case 'a':
    case 'A':
    case 'p':
    case 'P':
    case 't':
        return true;
    default:
        return false;
    }
}

struct Piece {
    QString text;
    bool field = false;
};

// Fields (runs of one field letter, "AP" and "ap" as one) and the literal
// text between them, quoted text included.
QList<Piece> split(const QString& format) {
    QList<Piece> pieces;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (isFieldLetter(c)) {
            qsizetype j = i + 1;
            const bool ampm = c == u'a' || c == u'A';
            while (j < format.size() &&
                   (format.at(j) == c || (ampm && (format.at(j) == u'p' || format.at(j) == u'P'))))
                ++j;
            pieces.append({format.mid(i, j - i), true});
            i = j;
            continue;
        }
        qsizetype j = i;
        bool quoted = false;
        // Inside quotes a field letter stays literal: "HH 'h' mm" splits into "HH", " 'h' " and
        // "mm".
        while (j < format.size() && (quoted || !isFieldLetter(format.at(j)))) {
            if (format.at(j) == u'\'')
                quoted = !quoted;
            ++j;
        }
        pieces.append({format.mid(i, j - i), false});
        i = j;
    }
    return pieces;
}

bool isZone(const Piece& p) {
    return p.field && p.text.at(0) == u't';
}

} // namespace

QString withoutTimeZone(const QString& longFormat) {
    const QList<Piece> pieces = split(longFormat);
    QList<Piece> kept;
    for (const Piece& p : pieces) {
        // For "h:mm:ss AP t", the " " before "t" goes with it. For "t HH:mm", nothing precedes the
        // zone, so its blank stays at the start for the loop below to remove.
        if (isZone(p)) {
            // The separator before the zone goes with it.
            if (!kept.isEmpty() && !kept.back().field)
                kept.pop_back();
            continue;
        }
        kept.append(p);
    }
    // A separator at the start that belonged to a zone there.
    while (!kept.isEmpty() && !kept.front().field && kept.front().text.trimmed().isEmpty())
        kept.pop_front();
    QString format;
    for (const Piece& p : kept)
        format += p.text;
    return format.trimmed();
}

QString twoDigits(int value) {
    QString text = QString::number(value);
    // Negative values are never padded: -5 stays "-5".
    if (value >= 0 && text.size() < 2)
        text.prepend(u'0');
    return text;
}

TimeOfDay::TimeOfDay(const QLocale& locale) : m_locale(locale) {
    m_format = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    // This fallback applies when the locale yields no format, or one made only of zone fields.
    if (m_format.isEmpty())
        m_format = QStringLiteral("HH:mm:ss");
    m_separator = QChar::fromLatin1(common::timeSeparatorFromFormat(m_format));
}

QString TimeOfDay::text(bool separatorShown) const {
    QString t = m_locale.toString(now(), m_format);
    t.chop(3);
    // Every occurrence is replaced, so a 12-hour text such as "9:05:07" becomes "9 05 07".
    if (!separatorShown)
        t.replace(m_separator, u' ');
    return t;
}

} // namespace vistrel::console
