/*
 * Sends the foul labels' texts and font colours to the displays and blinks a label whose player
 * reaches the maximum. SendFoulLabels walks the design's label table and writes either penalty
 * captions from Exclusions or personal fouls from the form's controls. personalFouls starts
 * LabelBlink, whose two timers then alternate the label's visibility through their handlers.
 */
#include "console/core/foul_display.h"

#include "console/core/label_command.h"
#include "platform/numbers.h"
#include "platform/timer.h"

#include <algorithm>
#include <limits>

namespace vistrel::console {

void LabelBlink::start(int label) {
    // A count above 0 means the label has blinked since the last reset, so it does not start
    // again.
    if (!isLabelIndex(label) || m_counts[size_t(label)] > 0)
        return;
    m_timers.setBlinkTimer(TimerKind::LabelBlinkOff, label, true);
    // Count 1 marks the first visible phase, now running on the off timer.
    m_counts[size_t(label)] = 1;
}

void LabelBlink::LabelBlinkOffTimerOnTimer(int label) {
    if (!isLabelIndex(label))
        return;
    m_timers.setBlinkTimer(TimerKind::LabelBlinkOn, label, true);
    m_timers.setBlinkTimer(TimerKind::LabelBlinkOff, label, false);
    m_send(labelCommand(label, u"Visible", u"0"));
}

void LabelBlink::LabelBlinkOnTimerOnTimer(int label) {
    if (!isLabelIndex(label))
        return;
    m_timers.setBlinkTimer(TimerKind::LabelBlinkOn, label, false);
    int& count = m_counts[size_t(label)];
    if (count < std::numeric_limits<int>::max())
        ++count;
    // Example with PersonalFoulBlinkCount 5: counts 2..5, reached after the first four dark
    // phases, re-arm the off timer. Count 6 does not, so five dark phases end with the label
    // visible.
    m_timers.setBlinkTimer(TimerKind::LabelBlinkOff, label, count <= PersonalFoulBlinkCount);
    m_send(labelCommand(label, u"Visible", u"1"));
}

void RunTimeBlinkTimers::setBlinkTimer(TimerKind kind, int label, bool enabled) {
    // A label without a timer is skipped.
    if (platform::Timer* timer = m_timers.timer(kind, label))
        timer->setEnabled(enabled);
}

int FoulDisplay::foulCount(const QString& text) {
    return platform::strToIntDef(text, 0);
}

void FoulDisplay::personalFouls(int label, Team team, int row, const ColourTexts& colours) {
    // The text comes from the edit, while the colour level below comes from the up-down position.
    const QString text = m_fouls.foulText(team, row);
    // A home count of 0 may be shown as nothing; the guest's always shows.
    if (team == Team::Home && settings.ZeroFoulsAsBlank && foulCount(text) == 0)
        m_out.text(label, u"");
    else
        m_out.text(label, text);

    const int fouls = m_fouls.foulPosition(team, row);
    const int max = m_fouls.maxPersonalFouls();
    const QString* colour = &colours.normal;
    // Example with maximum 5: position 4 gets the warning colour; 5 or more gets the maximum
    // colour and a blink start.
    if (fouls >= max) {
        m_blink.start(label);
        colour = &colours.max;
    } else if (fouls == max - 1) {
        colour = &colours.warning;
    }
    m_out(label, u"FontColor", *colour);
}

void FoulDisplay::SendFoulLabels() {
    // The colour texts are built once for all labels.
    const ColourTexts colours{QString::number(settings.PersonalFoulColor),
                              QString::number(settings.PersonalFoulWarningColor),
                              QString::number(settings.PersonalFoulMaxColor)};
    // Never reads past the label table, whatever MaxLabelIndex holds.
    const int last = std::min(m_bindings.MaxLabelIndex, LabelCount - 1);
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = m_bindings.DesignLabelTable[size_t(i)];
        if (s.Content < ContentPlayer1Fouls || s.Content > ContentPlayerPen2)
            continue;
        Team team;
        if (s.Position == PositionHome)
            team = Team::Home;
        else if (s.Position == PositionGuest)
            team = Team::Guest;
        else
            continue;
        const PenaltyCaptions& c = m_exclusions.captions(team);
        switch (s.Content) {
        case ContentPenaltyTime1:
            m_out.text(i, c.Time1);
            break;
        case ContentPlayerPen1:
            m_out.text(i, c.Nr1);
            break;
        case ContentPenaltyTime2:
            m_out.text(i, c.Time2);
            break;
        case ContentPlayerPen2:
            m_out.text(i, c.Nr2);
            break;
        default:
            // Contents 62..74 map to rows 1..13; for example 64 gives row 3.
            personalFouls(i, team, s.Content - ContentPlayer1Fouls + 1, colours);
            break;
        }
    }
}

} // namespace vistrel::console
