#include "platform/standby.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <cstdio>

namespace vistrel::platform {

namespace {
// A blocking call in the GUI thread: do not wait long for a busy logind.
constexpr int callTimeoutMs = 5000;
} // namespace

bool StandbyInhibitor::acquire(const QString& why) {
    if (active())
        return true;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle:sleep") << QStringLiteral("Vistrel") << why << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid()) {
        std::fprintf(stderr, "Standby inhibitor not available: %s\n", qPrintable(reply.error().message()));
        return false;
    }
    m_lock = reply.value();
    return active();
}

void StandbyInhibitor::release() {
    // Dropping the last copy closes the descriptor, which ends the lock.
    m_lock = QDBusUnixFileDescriptor();
}

} // namespace vistrel::platform
