#pragma once
// The console's 1,225 run-time timers: per label a clock timer, two blink
// timers and five result delay timers, and per image a delay timer. Each
// carries its name with the index ("LabelEventTimer12"), is created
// disabled with its interval from the settings, and hands its index to the
// handler of its kind.
//
// The set can be torn down and built again on the same form (the language
// reload does): the teardown stops every timer before it frees any, and a
// torn-down set ignores every call.

#include "console/core/design_bindings.h"

#include <array>
#include <functional>
#include <memory>

class TRegTools;

namespace vistrel::platform {
class Timer;
}

namespace vistrel::console {

enum class TimerKind {
    LabelEvent,
    LabelBlinkOn,
    LabelBlinkOff,
    DelayTimeFinishTime,
    DelayTimeTotalTime,
    DelayTimeReactionTime,
    DelayTimeIntermediateTime,
    DelayTimeLaneTime,
    DelayTimeLaneTimeImage,
};
inline constexpr int TimerKindCount = 9;

// The name prefix of a kind ("LabelEventTimer", "DelayTimeLaneTimeImageTimer").
QString timerNamePrefix(TimerKind kind);
// 150 for the label kinds, 25 for the image delay timers.
int timerCount(TimerKind kind);

class RunTimeTimers {
public:
    using Handler = std::function<void(TimerKind kind, int index)>;

    RunTimeTimers();
    ~RunTimeTimers();
    RunTimeTimers(const RunTimeTimers&) = delete;
    RunTimeTimers& operator=(const RunTimeTimers&) = delete;

    // Creates all timers, disabled, in the form's order (per label i the
    // clock, blink on, blink off and the five delay timers, then the image
    // timers), each reading its interval now: the clock timers 1000 ms, the
    // others from "Blink On Interval for maximum personal fouls" and its
    // siblings; the image timers, like the lane-time timers, from "Delay
    // Time for lane time". The blink counts become 0. A set
    // that exists is torn down first.
    void create(TRegTools& reg, Handler handler);
    // Stops every timer, then frees them all. Not to be called from inside
    // one of these timers' handlers.
    void destroy();
    bool exists() const { return m_exists; }

    // Stops every timer and clears the blink counts (project reset, a
    // design's "Client Clear").
    void stopLabelTimers();

    // One timer; nullptr when the set does not exist or the index is out of range.
    platform::Timer* timer(TimerKind kind, int index) const;
    // Starts a timer with an interval (a running one with another interval
    // restarts its count), or stops it. Ignored for a missing timer.
    void start(TimerKind kind, int index, int intervalMs);
    void stop(TimerKind kind, int index);
    // The interval of a kind's timer 0 (what is stored at close); 0 when the
    // set does not exist.
    int interval(TimerKind kind) const;

    std::array<int, LabelCount> LabelBlinkCount{};

private:
    void stopAll();

    std::array<std::vector<std::unique_ptr<platform::Timer>>, TimerKindCount> m_timers;
    bool m_exists = false;
};

} // namespace vistrel::console
