#include "platform/store_reports.h"

#include "platform/message_box.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace vistrel::platform {

std::function<void(const QString&)> StoreReports::warningBox(QWidget* parent) {
    return [parent = QPointer<QWidget>(parent)](const QString& text) {
        showMessageBox(text, QGuiApplication::applicationDisplayName(), MbOk | MbIconWarning, parent.data());
    };
}

StoreReports::StoreReports(Sink sink) : m_sink(std::move(sink)) {
    m_previousNotice = Registry::setNoticeHandler([this](const QString& text) { notice(text); });
    m_previousSaveFailure = Registry::setSaveFailureHandler([this](const QString& text) { unsaved(text); });
}

void StoreReports::start() {
    m_started = true;
    if (!m_noticeBeforeStart.isEmpty() && !m_noticeShown) {
        m_noticeShown = true;
        m_sink.box(m_noticeBeforeStart);
    }
    if (!m_lockReason.isEmpty() && Registry::keepsValuesForTheLock())
        unsaved(m_lockReason);
    QString reason = m_unsavedReason;
    if (!reason.isEmpty() || !Registry::canSave(&reason))
        unsaved(reason);
}

StoreReports::~StoreReports() {
    m_ending = true;
    if (Registry::unsavedValues() > 0) {
        try {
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
    if (m_ending) {
        qWarning("%s", qUtf8Printable(text));
        return;
    }
    m_sink.log(text);
    // The operator sees the first in a box (once the program starts); the
    // log holds them all.
    if (m_noticeShown)
        return;
    if (!m_started) {
        if (m_noticeBeforeStart.isEmpty())
            m_noticeBeforeStart = text;
        return;
    }
    m_noticeShown = true;
    m_sink.box(text);
}

void StoreReports::unsaved(const QString& reason) {
    // Kept for a lock another program holds: saved once it is free.
    const bool lock = Registry::keepsValuesForTheLock();
    if (m_ending) {
        qWarning("%s", qUtf8Printable(reason));
        return;
    }
    if (!m_started) {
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
