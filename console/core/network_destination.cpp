/*
 * Turns the network edit's text into an address. normaliseNetworkText fills blanks and empty
 * groups with zeros, and dottedAddress reads four decimal fields. A text that isHostName accepts
 * is resolved by lookUpHostName through the system resolver via QHostInfo.
 */
#include "console/core/network_destination.h"

#include "platform/numbers.h"

#include <QHostInfo>

namespace vistrel::console {

QString normaliseNetworkText(const QString& text) {
    // The edit leaves a group's unused places blank, after the digits when
    // the operator typed the dot early ("192.168.1  .255"): blanks count as
    // leading zeros of their group, so the group keeps the number typed.
    QStringList groups = text.split(u'.');
    for (QString& group : groups) {
        if (!group.contains(u' '))
            continue;
        const qsizetype width = group.size();
        group.remove(u' ');
        // Zeros are padded on the left up to the group's old width: "1  " and "  1" both become
        // "001", and "   " becomes "000".
        group = group.rightJustified(width, u'0');
    }
    QString host = groups.join(u'.');
    for (qsizetype at = host.indexOf(QLatin1String("..")); at >= 0; at = host.indexOf(QLatin1String("..")))
        host.insert(at + 1, u'0');
    return host;
}

std::optional<QHostAddress> dottedAddress(const QString& text) {
    const auto fields = platform::parseDottedAddress(text);
    if (!fields)
        return std::nullopt;
    const quint32 ip = (quint32((*fields)[0]) << 24) | (quint32((*fields)[1]) << 16) | (quint32((*fields)[2]) << 8) |
                       quint32((*fields)[3]);
    return QHostAddress(ip);
}

bool isHostName(const QString& text) {
    bool letter = false;
    for (const QChar c : text) {
        // Tested before isLetter, which also accepts letters outside ASCII. An empty text has no
        // letter and is refused.
        if (c.unicode() >= 0x80)
            return false;
        if (c.isLetter())
            letter = true;
        else if (!c.isDigit() && c != u'-' && c != u'.')
            return false;
    }
    return letter;
}

std::optional<QHostAddress> lookUpHostName(const QString& name) {
    if (!isHostName(name))
        return std::nullopt;
    const QList<QHostAddress> found = QHostInfo::fromName(name).addresses();
    for (const QHostAddress& address : found)
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

} // namespace vistrel::console
