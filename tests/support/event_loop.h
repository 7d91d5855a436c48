#pragma once
// Running the event loop in a test: until a condition holds or the time is
// up, or for a while. Timers, sockets and posted events of the code under
// test run meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest/QTest>

namespace vistrel::test {

// Runs the event loop until done() or ms have passed; false on the timeout.
template <typename F> bool pumpUntil(F done, int ms = 3000) {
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

} // namespace vistrel::test
