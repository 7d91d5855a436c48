// Handlers of the main form shared by several parts of the console: the
// run-time timers and the game state that the Player tab and the game
// packets keep.
#include "console/core/console_run.h"
#include "console/form1.h"
#include "console/form1_player_tab.h"

namespace vistrel::console {

// The blink timers of the foul labels and the result delay timers.
void TForm1::RunTimeTimerOnTimer(int kind, int index) {
    if (m_run && m_run->delays.onTimer(TimerKind(kind), index))
        return;
    if (m_playerTab)
        m_playerTab->logic.blinkTimerFired(TimerKind(kind), index);
}

// The multisport console's remembered values, the exclusion lists and
// counts, the foul dialog's time and the horn.
void TForm1::ResetGameState() {
    resetExclusions();
    resetGamePackets();
}

// The exclusion counts and the period memories of the multisport console.
void TForm1::ResetGameCounts() {
    resetExclusions();
    resetGamePeriods();
}

} // namespace vistrel::console
