#pragma once
// The exclusions' count-down while the game clock runs: FoulTimer ticks
// every 100 ms, and each step counts the game time that really passed since
// the last step, measured on a monotonic clock, so late or skipped ticks
// never lengthen a penalty. A step taken while the timer is off (the one the
// clock's start takes before it switches the timer on) counts one interval,
// 0.1 s. Starting measures from that moment; stopping counts the time since
// the last tick in a final step.

#include "console/core/exclusions.h"

#include <QtGlobal>
#include <functional>

namespace vistrel::console {

class FoulCountdown {
public:
    // Monotonic time in nanoseconds.
    using Now = std::function<qint64()>;
    static constexpr int IntervalMs = 100;
    // One interval in 1/10000 s.
    static constexpr int IntervalUnits = IntervalMs * 10;

    // now: the clock (unset: the system's monotonic clock).
    // Installs itself as the exclusions' timeSinceStep.
    explicit FoulCountdown(Exclusions& exclusions, Now now = {});
    ~FoulCountdown();
    FoulCountdown(const FoulCountdown&) = delete;
    FoulCountdown& operator=(const FoulCountdown&) = delete;

    // Switches FoulTimer (interval IntervalMs) on or off.
    std::function<void(bool enabled)> enableTimer;
    // The foul entry dialog is shown.
    std::function<bool()> dialogVisible;

    // The game clock runs (and the console counts the fouls): FoulTimer on,
    // measuring from now. Nothing when running.
    void start();
    // The game clock stopped or the option was switched off: FoulTimer off,
    // and a last step counts the time since the previous one. Nothing when
    // not running.
    void stop();
    bool running() const { return m_running; }

    // FoulTimer's tick: one step with the time since the last step; while
    // not running, one step of IntervalUnits.
    void FoulTimerTimer();
    // Time since the last step in 1/10000 s; 0 while not running.
    int sinceStep() const;

    // What outlives a rebuild of the console's run (the language reload):
    // running or not, and when the last step was taken.
    struct Kept {
        bool running = false;
        qint64 last = 0;
    };
    Kept kept() const { return {m_running, m_last}; }
    // Goes on from a count-down on the same clock: while that one ran,
    // FoulTimer is switched on and the next step counts all the time since
    // its last step, the time of the rebuild included; while it did not,
    // FoulTimer is switched off if this one ran.
    void resume(const Kept& kept);

private:
    // Time since the last step in 1/10000 s; what is below that is carried.
    int take();
    void step();

    Exclusions& m_exclusions;
    Now m_now;
    bool m_running = false;
    qint64 m_last = 0;
};

} // namespace vistrel::console
