#pragma once
// Connects the settings store to a program's main window while it lives:
// the store's notices go to its message log and, the first, to a box;
// settings that cannot be saved are reported once (message log and one box)
// while the program goes on with the values it read instead of failing at
// every write; a settings lock held by another program is reported once
// too, while the store keeps the values and saves them once the lock is
// free: a timer of the GUI thread tries the lock (without waiting for it)
// every LockRetryMs until they are written, and what is still kept when
// this object goes is written then.

#include "platform/registry.h"

#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace vistrel::platform {

class StoreReports {
public:
    struct Sink {
        std::function<void(const QString&)> log; // a line in the message log
        std::function<void(const QString&)> box; // a message box
    };

    // The box of the programs: a warning with OK over parent (over no
    // window once parent is gone), titled with the application's name.
    static std::function<void(const QString&)> warningBox(QWidget* parent);

    // How often values kept for a held lock are tried again: a try costs an
    // open and a flock that does not wait.
    static constexpr int LockRetryMs = 1000;

    // Takes over the store's handlers (create it in the GUI thread). Until
    // start() a failed save is only noted, so that a program that does not
    // start shows nothing.
    explicit StoreReports(Sink sink);
    // Writes what the store still keeps for a held lock (waiting a second
    // at the most) and gives the handlers back. Values that still cannot be written are
    // named on the error output: the program's windows may be gone.
    ~StoreReports();
    StoreReports(const StoreReports&) = delete;
    StoreReports& operator=(const StoreReports&) = delete;

    // Reports a save that failed so far, or else that settings cannot be
    // saved at all; from here on failures are reported as they come (once).
    void start();

    bool unsavedReported() const { return m_unsavedReported; }

private:
    void unsaved(const QString& reason);
    void notice(const QString& text);
    // Starts the retries while values are kept for a held lock.
    void retryWhileLocked();
    void retry();

    Sink m_sink;
    bool m_started = false;
    bool m_ending = false;
    QString m_unsavedReason; // the first failure before start()
    QString m_lockReason;    // a held lock before start()
    QString m_noticeBeforeStart;
    bool m_unsavedReported = false;
    bool m_lockReported = false;
    bool m_noticeShown = false;
    std::unique_ptr<QTimer> m_retry;
    bool m_retrying = false;
    Registry::NoticeHandler m_previousNotice;
    Registry::SaveFailureHandler m_previousSaveFailure;
};

} // namespace vistrel::platform
