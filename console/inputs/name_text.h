#pragma once
// Names and characters in the multisport console's packets: 8-bit text in
// the Windows-1252 code page, a field of fixed size that may end early at a
// zero byte. A control byte (below 0x20, or 0x7F) becomes a blank before the
// text reaches an edit or a display command, so a name can never carry a
// line break into a command.

#include <QString>

namespace vistrel::console {

// The text of one byte: its Windows-1252 character, a blank for a control
// byte.
QChar nameChar(unsigned char byte);

// The text of bytes[0..count-1] up to the first zero byte.
QString nameText(const unsigned char* bytes, int count);

} // namespace vistrel::console
