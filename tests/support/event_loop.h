#pragma once
// Running the event loop in a test: until a condition holds or the time is
// up, or for a while. Timers, sockets and posted events of the code under
// test run meanwhile.
#include "tests/support/time_bounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

namespace vistrel::test {

// Runs the event loop until done() or ms have passed; false on the timeout.
// By default only a hang reaches the timeout.
template <typename F> bool pumpUntil(F done, int ms = HangMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return true;
}

// Runs the event loop for ms.
inline void pumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(1);
    }
}

// Settles an exit the code under test asked for (QCoreApplication::exit,
// as the program ends itself) while no main loop ran: until one runs, every
// later event loop of this process (a dialog's) would return at once.
inline void settlePendingExit() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace vistrel::test
