// Handlers of the main form that other parts of the console fill: the
// client adjustment, the insert picture, the lane texts of the swimming
// inputs, the run-time timers and the game state. The form's creation,
// its keys and its controls call them already, in their places, so each
// part only fills its body here.
#include "console/form1.h"
#include "console/form1_player_tab.h"

namespace vistrel::console {

// Sending the client geometry on or off: enables the geometry controls.
void TForm1::SendSizeToDisplayCBClick(QObject*) {}

// The client window's geometry, sent to the display clients.
void TForm1::ClientTopEChange(QObject*) {}
void TForm1::ClientLeftEChange(QObject*) {}
void TForm1::ClientHeightEChange(QObject*) {}
void TForm1::ClientWidthEChange(QObject*) {}

// The brightness, sent to the display clients and stored.
void TForm1::BrightnessTBChange(QObject*) {}

// The insert picture on or off.
void TForm1::InsertHideBClick(QObject*) {}

// A free text or lane name of the swimming inputs, stored for its mode.
void TForm1::MasterTextChange(QObject*) {}

// The blink timers of the foul labels and the result delay timers.
void TForm1::RunTimeTimerOnTimer(int kind, int index) {
    if (m_playerTab)
        m_playerTab->logic.blinkTimerFired(TimerKind(kind), index);
}

// The multisport console's remembered values, the exclusion lists and
// counts, the foul dialog's time and the horn.
void TForm1::ResetGameState() {
    resetExclusions();
}

// The exclusion counts and the period memories of the multisport console.
void TForm1::ResetGameCounts() {
    resetExclusions();
}

} // namespace vistrel::console
