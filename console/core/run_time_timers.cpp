#include "console/core/run_time_timers.h"

#include "common/regtools.h"
#include "console/core/settings_io.h"
#include "platform/timer.h"

#include <map>

namespace vistrel::console {

namespace {

constexpr int LabelEventInterval = 1000;

// The settings row each kind reads its interval from (the table's target);
// nullptr for the clock timers, whose interval is fixed.
const char* intervalTarget(TimerKind kind) {
    switch (kind) {
    case TimerKind::LabelEvent:
        return nullptr;
    case TimerKind::LabelBlinkOn:
        return "LabelBlinkOnTimers";
    case TimerKind::LabelBlinkOff:
        return "LabelBlinkOffTimers";
    case TimerKind::DelayTimeFinishTime:
        return "DelayTimeFinishTimeTimers";
    case TimerKind::DelayTimeTotalTime:
        return "DelayTimeTotalTimeTimers";
    case TimerKind::DelayTimeReactionTime:
        return "DelayTimeReactionTimeTimers";
    case TimerKind::DelayTimeIntermediateTime:
        return "DelayTimeIntermediateTimeTimers";
    case TimerKind::DelayTimeLaneTime:
    case TimerKind::DelayTimeLaneTimeImage:
        // The flag timers run with the lane times they belong to (a
        // "Settings" record sets both), so they start with that interval
        // too; the finish-time value stays the finish-time timers' own.
        return "DelayTimeLaneTimeTimers";
    }
    return nullptr;
}

constexpr TimerKind LabelKinds[] = {TimerKind::LabelEvent,
                                    TimerKind::LabelBlinkOn,
                                    TimerKind::LabelBlinkOff,
                                    TimerKind::DelayTimeFinishTime,
                                    TimerKind::DelayTimeTotalTime,
                                    TimerKind::DelayTimeReactionTime,
                                    TimerKind::DelayTimeIntermediateTime,
                                    TimerKind::DelayTimeLaneTime};

} // namespace

QString timerNamePrefix(TimerKind kind) {
    switch (kind) {
    case TimerKind::LabelEvent:
        return QStringLiteral("LabelEventTimer");
    case TimerKind::LabelBlinkOn:
        return QStringLiteral("LabelBlinkOnTimer");
    case TimerKind::LabelBlinkOff:
        return QStringLiteral("LabelBlinkOffTimer");
    case TimerKind::DelayTimeFinishTime:
        return QStringLiteral("DelayTimeFinishTimeTimer");
    case TimerKind::DelayTimeTotalTime:
        return QStringLiteral("DelayTimeTotalTimeTimer");
    case TimerKind::DelayTimeReactionTime:
        return QStringLiteral("DelayTimeReactionTimeTimer");
    case TimerKind::DelayTimeIntermediateTime:
        return QStringLiteral("DelayTimeIntermediateTimeTimer");
    case TimerKind::DelayTimeLaneTime:
        return QStringLiteral("DelayTimeLaneTimeTimer");
    case TimerKind::DelayTimeLaneTimeImage:
        return QStringLiteral("DelayTimeLaneTimeImageTimer");
    }
    return QString();
}

int timerCount(TimerKind kind) {
    return kind == TimerKind::DelayTimeLaneTimeImage ? ImageCount : LabelCount;
}

RunTimeTimers::RunTimeTimers() = default;

RunTimeTimers::~RunTimeTimers() {
    destroy();
}

void RunTimeTimers::create(TRegTools& reg, Handler handler) {
    destroy();
    const auto make = [&](TimerKind kind, int index, int interval) {
        auto timer = std::make_unique<platform::Timer>();
        timer->setEnabled(false);
        timer->setObjectName(timerNamePrefix(kind) + QString::number(index));
        timer->setInterval(interval);
        timer->onTimer = [handler, kind, index](platform::Timer*) {
            if (handler)
                handler(kind, index);
        };
        m_timers[size_t(kind)].push_back(std::move(timer));
    };
    // Every timer of a kind gets the value read for the kind: what reading
    // it once per timer would give (a missing value is created with its
    // default by the first read), without opening the settings store 1,075
    // times at start-up, which costs seconds.
    std::map<QString, int> read;
    const auto readInterval = [&](TimerKind kind) {
        const char* target = intervalTarget(kind);
        if (!target)
            return LabelEventInterval;
        const QString key = QString::fromLatin1(target);
        const auto known = read.find(key);
        if (known != read.end())
            return known->second;
        const int value = intValue(ReadSetting(reg, *findSettingByTarget(key)));
        read.emplace(key, value);
        return value;
    };
    for (auto& timers : m_timers)
        timers.reserve(LabelCount);
    for (int i = 0; i < LabelCount; ++i) {
        LabelBlinkCount[i] = 0;
        for (TimerKind kind : LabelKinds)
            make(kind, i, readInterval(kind));
    }
    for (int j = 0; j < ImageCount; ++j)
        make(TimerKind::DelayTimeLaneTimeImage, j, readInterval(TimerKind::DelayTimeLaneTimeImage));
    m_exists = true;
}

void RunTimeTimers::stopAll() {
    for (auto& timers : m_timers)
        for (auto& timer : timers)
            timer->setEnabled(false);
}

void RunTimeTimers::destroy() {
    // Nothing may fire while the set is half gone (a message box's event
    // loop during the teardown would run it).
    m_exists = false;
    stopAll();
    for (int i = 0; i < LabelCount; ++i)
        for (TimerKind kind : LabelKinds)
            if (size_t(i) < m_timers[size_t(kind)].size())
                m_timers[size_t(kind)][i].reset();
    for (auto& timers : m_timers)
        timers.clear();
}

void RunTimeTimers::stopLabelTimers() {
    stopAll();
    LabelBlinkCount.fill(0);
}

platform::Timer* RunTimeTimers::timer(TimerKind kind, int index) const {
    const auto& timers = m_timers[size_t(kind)];
    if (!m_exists || index < 0 || size_t(index) >= timers.size())
        return nullptr;
    return timers[size_t(index)].get();
}

void RunTimeTimers::start(TimerKind kind, int index, int intervalMs) {
    if (platform::Timer* t = timer(kind, index)) {
        t->setInterval(intervalMs);
        t->setEnabled(true);
    }
}

void RunTimeTimers::stop(TimerKind kind, int index) {
    if (platform::Timer* t = timer(kind, index))
        t->setEnabled(false);
}

int RunTimeTimers::interval(TimerKind kind) const {
    const platform::Timer* t = timer(kind, 0);
    return t ? t->interval() : 0;
}

} // namespace vistrel::console
