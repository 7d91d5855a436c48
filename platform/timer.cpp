#include "platform/timer.h"

#include "platform/application.h"

#include <QPointer>

namespace vistrel::platform {

Timer::Timer(QObject* parent) : QObject(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
    update();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void Timer::setInterval(int ms) {
    if (ms == m_interval)
        return;
    m_interval = ms;
    update();
}

// Starting the QTimer again also restarts its count.
void Timer::update() {
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void Timer::fire() {
    QPointer<Timer> self(this);
    // A copy, so a handler that replaces onTimer does not destroy the
    // function that is running.
    if (const std::function<void(Timer*)> handler = onTimer)
        guarded([&] { handler(this); });
    if (self)
        guarded([&] { emit timeout(this); });
}

} // namespace vistrel::platform
