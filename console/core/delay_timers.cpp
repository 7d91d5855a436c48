/*
 * Runs the result delay timers on top of the run-time timer set. start() enables a timer and
 * records it so that stopAll() can stop just those, and setInterval() spreads one interval over a
 * whole kind. onTimer() passes a firing timer to the image or label handler. The label handler
 * empties its label with "Label n Text ", stops its timer, then empties and stops every label of
 * the same change event, Position and Number. For lane time only result contents are touched.
 * Debug lines reach the host only while its Debug tab is shown.
 */
#include "console/core/delay_timers.h"

#include "platform/timer.h"

namespace vistrel::console {

namespace {

// A place row of a result table: the labels of one Position and Number in
// one change event; the competitor list (Position 5) has no rows.
constexpr int CompetitorListPosition = 5;
// The lane-time handler clears only the result contents of its row.
constexpr int FirstResultContent = 3;
// The bounds are inclusive: contents 3 to 103 are cleared by the lane-time handler, while a row
// label with content 2 or 104 keeps its text.
constexpr int LastResultContent = 103;

// The prefix of the handlers' debug lines; empty for a kind that is not a delay kind.
const char* handlerName(TimerKind kind) {
    switch (kind) {
    case TimerKind::DelayTimeFinishTime:
        return "DelayTimeFinishTimeTimerOnTimer";
    case TimerKind::DelayTimeTotalTime:
        return "DelayTimeTotalTimeTimerOnTimer";
    case TimerKind::DelayTimeReactionTime:
        return "DelayTimeReactionTimeTimerOnTimer";
    case TimerKind::DelayTimeIntermediateTime:
        return "DelayTimeIntermediateTimeTimerOnTimer";
    case TimerKind::DelayTimeLaneTime:
        return "DelayTimeLaneTimeTimerOnTimer";
    case TimerKind::DelayTimeLaneTimeImage:
        return "DelayTimeLaneTimeImageTimerOnTimer";
    default:
        return "";
    }
}

constexpr TimerKind DelayKinds[] = {TimerKind::DelayTimeFinishTime,   TimerKind::DelayTimeTotalTime,
                                    TimerKind::DelayTimeReactionTime, TimerKind::DelayTimeIntermediateTime,
                                    TimerKind::DelayTimeLaneTime,     TimerKind::DelayTimeLaneTimeImage};

// Nothing follows "Text ", so the label's text becomes empty; label 7 gives "Label 7 Text ".
QString emptyText(int label) {
    return QStringLiteral("Label %1 Text ").arg(label);
}

} // namespace

bool DelayTimers::isDelayKind(TimerKind kind) {
    for (TimerKind k : DelayKinds)
        if (k == kind)
            return true;
    return false;
}

std::optional<TimerKind> DelayTimers::kindOfSettingsItem(const QString& item) {
    // The item is the timers' name prefix without its "Timer".
    for (TimerKind kind : DelayKinds) {
        // The image kind has no settings item of its own: its interval follows DelayTimeLaneTime
        // in setInterval().
        if (kind == TimerKind::DelayTimeLaneTimeImage)
            continue;
        const QString prefix = timerNamePrefix(kind);
        // chopped(5) drops the prefix's trailing "Timer"; the comparison is exact and
        // case-sensitive.
        if (item == QStringView(prefix).chopped(5))
            return kind;
    }
    return std::nullopt;
}

void DelayTimers::start(TimerKind kind, int index) {
    if (!isDelayKind(kind))
        return;
    platform::Timer* t = m_timers.timer(kind, index);
    // An interval of 0 means the delay is off, and the timer is never enabled.
    if (!t || t->interval() <= 0)
        return;
    // Only a stopped timer is recorded, so restarting a running one adds no entry. A timer stopped
    // and started again is recorded again, so once DelayTimerCount entries are held, m_stopEvery
    // makes the next stopAll() walk every timer instead.
    if (!t->enabled()) {
        if (m_started.size() < size_t(DelayTimerCount))
            m_started.emplace_back(kind, index);
        else
            m_stopEvery = true;
    }
    t->setEnabled(true);
}

void DelayTimers::stop(TimerKind kind, int index) {
    if (isDelayKind(kind))
        m_timers.stop(kind, index);
}

bool DelayTimers::running(TimerKind kind, int index) const {
    const platform::Timer* t = isDelayKind(kind) ? m_timers.timer(kind, index) : nullptr;
    return t && t->enabled();
}

void DelayTimers::stopAll() {
    if (m_stopEvery) {
        for (TimerKind kind : DelayKinds)
            for (int i = 0; i < timerCount(kind); ++i)
                m_timers.stop(kind, i);
    } else {
        for (const auto& [kind, index] : m_started)
            m_timers.stop(kind, index);
    }
    m_started.clear();
    m_stopEvery = false;
}

void DelayTimers::setInterval(TimerKind kind, int ms) {
    if (!isDelayKind(kind) || ms < 0)
        return;
    const auto set = [&](TimerKind k) {
        for (int i = 0; i < timerCount(k); ++i)
            if (platform::Timer* t = m_timers.timer(k, i))
                t->setInterval(ms);
    };
    set(kind);
    // The image timers share the lane-time interval.
    if (kind == TimerKind::DelayTimeLaneTime)
        set(TimerKind::DelayTimeLaneTimeImage);
}

bool DelayTimers::onTimer(TimerKind kind, int index) {
    if (!isDelayKind(kind))
        return false;
    if (kind == TimerKind::DelayTimeLaneTimeImage)
        imageTimer(index);
    else
        labelTimer(kind, index);
    return true;
}

void DelayTimers::send(const QString& command) {
    if (m_host)
        m_host->send(command);
}

void DelayTimers::debugLine(const QString& line) {
    if (m_host && m_host->debugShown())
        m_host->addSerialEventLine(line);
}

// A timer of a label that the active design does not use does nothing and
// goes on firing until something stops it.
void DelayTimers::labelTimer(TimerKind kind, int index) {
    // The index must lie within the active design's labels; otherwise nothing is sent, and the
    // timer is not stopped, so it goes on firing.
    if (index < 0 || index > m_bindings.MaxLabelIndex || !isLabelIndex(index))
        return;
    const platform::Timer* own = m_timers.timer(kind, index);
    // The debug name is the timer's object name, or the kind's prefix plus the index when no timer
    // object exists.
    const QString ownName = own ? own->objectName() : timerNamePrefix(kind) + QString::number(index);
    send(emptyText(index));
    // Without a host the reaction-time label is not hidden, because nothing is sent.
    if (kind == TimerKind::DelayTimeReactionTime && !(m_host && m_host->showReactionTimeOnLaneTime()))
        send(QStringLiteral("Label %1 Visible 0").arg(index));
    m_timers.stop(kind, index);
    // Every kind but intermediate writes its one debug line here; intermediate writes a line for
    // each row label it empties below.
    if (kind == TimerKind::DelayTimeLaneTime)
        debugLine(QStringLiteral("DelayTimeLaneTimeTimerOnTimer: LabelNo%1").arg(index));
    else if (kind != TimerKind::DelayTimeIntermediateTime)
        debugLine(QString::fromLatin1(handlerName(kind)) + ownName);

    const LabelSettings& row = m_bindings.DesignLabelTable[size_t(index)];
    // A competitor-list label has no row, so only the label itself is emptied.
    if (row.Position == CompetitorListPosition)
        return;
    const bool resultsOnly = kind == TimerKind::DelayTimeLaneTime;
    // The walk meets the firing label again, since it matches its own row, so it is emptied twice
    // unless lane time skips it for a non-result content. Example: label 12 with event 4, Position
    // 2 and Number 3 empties every label holding 4, 2 and 3.
    for (int i = 0; i <= m_bindings.MaxLabelIndex && i < LabelCount; ++i) {
        const LabelSettings& s = m_bindings.DesignLabelTable[size_t(i)];
        if (s.ChangeEvent != row.ChangeEvent || s.Position != row.Position || s.Number != row.Number)
            continue;
        if (resultsOnly && (s.Content < FirstResultContent || s.Content > LastResultContent))
            continue;
        send(emptyText(i));
        // Only timers of the firing kind are stopped; the row's other delay kinds keep running.
        m_timers.stop(kind, i);
        if (kind == TimerKind::DelayTimeIntermediateTime)
            debugLine(QString::fromLatin1(handlerName(kind)) + ownName);
    }
}

void DelayTimers::imageTimer(int index) {
    if (!isImageIndex(index))
        return;
    // Hides the flag rather than emptying it; image 3 gives "Image 3 Visible 0".
    send(QStringLiteral("Image %1 Visible 0").arg(index));
    m_timers.stop(TimerKind::DelayTimeLaneTimeImage, index);
    debugLine(QStringLiteral("DelayTimeLaneTimeImageTimerOnTimer: ImageNo%1").arg(index));
}

} // namespace vistrel::console
