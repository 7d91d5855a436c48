#pragma once
// The per-label clocks: a label bound with change event "Timer" shows the
// time of day (content "Timer time") or the date ("Timer Date"), refreshed by
// its own timer.

#include "console/core/activation_host.h"
#include "console/core/design_bindings.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace vistrel::console {

inline constexpr int ChangeEventTimer = 1;
inline constexpr int TimerTimeContent = 1;
inline constexpr int TimerDateContent = 123;

// Number × 100 + 100 ms: Number 0 (the list item "1") is 100 ms, 9 is one
// second. Kept within int; 0 or less never fires.
int LabelClockInterval(int number);

// For every label 0..MaxLabelIndex: a label with change event Timer gets its
// clock timer (re)started with its interval, any other has it stopped.
// Labels above MaxLabelIndex are left alone.
void StartLabelEventTimers(const DesignBindings& bindings, ActivationHost& host);

// The time in the locale's long time format without the time zone, and the
// date in its short date format.
QString ClockTimeText(const QTime& time, const QLocale& locale);
QString ClockDateText(const QDate& date, const QLocale& locale);

// The command a label's clock sends: "Label i Text <time>" for content
// Timer time, "Label i Text <date>" for Timer Date; nothing for other
// contents or a label above MaxLabelIndex.
std::optional<QString> LabelClockCommand(int label, const DesignBindings& bindings, const QString& timeText,
                                         const QString& dateText);

// A label's clock timer fired: its command goes out, and the Debug tab
// gets "LabelEventTimerOnTimer" + (MaxLabelIndex + 1).
void LabelEventTimerOnTimer(int label, const DesignBindings& bindings, const QDateTime& now, const QLocale& locale,
                            ActivationHost& host);

} // namespace vistrel::console
