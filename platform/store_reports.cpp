/*
 * Routes the settings store's notices and save failures to a sink that logs and shows boxes, and
 * retries a held lock on a timer. The constructor installs both Registry handlers and keeps the
 * previous ones, which the destructor puts back. Until start() is called, only the first notice
 * and the first reason of each kind are held, then reported by start(). Each kind of failure
 * reaches the sink once; later ones are dropped and notices only logged.
 */
#include "platform/store_reports.h"

#include "platform/message_box.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <exception>

namespace vistrel::platform {

std::function<void(const QString&)> StoreReports::warningBox(QWidget* parent) {
    // Through the QPointer a deleted parent gives a null parent, so the box still shows.
    return [parent = QPointer<QWidget>(parent)](const QString& text) {
        showMessageBox(text, QGuiApplication::applicationDisplayName(), MbOk | MbIconWarning, parent.data());
    };
}

StoreReports::StoreReports(Sink sink) : m_sink(std::move(sink)), m_retry(std::make_unique<QTimer>()) {
    m_retry->setInterval(LockRetryMs);
    QObject::connect(m_retry.get(), &QTimer::timeout, [this] { retry(); });
    m_previousNotice = Registry::setNoticeHandler([this](const QString& text) { notice(text); });
    m_previousSaveFailure = Registry::setSaveFailureHandler([this](const QString& text) { unsaved(text); });
    // A write before this object found the lock held.
    retryWhileLocked();
}

void StoreReports::start() {
    m_started = true;
    if (!m_noticeBeforeStart.isEmpty() && !m_noticeShown) {
        m_noticeShown = true;
        m_sink.box(m_noticeBeforeStart);
    }
    // The lock reason is reported only if values are still kept for the lock now; a lock freed
    // before start() is not mentioned.
    if (!m_lockReason.isEmpty() && Registry::keepsValuesForTheLock())
        unsaved(m_lockReason);
    // A reason held from before start() wins; otherwise canSave fills reason when saving is not
    // possible.
    QString reason = m_unsavedReason;
    if (!reason.isEmpty() || !Registry::canSave(&reason))
        unsaved(reason);
}

StoreReports::~StoreReports() {
    m_ending = true;
    m_retry->stop();
    if (Registry::unsavedValues() > 0) {
        try {
            // An exception from flush is dropped; the count checked next tells what stayed
            // unsaved.
            Registry::flush();
        } catch (const std::exception&) {
        }
        if (const int left = Registry::unsavedValues(); left > 0)
            qWarning("%d settings were not saved: the settings file %s stayed locked by another program.", left,
                     qUtf8Printable(Registry::settingsFilePath()));
    }
    Registry::setSaveFailureHandler(std::move(m_previousSaveFailure));
    Registry::setNoticeHandler(std::move(m_previousNotice));
}

void StoreReports::notice(const QString& text) {
    // Once destruction began the sink is no longer used; messages go to qWarning.
    if (m_ending) {
        qWarning("%s", qUtf8Printable(text));
        return;
    }
    m_sink.log(text);
    // The operator sees the first in a box (once the program starts); the
    // log holds them all.
    if (m_noticeShown)
        return;
    // Before start() only the first notice is kept for the box; the rest are only logged.
    if (!m_started) {
        if (m_noticeBeforeStart.isEmpty())
            m_noticeBeforeStart = text;
        return;
    }
    m_noticeShown = true;
    m_sink.box(text);
}

void StoreReports::retryWhileLocked() {
    if (m_ending || !Registry::keepsValuesForTheLock())
        return;
    QTimer* timer = m_retry.get();
    const auto start = [timer] {
        // An active timer is not restarted, so repeated calls do not push the next retry back.
        if (!timer->isActive())
            timer->start();
    };
    // A write of another thread found the lock held: the timer is the GUI
    // thread's.
    if (QThread::currentThread() == timer->thread())
        start();
    else
        QMetaObject::invokeMethod(timer, start, Qt::QueuedConnection);
}

void StoreReports::retry() {
    // A box the handler shows runs the event loop: no retry inside a retry.
    if (m_retrying)
        return;
    m_retrying = true;
    // Starting at true makes a thrown exception stop the timer instead of retrying for ever.
    bool done = true;
    try {
        done = Registry::retryHeldLock();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    m_retrying = false;
    if (done)
        m_retry->stop();
}

void StoreReports::unsaved(const QString& reason) {
    // Kept for a lock another program holds: saved once it is free.
    const bool lock = Registry::keepsValuesForTheLock();
    if (lock)
        retryWhileLocked();
    if (m_ending) {
        qWarning("%s", qUtf8Printable(reason));
        return;
    }
    if (!m_started) {
        // Lock and other reasons are kept apart, the first of each, so start() can report both.
        QString& noted = lock ? m_lockReason : m_unsavedReason;
        if (noted.isEmpty())
            noted = reason;
        return;
    }
    bool& reported = lock ? m_lockReported : m_unsavedReported;
    if (reported)
        return;
    reported = true;
    const QString text =
        lock ? QStringLiteral("Settings cannot be saved now (%1). The program goes on and saves them once the lock "
                              "is free.")
                   .arg(reason)
             : QStringLiteral("Settings cannot be saved (%1). The program goes on with the settings read.").arg(reason);
    m_sink.log(text);
    m_sink.box(text);
}

} // namespace vistrel::platform
