#pragma once
// The Player tab's logic as the main form runs it: the form's controls
// stand behind PlayerTabHost (what the roster, the exclusions and the foul
// labels show and read) and behind GameFoulModel (what the multisport game
// packets do to the personal fouls and exclusions). It lives as long as the
// run whose sender, bindings and timers it uses.

#include "console/core/console_run.h"
#include "console/core/player_tab_logic.h"
#include "console/form1.h"
#include "console/inputs/game_foul_model.h"

namespace vistrel::console {

// What the game packets do to the Player tab's fouls; nothing while the
// form has no run.
class PlayerTabGameFouls : public GameFoulModel {
public:
    explicit PlayerTabGameFouls(TForm1& form) : m_form(form) {}

    int personalFouls(Side side, int row) const override;
    void setPersonalFouls(Side side, int row, int fouls) override;
    void clearExclusions(Side side) override;
    void dropExclusions(Side side) override;
    void showExclusions(Side side) override;
    void sendFoulLabels() override;
    bool foulTimerEnabled() const override;
    void setFoulTimerEnabled(bool enabled) override;
    void foulTimerTick() override;
    int blinkCount(int label) const override;
    void startBlink(int label) override;
    void stopBlinks() override;

private:
    TForm1& m_form;
};

class TForm1::PlayerTab : public PlayerTabHost {
public:
    PlayerTab(TForm1& form, ConsoleRun& run);
    PlayerTab(const PlayerTab&) = delete;
    PlayerTab& operator=(const PlayerTab&) = delete;

    PlayerTabLogic logic;

    // The options of the exclusions and the foul labels from the controls
    // and settings members as they stand.
    void takeOptions();
    // SendFoulLabels with the colours and blink count as they stand.
    void sendFoulLabels();
    // The file names of SaveDataDlg / OpenDataDlg into the roster files and
    // back after a save or load.
    void takeDialogFiles();
    void giveDialogFiles();

    // The roster field an edit of the Player tab shows; none for another edit.
    std::optional<RosterField> fieldOf(const QObject* edit) const;
    QLineEdit* editOf(const RosterField& field) const;
    TUpDown* foulUpDown(Team team, int row) const;

    // RosterFileHost
    QString saveDialog(const QString& current) override;
    QString openDialog(const QString& current) override;
    // PersonalFoulSource
    QString foulText(Team team, int row) const override;
    int foulPosition(Team team, int row) const override;
    int maxPersonalFouls() const override;
    // PlayerTabHost
    void rosterFieldChanged(const RosterField& field, const QString& text) override;
    void penaltiesShown(Team team, const PenaltyCaptions& captions) override;
    void teamFoulsCounted(Team team, int count) override;
    void foulKindChanged(FoulKind kind) override;
    void setFoulTimerEnabled(bool enabled) override;
    bool foulDialogVisible() const override;
    int showFoulDialog(FoulEntryDialogModel& dialog) override;

    ConsoleRun& run() { return m_run; }

private:
    TForm1& m_form;
    ConsoleRun& m_run;
    // From the foul entry dialog's start until its result is taken.
    bool m_foulDialogShowing = false;
};

} // namespace vistrel::console
