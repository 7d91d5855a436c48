#pragma once
// How a signal is handled by the programs a test starts while this object
// lives: a started program inherits the test's default or ignored handling
// (nohup starts a program with SIGHUP ignored), whatever the test program
// itself was started with. The test's own handling comes back at the end.
// Programs started on this thread only; no signal is expected meanwhile.

#include <csignal>

namespace vistrel::test {

class InheritedSignal {
public:
    // handler: SIG_DFL or SIG_IGN.
    InheritedSignal(int signal, void (*handler)(int)) : m_signal(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        m_saved = ::sigaction(signal, &action, &m_previous) == 0;
    }
    ~InheritedSignal() {
        if (m_saved)
            ::sigaction(m_signal, &m_previous, nullptr);
    }
    InheritedSignal(const InheritedSignal&) = delete;
    InheritedSignal& operator=(const InheritedSignal&) = delete;

    bool done() const { return m_saved; }

private:
    int m_signal;
    struct sigaction m_previous {};
    bool m_saved = false;
};

} // namespace vistrel::test
