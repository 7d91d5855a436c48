// Handlers of the main form that other parts of the console fill: the foul
// display and exclusions, the client adjustment, the roster, the insert
// picture and the lane texts of the swimming inputs. The form's creation,
// its keys and its controls call them already, in their places, so each
// part only fills its body here.
#include "console/form1.h"

namespace vistrel::console {

// Fouls counted in the PC: enables the foul options and the Player tab's
// foul controls.
void TForm1::PersonalFoulsPCCBClick(QObject*) {}

// The maximum of personal fouls from its edit.
void TForm1::MaxPersonalFoulsEChange(QObject*) {}

// The maximum of team fouls from its edit.
void TForm1::MaxTeamFoulsEChange(QObject*) {}

// The 20-second fouls shown or not, and the team fouls of a period.
void TForm1::Display20secFoulClick(QObject*) {}

// A roster file into the Player tab.
void TForm1::LoadPlayerFile(const QString&) {}

// The roster saved to its file.
void TForm1::SaveDataClick(QObject*) {}

// The roster's names to the labels bound to them.
void TForm1::SendNamesToLabels() {}

// A free text or lane name of the swimming inputs, stored for its mode.
void TForm1::MasterTextChange(QObject*) {}

// The foul entry dialog opened by a key on the Player tab.
void TForm1::FoulEntryByKey(bool, bool) {}

// The blink timers of the foul labels and the result delay timers.
void TForm1::RunTimeTimerOnTimer(int, int) {}

// The multisport console's remembered values, the exclusion lists and
// counts, the foul dialog's time and the horn.
void TForm1::ResetGameState() {
    resetGamePackets();
}

// The exclusion counts and the period memories of the multisport console.
void TForm1::ResetGameCounts() {
    resetGamePeriods();
}

} // namespace vistrel::console
