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

// A control character: below a blank, DEL, or U+0080..U+009F.
constexpr bool isControlCharacter(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The text with every control character turned into a blank, so that a
// field or name read from a device or typed by the operator stays one
// display command: the display client splits a datagram at its line ends.
QString blankControlCharacters(QString text);

} // namespace vistrel::console
