#pragma once
// A web page that never asks anything: script dialogs, file pickers and
// certificate questions are answered silently, as a display wall has no one
// to answer them.

#include <QWebEnginePage>

namespace vistrel::display {

class SilentWebPage : public QWebEnginePage {
public:
    explicit SilentWebPage(QObject* parent = nullptr);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
};

} // namespace vistrel::display
