#pragma once
// What the game packets need from the Player tab's foul model: the
// personal-foul counters of the 18 rows per team, the exclusion lists with
// their count-down timer, the foul labels and their blinking. The roster
// and foul model implements it; the defaults do nothing, so the packets
// run without it.

#include "console/inputs/game_host.h"

namespace vistrel::console {

class GameFoulModel {
public:
    virtual ~GameFoulModel() = default;

    // Position of HomeFoulUD<row> / GuestFoulUD<row>, rows 1..18.
    virtual int personalFouls(Side side, int row) const {
        (void)side, (void)row;
        return 0;
    }
    // Sets the position as the console reports it: no exclusion is added
    // or removed, as a click would.
    virtual void setPersonalFouls(Side side, int row, int fouls) { (void)side, (void)row, (void)fouls; }

    // ClearHomeExclusions / ClearGuestExclusions: the 20 s exclusions go
    // (all of them with "Delete 4 min. fouls").
    virtual void clearExclusions(Side side) { (void)side; }
    // Every running and waiting exclusion of the side goes.
    virtual void dropExclusions(Side side) { (void)side; }
    // ShowHomeExclusions / ShowGuestExclusions.
    virtual void showExclusions(Side side) { (void)side; }
    // SendFoulLabels.
    virtual void sendFoulLabels() {}
    // FoulTimer (100 ms exclusion count-down) and one step of it.
    virtual bool foulTimerEnabled() const { return false; }
    virtual void setFoulTimerEnabled(bool enabled) { (void)enabled; }
    virtual void foulTimerTick() {}

    // LabelBlinkCount of a label.
    virtual int blinkCount(int label) const {
        (void)label;
        return 0;
    }
    // The label starts blinking: its blink-off timer runs, count 1.
    virtual void startBlink(int label) { (void)label; }
    // Every label's blink count 0 and both blink timers stopped.
    virtual void stopBlinks() {}
};

} // namespace vistrel::console
