#pragma once
// The one strict integer parser of the project, for text from serial lines,
// datagrams and files.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vistrel::platform {

// Optional '+' or '-', then decimal digits only: no blanks, no hex, no
// empty text; a value outside 32 bits is not a number.
std::optional<qint32> parseInt(QStringView text);
std::optional<qint64> parseInt64(QStringView text);

// The class library's StrToIntDef: the number, or def when the text is not one.
qint32 strToIntDef(QStringView text, qint32 def);

// "010.255.255.255" read field by field as decimal (a leading zero is not
// octal). Exactly four fields of 0..255.
std::optional<std::array<int, 4>> parseDottedAddress(QStringView text);

} // namespace vistrel::platform
