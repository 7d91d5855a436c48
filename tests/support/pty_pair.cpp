#include "tests/support/pty_pair.h"

#include "platform/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace vistrel::test {

PtyPair::PtyPair() {
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    // Raw from the start: no echo back to the master, no line editing, so
    // bytes written before the program opens its port arrive unchanged.
    termios t{};
    if (tcgetattr(m_slave, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    closeMaster();
}

void PtyPair::mapAs(int comNumber) const {
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Ports"),
                                    QStringLiteral("COM") + QString::number(comNumber), m_slavePath);
}

bool PtyPair::write(const QByteArray& bytes) {
    qsizetype done = 0;
    QElapsedTimer clock;
    clock.start();
    while (done < bytes.size() && m_master >= 0) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR) && clock.elapsed() < 5000) {
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 10);
        } else {
            return false;
        }
    }
    return done == bytes.size();
}

QByteArray PtyPair::read(int timeoutMs, int max) {
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (m_master >= 0 && got.size() < max) {
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0)
            break;
        // The program's writes happen in its event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, std::min(left, 5)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(max - got.size())));
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

termios PtyPair::attributes() const {
    termios t{};
    tcgetattr(m_master, &t);
    return t;
}

void PtyPair::closeMaster() {
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

} // namespace vistrel::test
