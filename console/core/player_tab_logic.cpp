/*
 * Builds the Player tab's parts and wires them together. The sender's SendDisplayCommand becomes
 * their output, and the host's controls are reached through callbacks set in the constructor body.
 * Blink timer events come back in through blinkTimerFired, which hands them to the blink.
 */
#include "console/core/player_tab_logic.h"

namespace vistrel::console {

// Members are initialised in declaration order, which the list follows. Each part takes references
// to parts declared before it, so reordering the declarations would hand a part an object not yet
// built.
PlayerTabLogic::PlayerTabLogic(const DesignBindings& bindings, DisplayCommandSender& sender, RunTimeTimers& timers,
                               PlayerTabHost& host, FoulCountdown::Now now)
    : roster(bindings, [&sender](const QString& c) { sender.SendDisplayCommand(c); }), files(roster, host),
      exclusions(roster), countdown(exclusions, std::move(now)), blinkTimers(timers),
      blink(timers.LabelBlinkCount, blinkTimers, [&sender](const QString& c) { sender.SendDisplayCommand(c); }),
      display(bindings, host, exclusions, blink, [&sender](const QString& c) { sender.SendDisplayCommand(c); }),
      dialog(roster), keys(exclusions, dialog, [&host](FoulEntryDialogModel& d) { return host.showFoulDialog(d); }) {
    const auto shows = [&sender](int label, QStringView property, QStringView value) {
        return sender.showsAlready(label, property, value);
    };
    roster.setShowsAlready(shows);
    display.setShowsAlready(shows);
    roster.fieldChanged = [&host](const RosterField& f, const QString& t) { host.rosterFieldChanged(f, t); };
    // These capture this, so they are tied to this object; copying it is deleted.
    exclusions.shown = [this, &host](Team t) { host.penaltiesShown(t, exclusions.captions(t)); };
    exclusions.teamFoulsCounted = [&host](Team t, int n) { host.teamFoulsCounted(t, n); };
    exclusions.foulKindChanged = [&host](FoulKind k) { host.foulKindChanged(k); };
    exclusions.send = [this] { display.SendFoulLabels(); };
    countdown.enableTimer = [&host](bool on) { host.setFoulTimerEnabled(on); };
    countdown.dialogVisible = [&host] { return host.foulDialogVisible(); };
}

bool PlayerTabLogic::blinkTimerFired(TimerKind kind, int label) {
    if (kind == TimerKind::LabelBlinkOn) {
        blink.LabelBlinkOnTimerOnTimer(label);
        return true;
    }
    if (kind == TimerKind::LabelBlinkOff) {
        blink.LabelBlinkOffTimerOnTimer(label);
        return true;
    }
    return false;
}

} // namespace vistrel::console
