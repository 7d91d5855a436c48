/*
 * Answers each question a page could put without showing anything: alerts and console messages are
 * dropped, confirms and prompts return false, file choosers return an empty list, and certificate
 * errors are rejected.
 */
#include "display/web_view/silent_web_page.h"

#include <QWebEngineCertificateError>

namespace vistrel::display {

SilentWebPage::SilentWebPage(QObject* parent) : QWebEnginePage(parent) {
    // A page with a bad certificate is refused without a question.
    connect(this, &QWebEnginePage::certificateError, this,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
}

void SilentWebPage::javaScriptAlert(const QUrl&, const QString&) {}

bool SilentWebPage::javaScriptConfirm(const QUrl&, const QString&) {
    return false;
}

// Returning false leaves result unset, which the page takes as a cancelled prompt.
bool SilentWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) {
    return false;
}

void SilentWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}

QStringList SilentWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
    return {};
}

} // namespace vistrel::display
