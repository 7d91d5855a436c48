#include "platform/standby.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <cstdio>

namespace vistrel::platform {

StandbyInhibitor::StandbyInhibitor() = default;

StandbyInhibitor::~StandbyInhibitor() {
    release();
}

bool StandbyInhibitor::acquire(const QString& why) {
    if (active() || pending())
        return true;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle:sleep") << QStringLiteral("Vistrel") << why << QStringLiteral("block");
    m_pending = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call));
    QObject::connect(
        m_pending.get(), &QDBusPendingCallWatcher::finished, m_pending.get(), [this](QDBusPendingCallWatcher* watcher) {
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
            if (reply.isValid())
                m_lock = reply.value();
            else
                std::fprintf(stderr, "Standby inhibitor not available: %s\n", qPrintable(reply.error().message()));
            // The watcher may not be deleted inside its own signal.
            m_pending.release()->deleteLater();
        });
    return true;
}

void StandbyInhibitor::release() {
    // A pending answer is dropped with its watcher; dropping the last copy of
    // the descriptor closes it, which ends the lock.
    m_pending.reset();
    m_lock = QDBusUnixFileDescriptor();
}

} // namespace vistrel::platform
