/*
 * Drives the exclusions' count-down from a monotonic clock. start records the moment. Each timer
 * tick, and the last step that stop takes, turns the nanoseconds since the previous step into
 * 1/10000 s units and hands them to Exclusions::FoulTimerTimer. The same measurement, left
 * unconsumed, answers the exclusions' timeSinceStep.
 */
#include "console/core/foul_countdown.h"

#include <algorithm>
#include <chrono>

namespace vistrel::console {

namespace {

qint64 steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr qint64 NsPerUnit = 100000; // 1/10000 s
// One step never counts more than an hour (a suspended machine).
constexpr qint64 MaxStepUnits = 36000000;

} // namespace

FoulCountdown::FoulCountdown(Exclusions& exclusions, Now now)
    : m_exclusions(exclusions), m_now(now ? std::move(now) : Now(steadyNow)) {
    // The destructor clears this callback because it captures this.
    m_exclusions.timeSinceStep = [this] { return sinceStep(); };
}

FoulCountdown::~FoulCountdown() {
    m_exclusions.timeSinceStep = nullptr;
}

int FoulCountdown::sinceStep() const {
    if (!m_running)
        return 0;
    // Measured like take, but m_last does not move.
    return int(std::clamp<qint64>((m_now() - m_last) / NsPerUnit, 0, MaxStepUnits));
}

int FoulCountdown::take() {
    const qint64 now = m_now();
    const qint64 units = std::clamp<qint64>((now - m_last) / NsPerUnit, 0, MaxStepUnits);
    // The part below one unit stays for the next step.
    m_last += units * NsPerUnit;
    // After the one-hour clamp more than a unit is left over, and that excess is dropped rather
    // than carried.
    if (now < m_last || now - m_last >= NsPerUnit)
        m_last = now; // the clock jumped or the step was cut
    return int(units);
}

void FoulCountdown::step() {
    m_exclusions.FoulTimerTimer(take(), dialogVisible && dialogVisible());
}

void FoulCountdown::start() {
    if (m_running)
        return;
    m_running = true;
    m_last = m_now();
    if (enableTimer)
        enableTimer(true);
}

void FoulCountdown::stop() {
    if (!m_running)
        return;
    m_running = false;
    if (enableTimer)
        enableTimer(false);
    // m_running is already false, so an entry promoted during this step gets 0 from timeSinceStep.
    step();
}

void FoulCountdown::resume(const Kept& kept) {
    const bool was = m_running;
    m_running = kept.running;
    m_last = kept.last;
    if (!enableTimer)
        return;
    if (m_running)
        enableTimer(true);
    else if (was)
        enableTimer(false);
}

void FoulCountdown::FoulTimerTimer() {
    if (m_running)
        step();
    else
        m_exclusions.FoulTimerTimer(IntervalUnits, dialogVisible && dialogVisible());
}

} // namespace vistrel::console
