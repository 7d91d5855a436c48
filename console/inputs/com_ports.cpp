/*
 * Translates between the console's COM numbers and Linux device paths, and lists the ports
 * present. A fixed family table gives the default rule in both directions. A non-empty "Ports"
 * string value under the current user's registry overrides it in comPortDevice. listComPorts
 * merges the override paths that exist with the system's serial devices into one list sorted by
 * number.
 */
#include "console/inputs/com_ports.h"

#include "platform/registry.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <map>

namespace vistrel::console {

namespace {

struct Family {
    const char* prefix;
    int first; // COM number of index 0
    int count; // numbers the family owns (0: open-ended)
};

// Families are tried in order and their ranges do not overlap: ttyS 0..31 is COM1..32, ttyUSB
// 0..31 is COM33..64, and every ttyACM index is COM65 and up.
constexpr Family Families[] = {
    {"/dev/ttyS", 1, 32},
    {"/dev/ttyUSB", 33, 32},
    {"/dev/ttyACM", 65, 0},
};

// The number after a prefix: decimal digits only, no sign.
int indexAfter(const QString& text, qsizetype prefixLength) {
    const QStringView digits = QStringView(text).mid(prefixLength);
    // At most nine digits keep value below 10^9, so the loop cannot overflow int; an empty or
    // non-digit tail gives -1.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The "Ports" entries, by number; names that are not "COMn" are ignored.
std::map<int, QString> mappedPorts() {
    std::map<int, QString> ports;
    try {
        for (const auto& [name, device] :
             platform::Registry::stringValues(platform::RegistryRoot::CurrentUser, QString::fromLatin1(PortsKey))) {
            // Zero (a non-COMn name or COM0) and empty paths are dropped.
            const int number = comNumberOfName(name);
            if (number > 0 && !device.isEmpty())
                ports.emplace(number, device);
        }
    } catch (const platform::RegistryError&) {
        // An unreadable store maps nothing.
    }
    return ports;
}

} // namespace

QString defaultComPortDevice(int number) {
    for (const Family& f : Families) {
        // Example: for COM34, ttyS gives index 33, past its 32; ttyUSB gives index 1, so
        // /dev/ttyUSB1. Numbers below 1 fit no family and give empty.
        const int index = number - f.first;
        if (index >= 0 && (f.count == 0 || index < f.count))
            return QString::fromLatin1(f.prefix) + QString::number(index);
    }
    return {};
}

int defaultComPortNumber(const QString& device) {
    for (const Family& f : Families) {
        const QString prefix = QString::fromLatin1(f.prefix);
        if (!device.startsWith(prefix))
            continue;
        const int index = indexAfter(device, prefix.size());
        // A path such as /dev/ttyS40 lies outside its family and gives 0; the last test keeps
        // first + index within int.
        if (index < 0 || (f.count != 0 && index >= f.count) || index > 0x7FFFFFFF - f.first)
            return 0;
        return f.first + index;
    }
    return 0;
}

QString comPortDevice(int number) {
    if (number < 1)
        return {};
    try {
        // The entry wins only when present and non-empty; a missing or empty one falls to the
        // fixed rule.
        if (const auto mapped = platform::Registry::readString(platform::RegistryRoot::CurrentUser,
                                                               QString::fromLatin1(PortsKey),
                                                               QStringLiteral("COM") + QString::number(number));
            mapped && !mapped->isEmpty())
            return *mapped;
    } catch (const platform::RegistryError&) {
        // An entry of another type maps nothing.
    }
    return defaultComPortDevice(number);
}

int comNumberOfName(const QString& name) {
    if (!name.startsWith(QStringLiteral("COM")))
        return 0;
    const int number = indexAfter(name, 3);
    return number > 0 ? number : 0;
}

QList<ComPort> listComPorts() {
    const std::map<int, QString> mapped = mappedPorts();
    std::map<int, QString> found;
    for (const auto& [number, device] : mapped)
        if (QFileInfo::exists(device))
            found.emplace(number, device);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const int number = defaultComPortNumber(info.systemLocation());
        // The test is against every entry, not only those whose path exists: a number an entry
        // names hides the system device even when the entry's path is absent. emplace keeps the
        // first device found for a number.
        if (number > 0 && !mapped.count(number))
            found.emplace(number, info.systemLocation());
    }
    QList<ComPort> ports;
    for (const auto& [number, device] : found)
        ports.append({number, device});
    return ports;
}

} // namespace vistrel::console
