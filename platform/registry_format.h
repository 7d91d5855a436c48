#pragma once
// Text form of the settings store: the registry-export format.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\ZELK-TIMING\Vistrel\Client\Settings]
//   "UDP Port"=dword:00000018
//   "Work Directory"="/srv/vistrel/"
//
// In a settings map a value's key is its section path (root first) and its
// name, each part encoded with encodeName and joined with '/'. Values are
// QString (string), int (dword) or QByteArray (the data text of a "hex...:"
// value, kept so that it is written back unchanged).

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vistrel::platform::regformat {

using SettingsMap = QMap<QString, QVariant>;

// Makes a key or value name usable as one part of a settings-map key: '%'
// and '/' are percent-encoded and the empty name becomes "%".
QString encodeName(const QString& name);
QString decodeName(const QString& encoded);

// The text of a file. A byte-order mark selects UTF-8 or UTF-16; without
// one, bytes that hold a NUL in every other byte are UTF-16, valid UTF-8 is
// UTF-8 and anything else Windows-1252. lossless is false when bytes were
// not text in the encoding chosen (a broken sequence, an odd UTF-16 byte).
struct DecodedText {
    QString text;
    bool lossless = true;
};
DecodedText decode(const QByteArray& bytes);

// The bytes of a file's text: UTF-8, with a byte-order mark only where the
// text would not read back without one (it starts with U+FEFF itself, or
// its bytes would pass for UTF-16).
QByteArray encode(const QString& text);

// The parts of a section line "[A\B\C]"; nothing for any other line, for
// "[-...]" (a key deleted on import, which holds no values) and for a
// section without a name.
std::optional<QStringList> sectionLine(const QString& trimmedLine);

// The line of a section, without line break: its parts joined by
// backslashes. A path whose first part begins with '-' starts with a
// backslash, since "[-" deletes a key; the reader skips the empty part.
QString sectionLineText(const QStringList& parts);

// A value line the store understands: "name"= or @= followed by a string, a
// dword or hex data (continuation lines already joined). Nothing for any
// other line.
struct ValueLine {
    QString name;
    QVariant value;
};
std::optional<ValueLine> valueLine(const QString& trimmedLine);

// The name of a line that starts as a value line does ("name"= or @=).
std::optional<QString> valueName(const QString& trimmedLine);

// True when a value line holds hex data that goes on in the next line (it
// ends with a backslash).
bool continuesOnNextLine(const QString& trimmedLine);

// The line that stores a value, without line break.
QString valueLineText(const QString& name, const QVariant& value);

// The first line of every file the store writes.
QString headerLine();

// Order of section parts and value names in a written file: ignoring case,
// then by case.
int compareNames(const QString& a, const QString& b);
bool sectionLess(const QStringList& a, const QStringList& b);

// The values of a file's text. Lines that are not understood are skipped.
// Key and value names that differ only in letter case are merged (the first
// spelling is kept, the last value wins).
SettingsMap parse(const QByteArray& bytes);

// A file that holds exactly the values of map: UTF-8 text with CR LF line
// breaks, sections and names sorted ignoring case.
QByteArray format(const SettingsMap& map);

} // namespace vistrel::platform::regformat
