/*
 * Owns the active entry's start and stop timers. Both are named and left disabled at construction,
 * and each firing runs the matching onStart or onStop callback. start, stop and stopBoth drive the
 * two timers through the ScriptTimer value.
 */
#include "console/core/script_timers.h"

#include "platform/timer.h"

namespace vistrel::console {

ScriptTimers::ScriptTimers()
    : m_start(std::make_unique<platform::Timer>()), m_stop(std::make_unique<platform::Timer>()) {
    m_start->setEnabled(false);
    m_stop->setEnabled(false);
    m_start->setObjectName(QStringLiteral("StartScriptTimer"));
    m_stop->setObjectName(QStringLiteral("StopScriptTimer"));
    // The callback is looked up at each firing, so it may be set after construction; an empty one
    // makes the firing do nothing.
    m_start->onTimer = [this](platform::Timer*) {
        if (onStart)
            onStart();
    };
    m_stop->onTimer = [this](platform::Timer*) {
        if (onStop)
            onStop();
    };
}

ScriptTimers::~ScriptTimers() = default;

platform::Timer& ScriptTimers::timer(ScriptTimer which) {
    // Any value other than Start selects the stop timer.
    return which == ScriptTimer::Start ? *m_start : *m_stop;
}

void ScriptTimers::start(ScriptTimer which, int intervalMs) {
    platform::Timer& t = timer(which);
    t.setInterval(intervalMs);
    t.setEnabled(true);
}

void ScriptTimers::stop(ScriptTimer which) {
    timer(which).setEnabled(false);
}

void ScriptTimers::stopBoth() {
    stop(ScriptTimer::Start);
    stop(ScriptTimer::Stop);
}

} // namespace vistrel::console
