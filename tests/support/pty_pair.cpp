/*
 * Test-side helpers for the pseudo-terminal pair. They register a Ports entry that names the
 * slave, delete leftover lock files, and read the master within a time limit. While reading, they
 * keep the event loop running so the program under test can write.
 */
#include "tests/support/pty_pair.h"

#include "platform/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <poll.h>
#include <unistd.h>

namespace vistrel::test {

// For 5 the value "COM5" gets the slave path.
void PtyPair::mapAs(int comNumber) const {
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Ports"),
                                    QStringLiteral("COM") + QString::number(comNumber), m_pty.slavePath());
}

void PtyPair::removeStaleLocks() const {
    // "/dev/pts/3" is locked as "LCK..pts_3" in the first of these folders
    // that the program can write.
    QString name = m_pty.slavePath();
    if (!name.startsWith(QStringLiteral("/dev/")))
        return;
    // mid(5) drops "/dev/" before the remaining slashes become underscores.
    name = QStringLiteral("LCK..") + name.mid(5).replace(u'/', u'_');
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"})
        QFile::remove(QString::fromLatin1(folder) + u'/' + name);
}

QByteArray PtyPair::read(int timeoutMs, int max) {
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    // Ends when the master is closed, max bytes are in, the time is up, or a read returns nothing
    // or fails, as on a hangup. Each round waits at most 5 ms.
    while (m_pty.masterFd() >= 0 && got.size() < max) {
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0)
            break;
        // The program's writes happen in its event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{m_pty.masterFd(), POLLIN, 0};
        if (::poll(&p, 1, std::min(left, 5)) <= 0)
            continue;
        char buffer[4096];
        // The read is capped at what is left of max, so the result never exceeds it.
        const ssize_t n = ::read(m_pty.masterFd(), buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(max - got.size())));
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

termios PtyPair::attributes() const {
    // Zero-initialised, so a failing tcgetattr yields all-zero settings.
    termios t{};
    tcgetattr(m_pty.masterFd(), &t);
    return t;
}

} // namespace vistrel::test
