#pragma once
// What the multisport game packets need from the main form beyond the
// InputHost: the options of the Settings tab as they stand, the Export
// tab's pairs, and the few controls the packets colour or caption. Every
// operation has a harmless default; the form overrides them.

#include "console/core/export_file.h"

#include <QString>
#include <array>

namespace vistrel::console {

enum class Side { Home, Guest };

// The check boxes, up-downs and settings members the packets read.
struct GameOptions {
    bool AutoBrightness = false;                // AutoBrightnessCB
    bool PersonalFoulsPC = false;               // PersonalFoulsPCCB
    bool DeleteFoulOnGoal = true;               // DeleteFoulOnGoal
    bool DeleteFoulAutomatic = true;            // DeleteFoulAutomatic
    bool Delete4minFoulAutomatic = false;       // Delete4minFoulAutomatic
    bool BeepOnTimeout0 = true;                 // BeepOnTimeout0CB
    bool TimeoutInPlayTime = false;             // TimeoutInPlayTimeCB
    bool TimeoutWaterpolo = false;              // TimeoutWaterpoloCB
    bool Basketball2022 = false;                // Basketball2022CB
    bool ClearTeamFoulsOnPeriodeChange = false; // ClearTeamFoulsOnPeriodeChangeCB
    bool DisplayLeadingMinutes = true;          // "Display leading minutes at Penalty"
    int MaxTeamFouls = 5;                       // MaxTeamFoulsUD's position
    int MaxPersonalFouls = 5;                   // MaxPersonalFoulsUD's position
    int TeamFoulMaxColor = 255;
    int TeamFoulColor = 0;
    int TeamFoulWarningColor = 65535;
    int PersonalFoulMaxColor = 255;
    int PersonalFoulColor = 16777215;
    int PersonalFoulWarningColor = 65535;
    QString PossessionHomeText = QStringLiteral("<");
    QString PossessionGuestText = QStringLiteral(">");
    std::array<QString, 4> TimeoutTexts = {QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("o"),
                                           QStringLiteral("o")};
    QString FifthTeamFoulChar = QString(QChar(0x258C));
};

// The penalty display of the Player tab, in the order the packet fills it.
enum class PenaltyLabel {
    FoulsHomeTime1,
    FoulsHomeNr1,
    FoulsHomeTime2,
    FoulsHomeNr2,
    FoulsGuestTime1,
    FoulsGuestNr1,
    FoulsGuestTime2,
    FoulsGuestNr2,
};
inline constexpr int PenaltyLabelCount = 8;

// An export pair of the Export tab: its check box and its edit.
struct ExportTarget {
    bool enabled = false;
    QString fileName;
};

class GameHost {
public:
    virtual ~GameHost() = default;

    // The options as the controls hold them now (asked once per packet).
    virtual const GameOptions& gameOptions() const { return m_defaults; }
    virtual ExportTarget exportTarget(ExportItem item) const {
        (void)item;
        return {};
    }
    // HomeGB / GuestGB: pure green (65280) while the side has the ball,
    // else the button face. Called when the state changes.
    virtual void setPossessionColour(Side side, bool green) { (void)side, (void)green; }
    // NameTeamHomeL / NameTeamGuestL, opaque: green or the button face.
    virtual void setTeamNameColour(Side side, bool green) { (void)side, (void)green; }
    // TeamFoulsHomeL / TeamFoulsGuestL.
    virtual void setTeamFoulCaption(Side side, const QString& text) { (void)side, (void)text; }
    virtual QString penaltyCaption(PenaltyLabel label) const {
        (void)label;
        return {};
    }
    virtual void setPenaltyCaption(PenaltyLabel label, const QString& text) { (void)label, (void)text; }
    // A string setting as TRegTools reads it (a missing value is written
    // with its default).
    virtual QString readString(const QString& key, const QString& name, const QString& def);
    // Activates entry k of the project (CurrentDesign is set already).
    virtual void activateDesign(int index) { (void)index; }

private:
    GameOptions m_defaults;
};

} // namespace vistrel::console
