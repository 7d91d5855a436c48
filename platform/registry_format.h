#pragma once
// Text form of the settings store: the registry-export format.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\ZELK-TIMING\Vistrel\Client\Settings]
//   "UDP Port"=dword:00000018
//   "Work Directory"="/srv/vistrel/"
//
// In the settings map a value's key is its section path (root first) and its
// name, each part encoded with encodeName and joined with '/'. Values are
// QString (string), int (dword) or QByteArray (the data text of any other
// type, "hex...:", kept so that it is written back unchanged).

#include <QByteArray>
#include <QIODevice>
#include <QSettings>
#include <QString>

namespace vistrel::platform::regformat {

// Makes a key or value name usable as one part of a QSettings key: '%' and
// '/' are percent-encoded and the empty name becomes "%".
QString encodeName(const QString& name);
QString decodeName(const QString& encoded);

// Reads the file text: a byte-order mark selects UTF-8 or UTF-16; without
// one, valid UTF-8 is read as UTF-8, anything else as Windows-1252. Lines
// that are not understood are skipped. Key and value names that differ only
// in letter case are merged (the first spelling is kept, the last value wins).
QSettings::SettingsMap parse(const QByteArray& bytes);

// UTF-8 text with CR LF line breaks; sections and names sorted ignoring case.
QByteArray format(const QSettings::SettingsMap& map);

// QSettings read and write functions of the custom format.
bool readDevice(QIODevice& device, QSettings::SettingsMap& map);
bool writeDevice(QIODevice& device, const QSettings::SettingsMap& map);

} // namespace vistrel::platform::regformat
