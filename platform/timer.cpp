#include "platform/timer.h"

namespace vistrel::platform {

Timer::Timer(QObject* parent) : QObject(parent) {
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

// Runs while enabled with a positive interval; (re)starting counts anew.
void Timer::update() {
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void Timer::fire() {
    if (onTimer)
        onTimer(this);
    emit timeout(this);
}

} // namespace vistrel::platform
