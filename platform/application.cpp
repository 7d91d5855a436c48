/*
 * Keeps exceptions from leaving Qt's event loop. guarded and GuardedApplication::notify both catch
 * everything and hand the active exception to reportCurrentException, which rethrows it to tell
 * std::exception apart from other types and shows its text in an error box. The file also ends the
 * event loop, raises windows only on platforms that have a screen, and sets up a program's name,
 * version and text converters.
 */
#include "platform/application.h"

#include "platform/message_box.h"
#include "platform/text_file.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace vistrel::platform {

namespace {

// Shows the error as the class library's default handler does: its text in
// an error box with the application title as caption. Reporting itself must
// never throw into the event loop.
void reportException(const QString& text) {
    try {
        showMessageBox(text, QGuiApplication::applicationDisplayName(), MbOk | MbIconError);
    } catch (...) {
        std::fprintf(stderr, "Exception while reporting an exception: %s\n", qPrintable(text));
    }
}

void reportCurrentException() {
    try {
        // Rethrows the exception being handled; it is called only from catch blocks, where one is
        // active.
        throw;
    } catch (const std::exception& e) {
        reportException(QString::fromUtf8(e.what()));
    } catch (...) {
        reportException(QStringLiteral("Unknown exception"));
    }
}

} // namespace

void terminateApplication() {
    QCoreApplication::exit(0);
}

void raiseWindow(QWidget* window) {
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal")
        return;
    window->raise();
}

bool guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        // The event counts as not handled, and the loop goes on.
        return false;
    }
}

bool prepareProgram(const QString& title) {
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // Read only when checkCodecs returns false, as the text of the error box.
    QString missing;
    if (checkCodecs(&missing))
        return true;
    showMessageBox(QStringLiteral("Missing text converters: ") + missing, QApplication::applicationDisplayName(),
                   MbOk | MbIconError);
    return false;
}

} // namespace vistrel::platform
