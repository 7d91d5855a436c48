// Operating-system texts and small system helpers.
#include "common/qestring.h"
#include "platform/message_box.h"

#include <QSysInfo>
#include <cerrno>
#include <cstring>

QString QeString::GetLastErrorText() {
    const int code = errno;
    return QString::fromLocal8Bit(std::strerror(code)) + QLatin1Char('\n');
}

// Linux has no Windows folder.
QString QeString::GetWindowsDir() {
    return QString();
}

QString QeString::GetWindowsVersionText() {
    return QSysInfo::prettyProductName() +
           (QSysInfo::WordSize == 64 ? QStringLiteral(" 64 Bit") : QStringLiteral(" 32 Bit"));
}

// A Linux program is never a 32-bit Windows process on 64-bit Windows.
bool IsWow64() {
    return false;
}

long FileSizeOf(std::FILE* stream) {
    if (!stream)
        return -1;
    const long position = std::ftell(stream);
    if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return size;
}

int ShowMessageBox(const QString& text, const QString& caption, int flags) {
    return vistrel::platform::showMessageBox(text, caption, static_cast<unsigned>(flags));
}
