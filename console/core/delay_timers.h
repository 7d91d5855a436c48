#pragma once
// The result delay timers of the network-display input: per label a
// finish-time, total-time, reaction-time, intermediate-time and lane-time
// timer, per image a lane-time flag timer (the delay kinds of the run-time
// timers). A record that shows a result starts the label's timer; when it
// fires, its handler empties the label and the rest of the label's result
// row, or hides the flag, and stops the timers involved.
//
// The handlers read the binding tables of the design active when they fire.

#include "console/core/design_bindings.h"
#include "console/core/run_time_timers.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vistrel::console {

// What the handlers need from the main form.
class DelayTimerHost {
public:
    virtual ~DelayTimerHost() = default;
    // One display command to the sender (SendDisplayCommand).
    virtual void send(const QString& command) = 0;
    // The Debug tab is shown: the handlers write their SerEvents lines only then.
    virtual bool debugShown() const = 0;
    // One line to the Debug tab's memo SerEvents (kept to its last lines and bytes).
    virtual void addSerialEventLine(const QString& line) = 0;
    // "Show reaction time on lanetime": a cleared reaction time stays visible.
    virtual bool showReactionTimeOnLaneTime() const = 0;
};

class DelayTimers {
public:
    DelayTimers(RunTimeTimers& timers, const DesignBindings& bindings) : m_timers(timers), m_bindings(bindings) {}

    // Without a host the handlers stop their timers and send nothing.
    void setHost(DelayTimerHost* host) { m_host = host; }

    // The six kinds these timers are (finish, total, reaction, intermediate,
    // lane time and the lane-time image timers).
    static bool isDelayKind(TimerKind kind);

    // Starts the timer of a label (image for the image kind) when its
    // interval is above 0. A timer that runs already keeps its count: the
    // result clears one interval after the first start. Ignored for another
    // kind, an index out of range or a torn-down set.
    void start(TimerKind kind, int index);
    void stop(TimerKind kind, int index);
    bool running(TimerKind kind, int index) const;
    // Stops all 775 delay timers (a "Heat" record). The other run-time
    // timers go on.
    void stopAll();
    static constexpr int DelayTimerCount = 5 * LabelCount + ImageCount;

    // The interval in ms of all timers of a label kind; the lane-time kind
    // sets the 25 image timers too. A negative value changes nothing; a
    // running timer given another interval starts its count anew.
    void setInterval(TimerKind kind, int ms);
    // The label kind whose interval a "Settings" record item sets
    // ("DelayTimeLaneTime": the lane-time timers, and with them the image
    // timers); none for another item. Compared exactly.
    static std::optional<TimerKind> kindOfSettingsItem(const QString& item);
    // The interval of a kind's timer 0; 0 when the set does not exist.
    int interval(TimerKind kind) const { return m_timers.interval(kind); }

    // The handler of the timer of a kind and index; false (and nothing done)
    // for a kind that is not a delay kind.
    bool onTimer(TimerKind kind, int index);

private:
    void labelTimer(TimerKind kind, int index);
    void imageTimer(int index);
    void send(const QString& command);
    void debugLine(const QString& line);

    RunTimeTimers& m_timers;
    const DesignBindings& m_bindings;
    DelayTimerHost* m_host = nullptr;
    // The timers start() enabled since the last stopAll(), so that a "Heat"
    // record (thousands a second in a flood) stops those instead of walking
    // all 775; past that many it walks them all. The delay timers are
    // started only here.
    std::vector<std::pair<TimerKind, int>> m_started;
    bool m_stopEvery = false;
};

} // namespace vistrel::console
