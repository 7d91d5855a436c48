#pragma once
// The Player tab's logic in one place, wired together: the roster and its
// file, the exclusions with their count-down, the foul labels with the
// blink, and the keyboard foul entry. The main form owns one, hands it what
// it needs of the run-time state (the active design's bindings, the sender,
// the run-time timers) and implements PlayerTabHost with its controls.

#include "console/core/display_command_sender.h"
#include "console/core/exclusions.h"
#include "console/core/foul_countdown.h"
#include "console/core/foul_display.h"
#include "console/core/foul_entry.h"
#include "console/core/roster.h"
#include "console/core/roster_file.h"
#include "console/core/run_time_timers.h"

namespace vistrel::console {

// What the logic needs of the main form and its dialogs.
class PlayerTabHost : public RosterFileHost, public PersonalFoulSource {
public:
    // The roster field's edit shows a new text (set it only when it differs,
    // so the operator's cursor stays where it is).
    virtual void rosterFieldChanged(const RosterField& field, const QString& text) = 0;
    // FoulsHomeNr1 .. FoulsGuestTime2 show the team's captions.
    virtual void penaltiesShown(Team team, const PenaltyCaptions& captions) = 0;
    // TeamFoulsHomeL / TeamFoulsGuestL show the running count.
    virtual void teamFoulsCounted(Team team, int count) = 0;
    // Foul20secRB / Foul4minRB show the kind of the next exclusion.
    virtual void foulKindChanged(FoulKind kind) = 0;
    // FoulTimer (100 ms) on or off.
    virtual void setFoulTimerEnabled(bool enabled) = 0;
    // TEnterFoul is shown.
    virtual bool foulDialogVisible() const = 0;
    // TEnterFoul filled from the model, shown modally, its choice written
    // back into the model; returns 1 (OK) or 2 (Cancel).
    virtual int showFoulDialog(FoulEntryDialogModel& dialog) = 0;
};

class PlayerTabLogic {
public:
    // now: the count-down's clock (unset: the system's monotonic clock).
    PlayerTabLogic(const DesignBindings& bindings, DisplayCommandSender& sender, RunTimeTimers& timers,
                   PlayerTabHost& host, FoulCountdown::Now now = {});
    PlayerTabLogic(const PlayerTabLogic&) = delete;
    PlayerTabLogic& operator=(const PlayerTabLogic&) = delete;

    Roster roster;
    RosterFiles files;
    Exclusions exclusions;
    FoulCountdown countdown;
    RunTimeBlinkTimers blinkTimers;
    LabelBlink blink;
    FoulDisplay display;
    FoulEntryDialogModel dialog;
    FoulKeyEntry keys;

    // SendFoulLabels.
    void SendFoulLabels() { display.SendFoulLabels(); }
    // The run-time timers' handler for the two blink kinds; false for any
    // other kind.
    bool blinkTimerFired(TimerKind kind, int label);
};

} // namespace vistrel::console
