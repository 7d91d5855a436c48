// The Player tab's handlers: the roster and its file, the foul up-downs and
// "D" buttons, the exclusions' count-down, the foul options and colours, and
// the foul entry by keys. Their logic is the console core's PlayerTabLogic,
// which the form holds while it runs (form1_player_tab.cpp).
#include "common/up_down.h"
#include "console/form1_player_tab.h"
#include "platform/application.h"
#include "platform/numbers.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vistrel::console {

namespace {

// The row 1..18 of a control in a row array; 0 when it is none of them.
template <typename T, size_t N> int rowOf(const std::array<T*, N>& controls, const QObject* sender) {
    // The scan starts at 1, so element 0 never matches. A sender found nowhere gives 0, which
    // every caller takes as "not one of these controls". For example, a click from HomeFoulUD[3]
    // gives 3.
    for (size_t row = 1; row < N; ++row)
        if (controls[row] == sender)
            return int(row);
    return 0;
}

} // namespace

// While the player tab logic exists, the flag is the roster's DataChanged. Without it, the flag
// falls back to m_withoutRun, so it can be read and set in either state.
TForm1::RosterChangedFlag::operator bool() const {
    if (const PlayerTabLogic* tab = m_form.playerTab())
        return tab->roster.DataChanged;
    return m_withoutRun;
}

// Writes to the same place the read looks at, chosen by the same test, so a read right after an
// assignment returns what was assigned.
TForm1::RosterChangedFlag& TForm1::RosterChangedFlag::operator=(bool changed) {
    if (PlayerTabLogic* tab = m_form.playerTab())
        tab->roster.DataChanged = changed;
    else
        m_withoutRun = changed;
    return *this;
}

// Gives null while m_playerTab is absent; every caller here checks for that.
PlayerTabLogic* TForm1::playerTab() const {
    return m_playerTab ? &m_playerTab->logic : nullptr;
}

// Dereferences without a check, so this needs m_gameFouls to be set, which wirePlayerTab does.
GameFoulModel& TForm1::gameFoulModel() {
    return *m_gameFouls;
}

// Creates the game foul model, then connects the roster edits, up-downs, buttons, foul-type radios
// and the foul timer. Each slot is wrapped in platform::guard.
void TForm1::wirePlayerTab() {
    using platform::guard;
    m_gameFouls = std::make_unique<PlayerTabGameFouls>(*this);

    // Every roster edit: a changed text goes into the roster, whose change
    // handler (HomeNameEChange or NameTeamChange) sends it on.
    for (const RosterField& field : Roster::fileOrder()) {
        // Chooses the edit a roster field belongs to: the team's name edit, or the number or name
        // edit of field.row.
        const bool home = field.team == Team::Home;
        QLineEdit* edit = field.kind == RosterField::TeamName ? (home ? NameTeamHomeE : NameTeamGuestE)
                          : field.kind == RosterField::Number ? (home ? HomeNrE : GuestNrE)[size_t(field.row)]
                                                              : (home ? HomeNameE : GuestNameE)[size_t(field.row)];
        // Edits made while no player tab logic exists do not reach the roster.
        connect(edit, &QLineEdit::textChanged, this, guard([this, field](const QString& text) {
                    if (m_playerTab)
                        m_playerTab->logic.roster.setText(field, text);
                }));
    }

    // Connects a button to a member handler and passes the button as the sender. The handlers
    // shared by all rows find their row through rowOf.
    const auto click = [this](QPushButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                guard([this, button, handler](auto&&...) { (this->*handler)(button); }));
    };
    for (int n = 1; n <= kPlayerRows; ++n) {
        // The init-captures copy the structured bindings into the lambda. The up-down's direction
        // is turned into the StepDirection the handlers take.
        for (auto [upDown, handler] : {std::pair{HomeFoulUD[n], &TForm1::HomeFoulUDClick},
                                       std::pair{GuestFoulUD[n], &TForm1::GuestFoulUDClick}})
            connect(upDown, &TUpDown::clicked, this,
                    guard([this, upDown = upDown, handler = handler](TUpDown::Direction d) {
                        (this->*handler)(upDown, d == TUpDown::Up ? StepDirection::Up : StepDirection::Down);
                    }));
        click(DeleteFoulsHomePlayer[n], &TForm1::DeleteFoulsHomePlayer1Click);
        click(DeleteFoulsGuestPlayer[n], &TForm1::DeleteFoulsGuestPlayer1Click);
    }
    click(DelAllHomeFouls, &TForm1::DelAllHomeFoulsClick);
    click(DelAllGuestFouls, &TForm1::DelAllGuestFoulsClick);
    click(SaveData, &TForm1::SaveDataClick);
    click(OpenDataFile, &TForm1::OpenDataFileClick);
    click(PersonalFoulWarningB, &TForm1::PersonalFoulWarningBClick);
    click(PersonalFoulMaxB, &TForm1::PersonalFoulMaxBClick);
    click(TeamFoulWarningB, &TForm1::TeamFoulWarningBClick);
    click(TeamFoulMaxB, &TForm1::TeamFoulMaxBClick);
    // The kind of the next exclusion.
    for (auto [button, kind] : {std::pair{Foul20secRB, FoulKind::Sec20}, std::pair{Foul4minRB, FoulKind::Min4}})
        connect(button, &QRadioButton::toggled, this, guard([this, kind = kind](bool on) {
                    if (on && m_playerTab)
                        m_playerTab->logic.exclusions.setFoulKind(kind);
                }));
    // Each tick of FoulTimer runs the count-down through FoulTimerTimer.
    FoulTimer->onTimer = [this](platform::Timer* t) { FoulTimerTimer(t); };
}

// --- Roster ---------------------------------------------------------------------

void TForm1::HomeNameEChange(QObject*) {
    if (m_playerTab)
        m_playerTab->logic.roster.HomeNameEChange();
}

void TForm1::NameTeamChange(QObject*) {
    if (m_playerTab)
        m_playerTab->logic.roster.NameTeamChange();
}

void TForm1::SendNamesToLabels() {
    if (m_playerTab)
        m_playerTab->logic.roster.SendNamesToLabels();
}

void TForm1::LoadPlayerFile(const QString& fileName) {
    if (!m_playerTab)
        return;
    // Each file action runs between takeDialogFiles and giveDialogFiles, in that order, as do
    // SavePlayerFile, SaveDataClick and OpenDataFileClick below.
    m_playerTab->takeDialogFiles();
    m_playerTab->logic.files.LoadPlayerFile(fileName);
    m_playerTab->giveDialogFiles();
}

bool TForm1::SavePlayerFile(const QString& fileName) {
    if (!m_playerTab)
        return false;
    m_playerTab->takeDialogFiles();
    const bool saved = m_playerTab->logic.files.SavePlayerFile(fileName);
    m_playerTab->giveDialogFiles();
    return saved;
}

void TForm1::SaveDataClick(QObject* sender) {
    if (!m_playerTab)
        return;
    m_playerTab->takeDialogFiles();
    // The logic is told whether the SaveData button itself was the sender; any other caller counts
    // as Other.
    m_playerTab->logic.files.SaveDataClick(sender == SaveData ? RosterFiles::Sender::SaveDataButton
                                                              : RosterFiles::Sender::Other);
    m_playerTab->giveDialogFiles();
}

void TForm1::OpenDataFileClick(QObject*) {
    if (!m_playerTab)
        return;
    m_playerTab->takeDialogFiles();
    m_playerTab->logic.files.OpenDataFileClick();
    m_playerTab->giveDialogFiles();
}

// --- Exclusions -------------------------------------------------------------------

void TForm1::HomeFoulUDClick(QObject* sender, StepDirection direction) {
    const int row = rowOf(HomeFoulUD, sender);
    if (!m_playerTab || row == 0)
        return;
    // takeOptions runs before every exclusion, count-down and key call here. A row of 0 returns
    // before it.
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.FoulUDClick(Team::Home, row, direction);
}

void TForm1::GuestFoulUDClick(QObject* sender, StepDirection direction) {
    const int row = rowOf(GuestFoulUD, sender);
    if (!m_playerTab || row == 0)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.FoulUDClick(Team::Guest, row, direction);
}

void TForm1::DeleteFoulsHomePlayer1Click(QObject* sender) {
    const int row = rowOf(DeleteFoulsHomePlayer, sender);
    if (!m_playerTab || row == 0)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.DeleteFoulsPlayerClick(Team::Home, row);
}

void TForm1::DeleteFoulsGuestPlayer1Click(QObject* sender) {
    const int row = rowOf(DeleteFoulsGuestPlayer, sender);
    if (!m_playerTab || row == 0)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.DeleteFoulsPlayerClick(Team::Guest, row);
}

void TForm1::DelAllHomeFoulsClick(QObject*) {
    if (!m_playerTab)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.DelAllFoulsClick(Team::Home);
}

void TForm1::DelAllGuestFoulsClick(QObject*) {
    if (!m_playerTab)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.DelAllFoulsClick(Team::Guest);
}

void TForm1::FoulTimerTimer(QObject*) {
    if (!m_playerTab)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.countdown.FoulTimerTimer();
}

void TForm1::Display20secFoulClick(QObject*) {
    if (!m_playerTab)
        return;
    m_playerTab->takeOptions();
    m_playerTab->logic.exclusions.Display20secFoulClick();
}

// Clears the exclusions and FoulDialogTime, then shows both teams' exclusions again, so the
// displays follow the cleared state. Unlike the handlers above, it does not call takeOptions.
void TForm1::resetExclusions() {
    if (!m_playerTab)
        return;
    Exclusions& e = m_playerTab->logic.exclusions;
    e.reset();
    e.FoulDialogTime = 0;
    e.ShowExclusions(Team::Home);
    e.ShowExclusions(Team::Guest);
}

void TForm1::FoulEntryByKey(bool adding, bool guest) {
    if (!m_playerTab)
        return;
    m_playerTab->takeOptions();
    // Foul entry by key goes through the key handler as an Up (adding) or Down key; Shift selects
    // the guest team.
    m_playerTab->logic.keys.keyPressed(adding ? Qt::Key_Up : Qt::Key_Down,
                                       guest ? Qt::ShiftModifier : Qt::NoModifier, true);
}

// --- Foul display -------------------------------------------------------------------

void TForm1::SendFoulLabels() {
    if (m_playerTab)
        m_playerTab->sendFoulLabels();
}

void TForm1::PersonalFoulsPCCBClick(QObject*) {
    const bool on = PersonalFoulsPCCB->isChecked();
    // All the controls the "Personal Fouls in PC" option enables or disables: the foul headers,
    // foul type, foul automation and each row's foul field and up-down.
    QList<QWidget*> controls{HomeFoulL,
                             GuestFoulL,
                             FoulTypeGB,
                             DeleteFoulAutomatic,
                             Delete4minFoulAutomatic,
                             DeleteFoulOnGoal,
                             Display20secFoul,
                             ClearTeamFoulsOnPeriodeChangeCB};
    for (int n = 1; n <= kPlayerRows; ++n)
        controls << HomeFoulE[n] << HomeFoulUD[n] << GuestFoulE[n] << GuestFoulUD[n];
    for (QWidget* w : controls)
        w->setEnabled(on);
    // Turning the option on only enables the controls. The count-down is not restarted here.
    if (on)
        return;
    // The count-down stops at once.
    if (m_playerTab)
        m_playerTab->logic.countdown.stop();
    FoulTimer->setEnabled(false);
}

void TForm1::MaxPersonalFoulsEChange(QObject*) {
    // Text that is not a number counts as 3. The maximum is then read back from the up-down rather
    // than taken from the parsed text.
    MaxPersonalFoulsUD->setPosition(platform::strToIntDef(MaxPersonalFoulsE->text(), 3));
    const int max = MaxPersonalFoulsUD->position();
    // A count above the new maximum comes down to it; that is no foul step.
    for (int n = 1; n <= kPlayerRows; ++n)
        for (TUpDown* upDown : {HomeFoulUD[n], GuestFoulUD[n]}) {
            // Position is compared before and after the new range. For example, a count of 3 with
            // a new maximum of 2 comes down to 2, and the foul field is rewritten to "2" directly.
            const int before = upDown->position();
            upDown->setRange(0, max);
            if (upDown->position() != before && upDown->associated())
                upDown->associated()->setText(QString::number(upDown->position()));
        }
}

void TForm1::MaxTeamFoulsEChange(QObject*) {
    // Text that is not a number counts as 5. The options are then passed on, so the logic works
    // with the new team foul maximum.
    MaxTeamFoulsUD->setPosition(platform::strToIntDef(MaxTeamFoulsE->text(), 5));
    if (m_playerTab)
        m_playerTab->takeOptions();
}

namespace {

// The colour dialog preloaded with a colour; the member takes the choice.
void chooseColour(TColorDialog& dialog, QWidget* parent, int& member) {
    // The dialog opens on the current colour. The member changes only when Execute returns true,
    // so a cancelled dialog keeps the old colour.
    dialog.Color = member;
    if (dialog.Execute(parent))
        member = dialog.Color;
}

} // namespace

void TForm1::PersonalFoulWarningBClick(QObject*) {
    // All four colour buttons share ColorDialog1, each preloading it with its own colour member.
    chooseColour(ColorDialog1, this, PersonalFoulWarningColor);
}

void TForm1::PersonalFoulMaxBClick(QObject*) {
    chooseColour(ColorDialog1, this, PersonalFoulMaxColor);
}

void TForm1::TeamFoulWarningBClick(QObject*) {
    chooseColour(ColorDialog1, this, TeamFoulWarningColor);
}

void TForm1::TeamFoulMaxBClick(QObject*) {
    chooseColour(ColorDialog1, this, TeamFoulMaxColor);
}

} // namespace vistrel::console
