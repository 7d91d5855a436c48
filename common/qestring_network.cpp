// The directed broadcast address of the local network, by address class,
// each field three digits wide as the console's address edit shows it.
#include "common/qestring.h"
#include "platform/numbers.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

// Zero-fills to three digits, so 10 becomes "010" and 5 becomes "005".
QString threeDigits(int value) {
    return QeString::IntToStrWidth(value, 3, true);
}

// The nth dot-separated field of the address as a number; def stands when that field is missing or
// is not a number.
int field(const QString& address, int n, int def) {
    return vistrel::platform::strToIntDef(QeString::ExtractField(address, n, QStringLiteral(".")), def);
}

} // namespace

QString QeString::BroadcastAddressFor(const QString& localIp) {
    const int first = field(localIp, 1, 10);
    const int second = field(localIp, 2, 0);
    const int third = field(localIp, 3, 0);
    if (first >= 1 && first <= 127) {
        const int fourth = field(localIp, 4, 0);
        if (first == 127 && second == 0 && third == 0 && fourth == 1)
            return QStringLiteral("127.000.000.001");
        return threeDigits(first) + QStringLiteral(".255.255.255");
    }
    if (first >= 128 && first <= 191)
        return threeDigits(first) + QLatin1Char('.') + threeDigits(second) + QStringLiteral(".255.255");
    return threeDigits(first) + QLatin1Char('.') + threeDigits(second) + QLatin1Char('.') + threeDigits(third) +
           QStringLiteral(".255");
}

// Taken from the interfaces, never from resolving the host name (which
// Debian maps to 127.0.1.1).
QString QeString::LocalIPv4Address() {
    // Interfaces are taken in the order Qt lists them. The first one that is up, running and not
    // loopback, and that carries an IPv4 address, decides the result.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress ip = entry.ip();
            // A loopback address is skipped even on an interface that is not flagged as loopback.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    // Empty when no interface qualifies.
    return QString();
}

QString QeString::GetBroadcastAddress() {
    const QString local = LocalIPv4Address();
    return local.isEmpty() ? QStringLiteral("127.0.0.1") : BroadcastAddressFor(local);
}
