#pragma once
// The main form as the client adjustment, the insert picture, the
// housekeeping links, the work-directory change and the game packets see
// it, with those parts themselves. The client adjustment, the housekeeping
// and the horn's sound effects live as long as the form; the insert picture
// and the game packets as long as the run.

#include "console/core/client_adjustment.h"
#include "console/core/housekeeping.h"
#include "console/core/insert_picture.h"
#include "console/core/work_directory.h"
#include "console/form1.h"
#include "console/inputs/game_foul_model.h"
#include "console/inputs/game_host.h"
#include "console/inputs/horn_player.h"
#include "console/inputs/mbx_game.h"

#include <memory>

namespace vistrel::console {

class TForm1::Parts : public ClientAdjustmentHost,
                      public InsertHost,
                      public HousekeepingHost,
                      public WorkDirHost,
                      public GameHost {
public:
    explicit Parts(TForm1& form);
    ~Parts() override;

    // One display command through the form's sender (all parts).
    void send(const QString& command) override;

    // ClientAdjustmentHost
    void resetProject() override;
    void activateProject() override;
    void setGeometryControlsEnabled(bool enabled) override;
    void storeBrightness(int value) override;

    // InsertHost
    void beep() override;
    int showMessageBox(const QString& text, const QString& caption, unsigned flags) override;
    bool preview(const QString& path) override;
    void setLoadGraphicEnabled(bool enabled) override;
    void setLoadPathEnabled(bool enabled) override;
    void setToggleShown(bool shown) override;
    int clientWidth() const override;
    int clientHeight() const override;
    bool slideshowChosen() const override;
    QString slideshowFolder() const override;
    int slideshowTenths() const override;
    bool continuousSlideshow() const override;

    // HousekeepingHost
    void setBusyCursor(bool busy) override;

    // WorkDirHost
    void writeString(const QString& key, const QString& name, const QString& value) override;

    // GameHost
    const GameOptions& gameOptions() const override;
    ExportTarget exportTarget(ExportItem item) const override;
    void setPossessionColour(Side side, bool green) override;
    void setTeamNameColour(Side side, bool green) override;
    void setTeamFoulCaption(Side side, const QString& text) override;
    QString penaltyCaption(PenaltyLabel label) const override;
    void setPenaltyCaption(PenaltyLabel label, const QString& text) override;
    QString readString(const QString& key, const QString& name, const QString& def) override;
    void activateDesign(int index) override;

    // The four up-downs' positions into the client adjustment.
    void takeGeometry();

    ClientAdjustment adjust;
    Housekeeping housekeeping;
    SoundEffectOutput sound;

    // Per run.
    std::unique_ptr<console::InsertPicture> insert;
    std::unique_ptr<HornPulsePlayer> horn;
    std::unique_ptr<MbxGame> game;

private:
    QLabel* penaltyLabel(PenaltyLabel label) const;

    TForm1& m_form;
    mutable GameOptions m_options;
};

} // namespace vistrel::console
