#include "tests/support/test_ports.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUdpSocket>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vistrel::test {

bool udpPortTaken(quint16 port) {
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

namespace {

// The bytes the system holds for reading on the sockets bound to the UDP
// port, from the kernel's tables; nothing when no socket is bound to it.
std::optional<qint64> udpPortTable(quint16 port) {
    std::optional<qint64> held;
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the heading
        // "  sl  local_address rem_address st tx_queue:rx_queue ...": the
        // local port is the hex number after the colon of the second field,
        // the bytes waiting to be read the hex number after the colon of
        // the fifth.
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 5)
                continue;
            const int colon = fields[1].lastIndexOf(':');
            bool ok = false;
            if (colon < 0 || fields[1].mid(colon + 1).toUInt(&ok, 16) != port || !ok)
                continue;
            const int queueColon = fields[4].indexOf(':');
            held = held.value_or(0) + fields[4].mid(queueColon + 1).toLongLong(&ok, 16);
        }
    }
    return held;
}

} // namespace

bool udpPortBound(quint16 port) {
    return udpPortTable(port).has_value();
}

qint64 udpPortUnreadBytes(quint16 port) {
    return udpPortTable(port).value_or(0);
}

namespace {

// The folder of the lock files, shared by every test process of this user.
QByteArray lockFolder() {
    const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/vistrel-test-ports-" + QByteArray::number(getuid());
    QDir().mkpath(QString::fromLocal8Bit(folder));
    return folder;
}

// Locks the port's file for the life of this process; the descriptor stays
// open on purpose (the kernel drops the lock when the process ends, also on
// a crash).
bool lockPort(const QByteArray& folder, quint16 port) {
    const QByteArray path = folder + "/" + QByteArray::number(port);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

quint16 reserveTestPorts(int count) {
    const QByteArray folder = lockFolder();
    for (int attempt = 0; attempt < 500; ++attempt) {
        const auto first = static_cast<quint16>(20000 + QRandomGenerator::global()->bounded(12000 - count + 1));
        int locked = 0;
        while (locked < count && lockPort(folder, first + locked) && !udpPortTaken(first + locked))
            ++locked;
        if (locked == count)
            return first;
        // A partly reserved run stays locked until the process ends; the
        // range is large enough for that.
    }
    return 0;
}

quint16 reserveTestPort() {
    return reserveTestPorts(1);
}

} // namespace vistrel::test
