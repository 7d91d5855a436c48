#pragma once
// The two timers of the active entry: its start delay and its lifetime.
// Created disabled; each runs its handler when it fires.

#include "console/core/activation_host.h"

#include <functional>
#include <memory>

namespace vistrel::platform {
class Timer;
}

namespace vistrel::console {

class ScriptTimers {
public:
    ScriptTimers();
    ~ScriptTimers();
    ScriptTimers(const ScriptTimers&) = delete;
    ScriptTimers& operator=(const ScriptTimers&) = delete;

    // StartScriptTimerTimer and StopScriptTimerTimer.
    std::function<void()> onStart;
    std::function<void()> onStop;

    // An interval of 0 or less never fires.
    void start(ScriptTimer which, int intervalMs);
    void stop(ScriptTimer which);
    void stopBoth();
    platform::Timer& timer(ScriptTimer which);

private:
    std::unique_ptr<platform::Timer> m_start;
    std::unique_ptr<platform::Timer> m_stop;
};

} // namespace vistrel::console
