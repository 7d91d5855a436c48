#include "platform/close_on_signal.h"

#include <QPointer>
#include <QSocketNotifier>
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
    handlersInstalled = ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
    return handlersInstalled;
}

bool closeOnTerminateSignals(QWidget* window) {
    if (!catchTerminateSignals())
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
        // Every signal that came so far asks for one close.
        char buffer[64];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (target)
            target->close();
    });
    return true;
}

} // namespace vistrel::platform
