#pragma once
// A settings file written directly, as a long event leaves it: the client's
// port and values "Entry <i>" under a key of their own.
#include "platform/registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vistrel::bench {

// portDword: the "UDP Port" value as eight hex digits.
inline void writeLargeSettings(int values, const QByteArray& portDword) {
    const QString path = platform::Registry::settingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                      "\"UDP Port\"=dword:" + portDword + "\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Results]\r\n";
    for (int i = 0; i < values; ++i)
        text += "\"Entry " + QByteArray::number(i) + "\"=\"result text " + QByteArray::number(i) + "\"\r\n";
    text += "\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

} // namespace vistrel::bench
