#pragma once
// Program-level services: ending the program as the class library's
// Terminate does, and the guard that keeps exceptions out of Qt's event loop.

#include <QApplication>
#include <functional>

namespace vistrel::platform {

// Ends the event loop with exit code 0 without closing windows first (their
// close handlers do not run), as Terminate does.
void terminateApplication();

// Brings a window to the front of the other windows without activating it:
// the window that has the keyboard keeps it. A platform without
// windows on a screen (offscreen) has no order to change; Qt would only warn.
void raiseWindow(QWidget* window);

// Runs fn; an exception is shown in a message box (its text, the application
// title as caption) and the program goes on, as the class library's default
// handler does. Returns false when an exception was caught.
bool guarded(const std::function<void()>& fn);

// Wraps a handler so that it runs under guarded(); for signal connections.
template <typename F>
auto guard(F fn) {
    return [fn = std::move(fn)](auto&&... args) { guarded([&] { fn(std::forward<decltype(args)>(args)...); }); };
}

// An application object whose notify() catches what escapes an event handler
// and reports it as guarded() does.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// A program's first steps after its application object: the application
// title (message-box captions; set as the name, not as the display name,
// which Qt would append to every window title) and version, no quit on the
// last window closed (each program ends on its main form's own roads), and
// the text converters it needs. False, after an error box, when a converter
// is missing: the program ends.
bool prepareProgram(const QString& title);

} // namespace vistrel::platform
