#include "platform/close_on_signal.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vistrel::platform {

namespace {

// The handler writes into [1]; the GUI thread reads [0]. Bytes written
// before a window takes them wait in the pair.
int signalPipe[2] = {-1, -1};
bool handlersInstalled = false;

// Only what is safe in a signal handler: one byte into the pipe (a full
// pipe already holds a close to come). errno stays as the interrupted code
// left it.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Closes the window for the signals. While a modal box or dialog is open the
// close waits until none is: the window's close box does nothing then
// either, and the code that opened the box (a project being loaded, say)
// still runs beneath it and must not find its state closed and freed when
// the box returns. A signal during the close's own questions is answered by
// them.
class SignalCloser : public QObject {
public:
    explicit SignalCloser(QWidget* window) : QObject(window), m_window(window) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &SignalCloser::takeSignals);
        m_wait.setSingleShot(true);
        m_wait.setInterval(ModalCheckMs);
        connect(&m_wait, &QTimer::timeout, this, &SignalCloser::closeWhenFree);
    }

private:
    static constexpr int ModalCheckMs = 100;

    void takeSignals() {
        // Every signal that came so far asks for one close.
        char buffer[64];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (m_closing)
            return;
        m_wanted = true;
        closeWhenFree();
    }

    void closeWhenFree() {
        if (!m_wanted || !m_window)
            return;
        if (QApplication::activeModalWidget() != nullptr) {
            m_wait.start();
            return;
        }
        m_wanted = false;
        m_closing = true;
        const QPointer<SignalCloser> alive(this);
        m_window->close();
        if (alive)
            m_closing = false;
    }

    QPointer<QWidget> m_window;
    QTimer m_wait;
    bool m_wanted = false;
    bool m_closing = false;
};

} // namespace

bool catchTerminateSignals() {
    if (handlersInstalled)
        return true;
    if (signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
            return false;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A program started with SIGHUP ignored (nohup) was asked to outlive its
    // terminal: it keeps ignoring it.
    struct sigaction hangup {};
    const bool hangupIgnored = ::sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler == SIG_IGN;
    handlersInstalled = ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0 &&
                        (hangupIgnored || ::sigaction(SIGHUP, &action, nullptr) == 0);
    return handlersInstalled;
}

bool closeOnTerminateSignals(QWidget* window) {
    if (!catchTerminateSignals())
        return false;
    new SignalCloser(window);
    return true;
}

} // namespace vistrel::platform
