// A program on GuardedApplication for the tests: an event handler and a timer
// slot throw; the program must report both and go on to exit with code 0.
#include "platform/application.h"

#include <QEvent>
#include <QTimer>
#include <stdexcept>

namespace {

class Thrower : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Event handler failed");
        return QObject::event(e);
    }
};

} // namespace

int main(int argc, char** argv) {
    vistrel::platform::GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName("Guarded Probe");
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTimer::singleShot(10, [] { throw 42; });
    QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
    return app.exec();
}
