#pragma once
// Colour numbers of the display language: red in the low byte, then green,
// then blue. A number whose top byte is 0xFF names a Windows system colour by
// its low byte (a fixed table of the Windows default colours).

#include <QColor>

namespace vistrel::display {

QColor colorFromNumber(qint32 number);
// The colour number of a colour: red in the low byte.
inline qint32 colorNumber(const QColor& c) {
    return qint32(unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16);
}
// The default colour of system colour index (0..30); black for others.
QColor systemColor(int index);
constexpr qint32 systemColorNumber(int index) { return qint32(0xFF000000u | unsigned(index)); }

constexpr qint32 clBtnFace = systemColorNumber(15);
constexpr qint32 clWindowText = systemColorNumber(8);

} // namespace vistrel::display
