#pragma once
// The 8-bit time and decimal separators derived from the system locale, kept
// apart from QLocale so the derivation can be tested with any format.

#include <QChar>
#include <QString>

namespace vistrel::common {

// The first non-letter character between the hour and the minute field of a
// QLocale time format ("HH:mm" gives ':', "H.mm" gives '.'); ':' when there
// is none.
char timeSeparatorFromFormat(const QString& format);

// The 8-bit form of a locale separator: the character itself when it is a
// Latin-1 character, else fallback (the low byte of a character beyond
// Latin-1 is an unrelated character).
char separatorByte(QChar c, char fallback);

} // namespace vistrel::common
