#pragma once
// TForm1: the console's main form as controls. Its components are built from
// the form's language rows (console/form1_language_table.cpp), laid out tab
// by tab (form1_<tab>.cpp) and kept as members of the same names; the rows
// of a player column or a lane are arrays indexed from 1, as their names
// count. The form's life cycle (start-up, settings, shutdown) and the
// handlers of its controls are the console core's and are wired to it.

#include "common/file_dialog.h"
#include "console/form_components.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace vistrel::common {
class TUpDown;
}
namespace vistrel::platform {
class Timer;
}

namespace vistrel::console {

class TRadioGroup;
using common::TColorDialog;
using common::TFileDialog;
using common::TUpDown;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The components by name (the form's own, never another window's).
    FormComponents& components() { return *m_components; }
    const FormComponents& components() const { return *m_components; }

    static constexpr int kSlots = 9;       // project slots F1 to F9
    static constexpr int kGridRows = 8;    // result rows of the Serial tab
    static constexpr int kPlayerRows = 18; // players per team
    // Size of the window when no stored size applies.
    static constexpr int kDefaultWidth = 980;
    static constexpr int kDefaultHeight = 720;

    // --- Form and page control --------------------------------------------
    QTabWidget* PageControl1;
    QLabel* Image1; // the maker's logo in the tab row
    QPushButton* Exit;
    QWidget* General;
    QWidget* Master;     // "Serial"
    QWidget* Connection; // "Settings"
    QWidget* Debug;
    QWidget* ManualControl;
    QWidget* DataTS; // "Player"
    QWidget* InsertTS;
    QWidget* ExportTS;

    // --- General tab: project slots F1 to F9 --------------------------------
    std::array<QLabel*, kSlots + 1> DesignFileL{};
    std::array<QRadioButton*, kSlots + 1> Project{};
    std::array<QLineEdit*, kSlots + 1> ProjectFile{};
    QPushButton* OpenProjectFile;
    QPushButton* SaveProjectFile;
    QPushButton* EditProject1;
    QPushButton* ResetProject;

    // --- Serial tab -----------------------------------------------------------
    QLabel* RankL;
    QLabel* LaneL;
    QLabel* CompetitorL;
    QLabel* TimeL;
    std::array<QLabel*, kGridRows + 1> RankCL{};
    std::array<QLabel*, kGridRows + 1> LaneCL{};
    std::array<QLabel*, kGridRows + 1> TimeCL{};
    QLabel* MasterTimeL;
    QLineEdit* MasterText1E;
    QLineEdit* MasterText2E;
    QLineEdit* CompetitorL1E;
    QLineEdit* CompetitorL2E;
    QLineEdit* CompetitorL3E;
    QLineEdit* CompetitorL4E;
    QLineEdit* CompetitorL5E;
    QLineEdit* CompetitorL6E;
    QLineEdit* CompetitorL7E;
    QLineEdit* CompetitorL8E;
    QLineEdit* CompetitorL9E;  // kept, not shown
    QLineEdit* CompetitorL10E; // kept, not shown
    TRadioGroup* ZRQOrientationGB;

    // --- Settings tab ---------------------------------------------------------
    QLabel* Bugreports;
    QLabel* BugreportsL;
    QGroupBox* HostSettingsGB;
    QLabel* NetworkL;
    QLineEdit* NetworkE; // masked
    QRadioButton* SendOnlyLocalRB;
    QRadioButton* BroadcastRB;
    QGroupBox* KWTGB;
    QComboBox* KWTCB;
    QComboBox* KWTBD;
    QCheckBox* RememberLastProject;
    QPushButton* LoadLanguageB;
    QGroupBox* AdjustClientGB;
    QLabel* ClientLeftL;
    QLabel* ClientTopL;
    QLabel* ClientHeightL;
    QLabel* ClientWidthL;
    QLabel* DarkL;
    QLabel* BrightL;
    QLineEdit* ClientLeftE;
    QLineEdit* ClientTopE;
    QLineEdit* ClientHeightE;
    QLineEdit* ClientWidthE;
    TUpDown* ClientLeftUD;
    TUpDown* ClientTopUD;
    TUpDown* ClientHeightUD;
    TUpDown* ClientWidthUD;
    QCheckBox* ShowTestCB;
    QSlider* BrightnessTB;
    QCheckBox* SendSizeToDisplayCB;
    QCheckBox* AutoBrightnessCB;
    QGroupBox* DisplayModeRG;
    QRadioButton* MBXModeRB;
    QRadioButton* MasterModeRB;
    QRadioButton* ZRQModeRB;
    QRadioButton* BoschRB;
    QRadioButton* DisplayDLLRB;
    QPushButton* SetWorkDir;
    QGroupBox* DisplaySettingsGB;
    QLabel* MaxPersonalFoulsL;
    QLabel* MaxTeamFoulsL;
    QCheckBox* TimeoutInPlayTimeCB;
    QCheckBox* PersonalFoulsPCCB;
    QCheckBox* DeleteFoulAutomatic;
    QCheckBox* Delete4minFoulAutomatic;
    QCheckBox* DeleteFoulOnGoal;
    QCheckBox* Display20secFoul;
    TUpDown* MaxPersonalFoulsUD;
    QLineEdit* MaxPersonalFoulsE;
    QCheckBox* BeepOnTimeout0CB;
    QCheckBox* ClearTeamFoulsOnPeriodeChangeCB;
    QLineEdit* MaxTeamFoulsE;
    TUpDown* MaxTeamFoulsUD;
    QCheckBox* TimeoutWaterpoloCB;
    QCheckBox* ControlTeamAndPlayerNamesPCOnlyCB;
    QCheckBox* Basketball2022CB;
    QGroupBox* ColorGB;
    QPushButton* TeamFoulWarningB;
    QPushButton* PersonalFoulWarningB;
    QPushButton* TeamFoulMaxB;
    QPushButton* PersonalFoulMaxB;
    QPushButton* UpdateCheckB;

    // --- Debug tab --------------------------------------------------------------
    QLabel* Packet02L;
    QLabel* Packet0DL;
    QLabel* Packet0AL;
    QLabel* Packet14L;
    QLabel* Packet15L;
    QLabel* Packet16L;
    QLabel* Packet1BL;
    QLabel* Packet1DL;
    QLabel* Packet1FL;
    QLabel* Packet22L;
    QLabel* Packet28L;
    QLabel* Packet30L;
    QLabel* Packet44L;
    QLabel* PacketUnKnownL;
    QLabel* Packet17L;
    QLabel* Packet18L;
    QLabel* Packet19L;
    QLabel* Packet1AL;
    QLabel* Packet21L;
    QLabel* Packet2BL;
    QPlainTextEdit* DebugMemo;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* SerEvents;
    QPlainTextEdit* DLLMemo;

    // --- Manual Control tab -----------------------------------------------------
    QLabel* ScriptEditorL;
    QPushButton* Color;
    QPushButton* InsertFileName;
    QPlainTextEdit* Script;
    QPushButton* SendScript;
    QPushButton* SaveToFile;
    QPushButton* LoadFile;
    QPlainTextEdit* Memo1; // send log
    QPushButton* IdentifyB;

    // --- Player tab: rows 1 to 18 of each team ------------------------------------
    QLabel* NameTeamHomeL;
    QLabel* NameTeamGuestL;
    QLineEdit* NameTeamHomeE;
    QLineEdit* NameTeamGuestE;
    QPushButton* SaveData;
    QPushButton* OpenDataFile;
    QGroupBox* HomeGB;
    QLabel* HomeNrL;
    QLabel* HomeNameL;
    QLabel* HomeFoulL;
    std::array<QLineEdit*, kPlayerRows + 1> HomeNrE{};
    std::array<QLineEdit*, kPlayerRows + 1> HomeNameE{};
    std::array<QLineEdit*, kPlayerRows + 1> HomeFoulE{};
    std::array<TUpDown*, kPlayerRows + 1> HomeFoulUD{};
    std::array<QPushButton*, kPlayerRows + 1> DeleteFoulsHomePlayer{};
    QGroupBox* GuestGB;
    QLabel* GuestFoulL;
    QLabel* GuestNameL;
    QLabel* GuestNrL;
    std::array<QLineEdit*, kPlayerRows + 1> GuestNrE{};
    std::array<QLineEdit*, kPlayerRows + 1> GuestNameE{};
    std::array<QLineEdit*, kPlayerRows + 1> GuestFoulE{};
    std::array<TUpDown*, kPlayerRows + 1> GuestFoulUD{};
    std::array<QPushButton*, kPlayerRows + 1> DeleteFoulsGuestPlayer{};
    QGroupBox* FoulsHomeGB;
    QLabel* FoulsHomeNr1;
    QLabel* FoulsHomeNr2;
    QLabel* FoulsHomeTime1;
    QLabel* FoulsHomeTime2;
    QLabel* TeamFoulsHomeL;
    QGroupBox* FoulsGuestGB;
    QLabel* FoulsGuestNr1;
    QLabel* FoulsGuestNr2;
    QLabel* FoulsGuestTime1;
    QLabel* FoulsGuestTime2;
    QLabel* TeamFoulsGuestL;
    QGroupBox* FoulTypeGB;
    QRadioButton* Foul20secRB;
    QRadioButton* Foul4minRB;
    QPushButton* DelAllHomeFouls;
    QPushButton* DelAllGuestFouls;

    // --- Insert tab ------------------------------------------------------------
    QLabel* PathForSlideshowL;
    QLabel* TimeSlideshowL;
    QPushButton* InsertHideB;
    QPushButton* LoadInsertB;
    QGroupBox* InsertPreviewGB;
    QLabel* InsertPicture;
    QPushButton* LoadpathB;
    QRadioButton* InsertGraphicRB;
    QRadioButton* InsertSlideshowRB;
    QLineEdit* TimeSlideshowE;
    TUpDown* TimeSlideshowUD;
    QCheckBox* ContinousSlideShowCB;

    // --- Export tab: check box (enabled) and edit (file name) per value --------
    QCheckBox* ExportTimeCB;
    QLineEdit* ExportTimeE;
    QCheckBox* ExportHomeScoreCB;
    QLineEdit* ExportHomeScoreE;
    QCheckBox* ExportGuestScoreCB;
    QLineEdit* ExportGuestScoreE;
    QCheckBox* ExportPeriodCB;
    QLineEdit* ExportPeriodE;
    QCheckBox* ExportFoulPlayerHome1CB;
    QLineEdit* ExportFoulPlayerHome1E;
    QCheckBox* ExportFoulTimeHome1CB;
    QLineEdit* ExportFoulTimeHome1E;
    QCheckBox* ExportFoulPlayerHome2CB;
    QLineEdit* ExportFoulPlayerHome2E;
    QCheckBox* ExportFoulTimeHome2CB;
    QLineEdit* ExportFoulTimeHome2E;
    QCheckBox* ExportFoulPlayerGuest1CB;
    QLineEdit* ExportFoulPlayerGuest1E;
    QCheckBox* ExportFoulTimeGuest1CB;
    QLineEdit* ExportFoulTimeGuest1E;
    QCheckBox* ExportFoulPlayerGuest2CB;
    QLineEdit* ExportFoulPlayerGuest2E;
    QCheckBox* ExportFoulTimeGuest2CB;
    QLineEdit* ExportFoulTimeGuest2E;

    // --- Dialogs: what they show is kept here between uses --------------------
    TFileDialog* InsertFileOpenDialog;
    TFileDialog* OpenScriptDlg;
    TFileDialog* SaveScriptDlg;
    TFileDialog* OpenPrjDlg;
    TFileDialog* SavePrjDlg;
    TFileDialog* SaveDataDlg;
    TFileDialog* OpenLanguageDlg;
    TFileDialog* OpenDataDlg;
    TFileDialog* OpenPictureDialog1;
    TFileDialog* OpenDialog1;
    TColorDialog ColorDialog1;

    // --- Timers of the form (their handlers are wired by the core) ------------
    platform::Timer* StartScriptTimer; // start delay of the active design
    platform::Timer* StopScriptTimer;  // lifetime of the active design
    platform::Timer* FoulTimer;        // exclusion count-down, 100 ms
    platform::Timer* Slideshowtimer;   // slideshow step
    platform::Timer* SoundTimer;       // length of a horn pulse, 100 ms
    platform::Timer* PauseTimer;       // gap between horn pulses, 100 ms
    platform::Timer* KWTRecTimer;      // drops a half-received console packet, 200 ms

private:
    template <typename T> T* take(const QString& name) { return m_components->get<T>(name); }
    template <typename T> T* take(const char* name) { return take<T>(QString::fromLatin1(name)); }

    void buildGeneralTab();
    void buildSerialTab();
    void buildSettingsTab();
    void buildDebugTab();
    void buildManualTab();
    void buildPlayerTab();
    void buildInsertTab();
    void buildExportTab();
    void buildDialogs();
    void buildTimers();
    void buildFrame();

    std::unique_ptr<FormComponents> m_components;
    // The focusable controls of the tabs in the order the tab key visits them.
    QList<QWidget*> m_focusOrder;
};

} // namespace vistrel::console
