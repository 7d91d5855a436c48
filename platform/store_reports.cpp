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
    m_previousNotice = Registry::setNoticeHandler([this](const QString& text) { m_sink.log(text); });
    m_previousSaveFailure = Registry::setSaveFailureHandler([this](const QString& text) { unsaved(text); });
}

void StoreReports::start() {
    m_started = true;
    QString reason = m_unsavedReason;
    if (!reason.isEmpty() || !Registry::canSave(&reason))
        unsaved(reason);
}

StoreReports::~StoreReports() {
    Registry::setSaveFailureHandler(std::move(m_previousSaveFailure));
    Registry::setNoticeHandler(std::move(m_previousNotice));
}

void StoreReports::unsaved(const QString& reason) {
    if (!m_started) {
        if (m_unsavedReason.isEmpty())
            m_unsavedReason = reason;
        return;
    }
    if (m_unsavedReported)
        return;
    m_unsavedReported = true;
    const QString text = QStringLiteral("Settings cannot be saved (%1). The program goes on with the settings read.")
                             .arg(reason);
    m_sink.log(text);
    m_sink.box(text);
}

} // namespace vistrel::platform
