/*
 * Opens a raw pseudo-terminal pair and writes to its master side with a bounded wait for room. The
 * constructor's failure leaves both descriptors at -1 and the reason in m_error, which isOpen and
 * writeAll then reflect.
 */
#include "platform/pseudo_terminal.h"

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace vistrel::platform {

PseudoTerminal::PseudoTerminal() {
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    termios t{};
    if (tcgetattr(m_slave, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
    }
    // A non-blocking master makes a full buffer return EAGAIN instead of hanging, which lets
    // writeAll wait in short polls against its timeout.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::close() {
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_master = m_slave = -1;
}

bool PseudoTerminal::writeAll(const char* data, qsizetype size, int timeoutMs) {
    qsizetype done = 0;
    QElapsedTimer clock;
    clock.start();
    while (done < size) {
        if (m_master < 0) {
            m_error = QStringLiteral("the line is closed");
            return false;
        }
        const ssize_t n = ::write(m_master, data + done, static_cast<size_t>(size - done));
        if (n > 0) {
            done += n;
            continue;
        }
        // Each wait polls at most 10 ms, so with timeoutMs 5000 and no reader there are about 500
        // waits before the write gives up.
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && clock.elapsed() < timeoutMs) {
            // Nobody reads the other side yet: wait for room.
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 10);
            continue;
        }
        // A zero-byte write gets its own message, since errno is not set then.
        m_error = n < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("no room on the line");
        return false;
    }
    return true;
}

} // namespace vistrel::platform
