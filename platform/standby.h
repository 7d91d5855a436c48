#pragma once
// Keeps the PC out of idle and sleep while acquired, through systemd-logind's
// inhibitor lock on the system bus. Without a system bus (or logind) nothing
// is held. The request does not wait for logind, so a busy or hanging logind
// never stalls the display.

#include <QDBusUnixFileDescriptor>
#include <QString>
#include <memory>

class QDBusPendingCallWatcher;

namespace vistrel::platform {

class StandbyInhibitor {
public:
    StandbyInhibitor();
    ~StandbyInhibitor();
    StandbyInhibitor(const StandbyInhibitor&) = delete;
    StandbyInhibitor& operator=(const StandbyInhibitor&) = delete;

    // Asks for the lock ("idle:sleep", blocking) with why as the reason shown
    // to the user. True when the lock is held or asked for; false when there
    // is no system bus to ask.
    bool acquire(const QString& why);
    // Gives the lock back (or forgets a pending request); safe when none.
    void release();
    bool active() const { return m_lock.isValid(); }
    bool pending() const { return m_pending != nullptr; }

private:
    // logind keeps the lock while this descriptor is open.
    QDBusUnixFileDescriptor m_lock;
    std::unique_ptr<QDBusPendingCallWatcher> m_pending;
};

} // namespace vistrel::platform
