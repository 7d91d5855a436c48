#pragma once
// Keeps the PC out of idle and sleep while acquired, through systemd-logind's
// inhibitor lock on the system bus. Without a system bus (or logind) nothing
// is held and acquire() reports false.

#include <QDBusUnixFileDescriptor>
#include <QString>

namespace vistrel::platform {

class StandbyInhibitor {
public:
    StandbyInhibitor() = default;
    ~StandbyInhibitor() { release(); }
    StandbyInhibitor(const StandbyInhibitor&) = delete;
    StandbyInhibitor& operator=(const StandbyInhibitor&) = delete;

    // Takes the lock ("idle:sleep", blocking) with why as the reason shown to
    // the user. True when held (also when it was held already).
    bool acquire(const QString& why);
    // Gives the lock back; safe when none is held.
    void release();
    bool active() const { return m_lock.isValid(); }

private:
    // logind keeps the lock while this descriptor is open.
    QDBusUnixFileDescriptor m_lock;
};

} // namespace vistrel::platform
