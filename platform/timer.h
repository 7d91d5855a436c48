#pragma once
// A timer with the class library's semantics, on top of QTimer.
//  - Interval of 0 or less never fires.
//  - Setting Enabled to its current value changes nothing.
//  - Setting a different Interval on a running timer restarts its count;
//    setting the same value changes nothing.
//  - OnTimer runs in the GUI thread each time the interval elapses.
//    It may disable or deleteLater() the timer; an exception it throws is
//    reported as guarded() does and the timer goes on.

#include <QObject>
#include <QTimer>
#include <functional>

namespace vistrel::platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    void setInterval(int ms);

    // The handler; the argument is this timer (the Sender).
    std::function<void(Timer*)> onTimer;

signals:
    void timeout(vistrel::platform::Timer* timer);

private:
    void update();
    void fire();

    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 1000;
};

} // namespace vistrel::platform
