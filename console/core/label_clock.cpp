/*
 * Drives the time and date labels. StartLabelEventTimers starts a repeating timer for each label
 * whose change event is the timer and stops the others. Each tick calls LabelEventTimerOnTimer,
 * which formats the current time and date in the given locale and sends a Label Text command when
 * the label's content is the time or the date.
 */
#include "console/core/label_clock.h"

#include <algorithm>
#include <limits>

namespace vistrel::console {

int LabelClockInterval(int number) {
    // The setting counts tenths of a second after a first 100 ms: 5 gives 600 ms. The long long
    // product and the clamp keep extreme settings from overflowing int.
    const long long ms = static_cast<long long>(number) * 100 + 100;
    return int(std::clamp<long long>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void StartLabelEventTimers(const DesignBindings& bindings, ActivationHost& host) {
    // Labels beyond MaxLabelIndex or LabelCount are neither started nor stopped.
    for (int i = 0; i <= bindings.MaxLabelIndex && i < LabelCount; ++i) {
        const LabelSettings& s = bindings.DesignLabelTable[i];
        if (s.ChangeEvent == ChangeEventTimer)
            host.startLabelEventTimer(i, LabelClockInterval(s.Number));
        else
            host.stopLabelEventTimer(i);
    }
}

QString ClockTimeText(const QTime& time, const QLocale& locale) {
    // Qt's long time format carries the time zone ("t"); the clock shows
    // the time only. Quoted text stays as it is.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (QChar c : format) {
        // The quote itself is kept, so quoted text stays quoted for toString. A 't' between quotes
        // is kept as literal text.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        kept += c;
    }
    // Trimming drops the blank left where the zone stood, so "HH:mm:ss t" becomes "HH:mm:ss".
    return locale.toString(time, kept.trimmed());
}

QString ClockDateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

std::optional<QString> LabelClockCommand(int label, const DesignBindings& bindings, const QString& timeText,
                                         const QString& dateText) {
    // Indices past MaxLabelIndex give no command even when isLabelIndex accepts them.
    if (label < 0 || label > bindings.MaxLabelIndex || !isLabelIndex(label))
        return std::nullopt;
    const int content = bindings.DesignLabelTable[label].Content;
    if (content == TimerTimeContent)
        return QStringLiteral("Label %1 Text ").arg(label) + timeText;
    if (content == TimerDateContent)
        return QStringLiteral("Label %1 Text ").arg(label) + dateText;
    return std::nullopt;
}

void LabelEventTimerOnTimer(int label, const DesignBindings& bindings, const QDateTime& now, const QLocale& locale,
                            ActivationHost& host) {
    if (const auto command =
            LabelClockCommand(label, bindings, ClockTimeText(now.time(), locale), ClockDateText(now.date(), locale)))
        host.send(*command);
    if (host.debugShown())
        host.addSerialEventLine(QStringLiteral("LabelEventTimerOnTimer%1").arg(bindings.MaxLabelIndex + 1));
}

} // namespace vistrel::console
