// The Player tab's controls behind the roster, the exclusions, the foul
// labels, the foul entry dialog and the game packets' foul model.
#include "console/form1_player_tab.h"

#include "common/up_down.h"
#include "console/enter_foul.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace vistrel::console {

namespace {

Team teamOf(Side side) {
    return side == Side::Home ? Team::Home : Team::Guest;
}

} // namespace

// Builds logic first, with this tab as its host, then sets the exclusions' send hook to route
// through sendFoulLabels, so every send by the logic first copies the current options from the
// controls.
TForm1::PlayerTab::PlayerTab(TForm1& form, ConsoleRun& run)
    : logic(run.bindings, run.sender, run.timers, *this), m_form(form), m_run(run) {
    // The foul labels leave with the colours and options as they stand.
    logic.exclusions.send = [this] { sendFoulLabels(); };
    // The roster file texts come from the form's message table.
    logic.files.texts = RosterTexts::fromMessages(form.Messages.data());
    // The roster starts with what the edits show: the form's defaults, or
    // the texts kept when the form's run is built again.
    for (const RosterField& field : Roster::fileOrder())
        if (QLineEdit* edit = editOf(field))
            logic.roster.setText(field, edit->text());
    // Cleared after the loop, so the texts copied in while the tab is built do not count as a
    // change to the roster.
    logic.roster.DataChanged = false;
    // Only a checked 4-minute button gives Min4; any other state starts with the 20-second kind.
    logic.exclusions.setFoulKind(form.Foul4minRB->isChecked() ? FoulKind::Min4 : FoulKind::Sec20);
    takeOptions();
}

// Copies the options from the form's checkboxes, up-downs and settings members into logic. Callers
// run it before each exclusion or label step, so the logic always works with what the form holds
// at that moment.
void TForm1::PlayerTab::takeOptions() {
    ExclusionOptions& o = logic.exclusions.options;
    o.Display20secFoul = m_form.Display20secFoul->isChecked();
    o.Delete4minFoulAutomatic = m_form.Delete4minFoulAutomatic->isChecked();
    o.MaxTeamFouls = m_form.MaxTeamFoulsUD->position();
    FoulDisplaySettings& s = logic.display.settings;
    // The normal foul colour is read from the form's colours member; the warning and max colours
    // are read from members on the form itself.
    s.PersonalFoulColor = m_form.colours.PersonalFoulColor;
    s.PersonalFoulWarningColor = m_form.PersonalFoulWarningColor;
    s.PersonalFoulMaxColor = m_form.PersonalFoulMaxColor;
    s.ZeroFoulsAsBlank = m_form.ZeroFoulsAsBlank;
    logic.blink.PersonalFoulBlinkCount = m_form.PersonalFoulBlinkCount;
}

void TForm1::PlayerTab::sendFoulLabels() {
    takeOptions();
    logic.SendFoulLabels();
}

// Paired with giveDialogFiles: the dialog names go into logic before a roster save or load, and
// come back to the dialogs afterwards.
void TForm1::PlayerTab::takeDialogFiles() {
    logic.files.SaveDataFileName = m_form.SaveDataDlg->FileName;
    logic.files.OpenDataFileName = m_form.OpenDataDlg->FileName;
}

void TForm1::PlayerTab::giveDialogFiles() {
    m_form.SaveDataDlg->FileName = logic.files.SaveDataFileName;
    m_form.OpenDataDlg->FileName = logic.files.OpenDataFileName;
}

// A team name field maps to its edit whatever its row. Other fields need a roster row, or the
// result is nullptr. A Number field maps to a number edit, and every other kind maps to a name
// edit.
QLineEdit* TForm1::PlayerTab::editOf(const RosterField& field) const {
    const bool home = field.team == Team::Home;
    if (field.kind == RosterField::TeamName)
        return home ? m_form.NameTeamHomeE : m_form.NameTeamGuestE;
    if (!isRosterRow(field.row))
        return nullptr;
    const size_t row = size_t(field.row);
    if (field.kind == RosterField::Number)
        return home ? m_form.HomeNrE[row] : m_form.GuestNrE[row];
    return home ? m_form.HomeNameE[row] : m_form.GuestNameE[row];
}

// Rows outside the roster give nullptr, so callers must check the result.
TUpDown* TForm1::PlayerTab::foulUpDown(Team team, int row) const {
    if (!isRosterRow(row))
        return nullptr;
    return (team == Team::Home ? m_form.HomeFoulUD : m_form.GuestFoulUD)[size_t(row)];
}

// Puts the current name into the dialog first. An empty string means the operator cancelled.
QString TForm1::PlayerTab::saveDialog(const QString& current) {
    m_form.SaveDataDlg->FileName = current;
    return m_form.SaveDataDlg->Execute(&m_form) ? m_form.SaveDataDlg->FileName : QString();
}

QString TForm1::PlayerTab::openDialog(const QString& current) {
    m_form.OpenDataDlg->FileName = current;
    return m_form.OpenDataDlg->Execute(&m_form) ? m_form.OpenDataDlg->FileName : QString();
}

// Rows outside the roster read as an empty text.
QString TForm1::PlayerTab::foulText(Team team, int row) const {
    if (!isRosterRow(row))
        return {};
    return (team == Team::Home ? m_form.HomeFoulE : m_form.GuestFoulE)[size_t(row)]->text();
}

// Rows without an up-down count as 0 fouls.
int TForm1::PlayerTab::foulPosition(Team team, int row) const {
    const TUpDown* upDown = foulUpDown(team, row);
    return upDown ? upDown->position() : 0;
}

int TForm1::PlayerTab::maxPersonalFouls() const {
    return m_form.MaxPersonalFoulsUD->position();
}

void TForm1::PlayerTab::rosterFieldChanged(const RosterField& field, const QString& text) {
    // The edit's own change finds the roster holding its text already.
    QLineEdit* edit = editOf(field);
    // A null edit, for a row outside the roster, is skipped.
    if (edit && edit->text() != text)
        edit->setText(text);
}

// Each team has two penalty slots, and each slot has a player number label and a time label.
void TForm1::PlayerTab::penaltiesShown(Team team, const PenaltyCaptions& c) {
    const bool home = team == Team::Home;
    (home ? m_form.FoulsHomeNr1 : m_form.FoulsGuestNr1)->setText(c.Nr1);
    (home ? m_form.FoulsHomeTime1 : m_form.FoulsGuestTime1)->setText(c.Time1);
    (home ? m_form.FoulsHomeNr2 : m_form.FoulsGuestNr2)->setText(c.Nr2);
    (home ? m_form.FoulsHomeTime2 : m_form.FoulsGuestTime2)->setText(c.Time2);
}

void TForm1::PlayerTab::teamFoulsCounted(Team team, int count) {
    (team == Team::Home ? m_form.TeamFoulsHomeL : m_form.TeamFoulsGuestL)->setText(QString::number(count));
}

void TForm1::PlayerTab::foulKindChanged(FoulKind kind) {
    (kind == FoulKind::Min4 ? m_form.Foul4minRB : m_form.Foul20secRB)->setChecked(true);
}

void TForm1::PlayerTab::setFoulTimerEnabled(bool enabled) {
    m_form.FoulTimer->setEnabled(enabled);
}

// Stays true from the start of showFoulDialog until its result has been read back. The dialog's
// own visibility also counts when it was opened some other way.
bool TForm1::PlayerTab::foulDialogVisible() const {
    return m_foulDialogShowing || (m_form.EnterFoul && m_form.EnterFoul->isVisible());
}

// Returns 1 when the dialog is accepted. Any other exit returns 2, and so does a form with no
// dialog. The model seeds the radios and the list, the operator edits them, and the chosen row and
// foul kind are written back into the model.
int TForm1::PlayerTab::showFoulDialog(FoulEntryDialogModel& model) {
    TEnterFoul* dialog = m_form.EnterFoul;
    if (!dialog)
        return 2;
    QComboBox* list = dialog->PlayerNumberCB;
    // Each entry keeps its roster row as item data, and the model decides which index is selected.
    const auto fill = [&] {
        list->clear();
        for (const FoulEntryDialogModel::Item& item : model.items())
            list->addItem(item.text, item.row);
        list->setCurrentIndex(model.selected());
    };
    (model.side() == Team::Home ? dialog->HomeRB : dialog->GuestRB)->setChecked(true);
    (model.kind == FoulKind::Min4 ? dialog->Foul4minRB : dialog->Foul20secRB)->setChecked(true);
    // The side radio is set before its signals are connected, so this first check does not call
    // setSide.
    fill();
    // While it shows, the operator's team choice refills the list with that
    // team's rows 1 to 13.
    QObject showing;
    for (auto [button, team] : {std::pair{dialog->HomeRB, Team::Home}, std::pair{dialog->GuestRB, Team::Guest}})
        QObject::connect(button, &QRadioButton::toggled, &showing, [&model, team = team](bool on) {
            if (on)
                model.setSide(team);
        });
    // Captures fill by reference, so it is reset at 175 before fill goes out of scope.
    model.sideChanged = [&](Team) { fill(); };
    // The dialog counts as open until its result is taken: the event pass
    // that closes it may run a count-down step after the dialog is hidden,
    // and that step must add to the open time rather than clear it.
    int result = 2;
    {
        // Restores the earlier value when the block ends, even if exec leaves by an exception.
        const QScopedValueRollback<bool> showing(m_foulDialogShowing, true);
        result = dialog->exec();
    }
    model.sideChanged = nullptr;
    // Read after exec, because a team change during the dialog may have refilled the list.
    model.select(list->currentIndex());
    model.kind = dialog->Foul4minRB->isChecked() ? FoulKind::Min4 : FoulKind::Sec20;
    return result == 1 ? 1 : 2;
}

// --- The game packets' foul model -----------------------------------------------

int PlayerTabGameFouls::personalFouls(Side side, int row) const {
    // Rows outside the roster read as 0 fouls.
    if (!isRosterRow(row))
        return 0;
    return (side == Side::Home ? m_form.HomeFoulUD : m_form.GuestFoulUD)[size_t(row)]->position();
}

void PlayerTabGameFouls::setPersonalFouls(Side side, int row, int fouls) {
    if (!isRosterRow(row))
        return;
    // The position and its edit only: no click, so no exclusion changes.
    TUpDown* upDown = (side == Side::Home ? m_form.HomeFoulUD : m_form.GuestFoulUD)[size_t(row)];
    upDown->setPosition(fouls);
    // Shows position() as read back from the up-down rather than the fouls argument, so the edit
    // matches what the up-down holds.
    if (QLineEdit* edit = upDown->associated())
        edit->setText(QString::number(upDown->position()));
}

void PlayerTabGameFouls::clearExclusions(Side side) {
    // Each entry point of the game model does nothing while the form has no Player tab.
    if (TForm1::PlayerTab* tab = m_form.m_playerTab.get()) {
        tab->takeOptions();
        tab->logic.exclusions.ClearExclusions(teamOf(side));
    }
}

void PlayerTabGameFouls::dropExclusions(Side side) {
    if (TForm1::PlayerTab* tab = m_form.m_playerTab.get()) {
        // Clearing with the 4-minute ones empties both lists.
        tab->logic.exclusions.options.Delete4minFoulAutomatic = true;
        tab->logic.exclusions.ClearExclusions(teamOf(side));
        tab->takeOptions();
    }
}

void PlayerTabGameFouls::showExclusions(Side side) {
    if (TForm1::PlayerTab* tab = m_form.m_playerTab.get()) {
        tab->takeOptions();
        tab->logic.exclusions.ShowExclusions(teamOf(side));
    }
}

void PlayerTabGameFouls::sendFoulLabels() {
    if (TForm1::PlayerTab* tab = m_form.m_playerTab.get())
        tab->sendFoulLabels();
}

bool PlayerTabGameFouls::foulTimerEnabled() const {
    const TForm1::PlayerTab* tab = m_form.m_playerTab.get();
    // The foul timer counts as enabled exactly while the count-down runs; with no tab it is
    // disabled.
    return tab && tab->logic.countdown.running();
}

void PlayerTabGameFouls::setFoulTimerEnabled(bool enabled) {
    TForm1::PlayerTab* tab = m_form.m_playerTab.get();
    if (!tab)
        return;
    tab->takeOptions();
    // Starting measures from now; stopping counts the time since the last
    // step.
    if (enabled)
        tab->logic.countdown.start();
    else
        tab->logic.countdown.stop();
}

void PlayerTabGameFouls::foulTimerTick() {
    TForm1::PlayerTab* tab = m_form.m_playerTab.get();
    if (!tab)
        return;
    tab->takeOptions();
    // Before the timer runs (the clock starts): a step of 0.1 s.
    tab->logic.countdown.FoulTimerTimer();
}

int PlayerTabGameFouls::blinkCount(int label) const {
    const TForm1::PlayerTab* tab = m_form.m_playerTab.get();
    return tab ? tab->logic.blink.count(label) : 0;
}

void PlayerTabGameFouls::startBlink(int label) {
    if (TForm1::PlayerTab* tab = m_form.m_playerTab.get()) {
        // Only the blink count is refreshed here, not the other options.
        tab->logic.blink.PersonalFoulBlinkCount = m_form.PersonalFoulBlinkCount;
        tab->logic.blink.start(label);
    }
}

void PlayerTabGameFouls::stopBlinks() {
    TForm1::PlayerTab* tab = m_form.m_playerTab.get();
    if (!tab)
        return;
    // Stops both the on and the off timers of every label from 0 to LabelCount-1, then zeroes all
    // blink counts.
    RunTimeTimers& timers = tab->run().timers;
    for (int label = 0; label < LabelCount; ++label) {
        timers.stop(TimerKind::LabelBlinkOn, label);
        timers.stop(TimerKind::LabelBlinkOff, label);
    }
    timers.LabelBlinkCount.fill(0);
}

} // namespace vistrel::console
