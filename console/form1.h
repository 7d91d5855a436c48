#pragma once
// TForm1: the console's main form. Its components are built from the form's
// language rows (console/form1_language_table.cpp), laid out tab by tab
// (form1_<tab>.cpp) and kept as members of the same names; the rows of a
// player column or a lane are arrays indexed from 1, as their names count.
//
// The handlers live in files by concern: the life cycle (form1_lifecycle.cpp),
// the settings (form1_settings_io.cpp), the sender (form1_sender.cpp),
// projects (form1_projects.cpp), design activation (form1_activation.cpp),
// manual control (form1_manual.cpp), keys (form1_keys.cpp), the input modes
// (form1_modes.cpp), the Player tab (form1_player_logic.cpp with its logic in
// form1_player_tab.cpp) and the handlers that other parts of the console
// fill (form1_seams.cpp). Their logic is the console core's (console/core).
//
// Everything the form's creation builds and its closing frees lives in one
// ConsoleRun (run()); it is nullptr before FormCreate and after FormClose,
// and every handler tolerates that.

#include "common/file_dialog.h"
#include "common/log_memo.h"
#include "console/core/brightness_state.h"
#include "console/core/console_messages.h"
#include "console/core/design_text.h"
#include "console/core/exclusions.h"
#include "console/core/foul_colours.h"
#include "console/core/serial_port_object.h"
#include "console/form_components.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class TChooseWorkDirForm;
class TRegTools;

namespace vistrel::common {
class TUpDown;
}
namespace vistrel::platform {
class StoreReports;
class Timer;
}

namespace vistrel::console {

class ConsoleRun;
class FormInputs;
class DesignSequencer;
class GameFoulModel;
class MbxGame;
class PlayerTabGameFouls;
class PlayerTabLogic;
class SoundEffectOutput;
class TEditProject;
class TEnterFoul;
class TRadioGroup;
class TurnBudget;
struct DatagramSender;
enum class SettingsKey;
enum class InputMode;
struct SettingDef;
using SettingValue = std::variant<int, QString>;
using common::TColorDialog;
using common::TFileDialog;
using common::TUpDown;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // What a test or the program entry replaces before FormCreate.
    struct Options {
        // The single-instance check (tests run several test programs at once).
        std::function<bool()> isOtherInstanceRunning;
        // The serial port object (the serial input's; a port-less one by default).
        std::function<std::unique_ptr<SerialPortObject>()> createSerialPort;
        // The update check when the form is shown (the maker's updater by
        // default; a test watches it).
        std::function<void()> startupUpdateCheck;
    };

    // Builds the controls and wires their handlers; FormCreate is the
    // program entry's next call.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Options options;

    // --- Life cycle ---------------------------------------------------------
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void FormClose(QObject* sender);
    void FormDestroy(QObject* sender);
    void ExitClick(QObject* sender);
    void FormResize(QObject* sender);
    // FormCreate ran past the single-instance check.
    bool created() const { return m_created; }
    // Another instance runs: FormCreate stopped and the program ends.
    bool startupRefused() const { return m_refused; }
    // The form told the application to end (the loop may not run yet).
    bool terminateRequested() const { return m_terminateRequested; }

    // --- Sender ---------------------------------------------------------------
    void SendDisplayCommand(const QString& command);

    // --- Projects ---------------------------------------------------------------
    void LoadProjectFile(const QString& fileName);
    void ResetProjectClick(QObject* sender);
    void ClearDesignTable();
    void OpenProjectFileClick(QObject* sender);
    void SaveProjectFileClick(QObject* sender);
    void Project1Click(QObject* sender);
    void EditProject1Click(QObject* sender);

    // --- Design activation and sequencing ---------------------------------------
    void ActivateDesign(int index);
    void ClearLabelTables();
    void StartLabelEventTimers();
    void StartScriptTimerTimer(QObject* sender);
    void StopScriptTimerTimer(QObject* sender);
    void LabelEventTimerOnTimer(int label);
    // The form's keys; true when the key was handled.
    bool FormShortCut(QKeyEvent* event);

    // --- Manual control -----------------------------------------------------------
    void SendScriptClick(QObject* sender);
    void LoadFileClick(QObject* sender);
    void SaveToFileClick(QObject* sender);
    void InsertFileNameClick(QObject* sender);
    void ColorClick(QObject* sender);

    // --- Input modes ---------------------------------------------------------------
    void MBXModeRBClick(QObject* sender);
    void MasterModeRBClick(QObject* sender);
    void ZRQModeRBClick(QObject* sender);
    void BoschRBClick(QObject* sender);
    void DisplayDLLRBClick(QObject* sender);
    void ZRQOrientationGBClick(QObject* sender);
    void KWTCBChange(QObject* sender);
    void KWTBDChange(QObject* sender);
    // The receiver's handlers in the network-display mode
    // (ConsoleRun::onUDPRead and onUDPServe).
    int DisplayDataUDPRead(const QByteArray& datagram, const DatagramSender& from);
    bool DisplayDataServe(TurnBudget& budget);

    // --- Player tab: roster, exclusions, foul display (form1_player_*.cpp) --------
    void PersonalFoulsPCCBClick(QObject* sender);
    void MaxPersonalFoulsEChange(QObject* sender);
    void MaxTeamFoulsEChange(QObject* sender);
    void Display20secFoulClick(QObject* sender);
    void LoadPlayerFile(const QString& fileName);
    bool SavePlayerFile(const QString& fileName);
    void SaveDataClick(QObject* sender);
    void OpenDataFileClick(QObject* sender);
    void SendNamesToLabels();
    void HomeNameEChange(QObject* sender);
    void NameTeamChange(QObject* sender);
    // A step of a player's foul up-down that moved its position.
    void HomeFoulUDClick(QObject* sender, StepDirection direction);
    void GuestFoulUDClick(QObject* sender, StepDirection direction);
    void DeleteFoulsHomePlayer1Click(QObject* sender);
    void DeleteFoulsGuestPlayer1Click(QObject* sender);
    void DelAllHomeFoulsClick(QObject* sender);
    void DelAllGuestFoulsClick(QObject* sender);
    void FoulTimerTimer(QObject* sender);
    void SendFoulLabels();
    void PersonalFoulWarningBClick(QObject* sender);
    void PersonalFoulMaxBClick(QObject* sender);
    void TeamFoulWarningBClick(QObject* sender);
    void TeamFoulMaxBClick(QObject* sender);
    // Up or numeric + (adding) and Down or numeric - (removing) on the Player
    // tab; guest with Shift.
    void FoulEntryByKey(bool adding, bool guest);
    // The Player tab's logic while the form runs (nullptr before FormCreate
    // and after FormClose).
    PlayerTabLogic* playerTab() const;
    // The personal fouls, exclusions and foul labels as the game packets use
    // them; a model that does nothing while there is no run.
    GameFoulModel& gameFoulModel();

    // --- Handlers that other parts of the console fill (form1_seams.cpp) -----------
    void SendSizeToDisplayCBClick(QObject* sender);
    void ClientTopEChange(QObject* sender);
    void ClientLeftEChange(QObject* sender);
    void ClientHeightEChange(QObject* sender);
    void ClientWidthEChange(QObject* sender);
    void BrightnessTBChange(QObject* sender);
    void InsertHideBClick(QObject* sender);
    void MasterTextChange(QObject* sender);
    // The blink and result delay timers (not the label clocks).
    void RunTimeTimerOnTimer(int kind, int index);
    // The multisport console's remembered values, the exclusion lists and
    // counts, and the horn start afresh (creation steps 24, 25 and 27).
    void ResetGameState();
    // A loaded project starts the exclusion counts and the multisport
    // packet's period memories afresh.
    void ResetGameCounts();

    // --- Client adjustment, insert picture, housekeeping (form1_adjust.cpp,
    // form1_housekeeping.cpp) ---------------------------------------------------
    // An up-down's arrow moved its position.
    void ClientLeftUDChangingEx(QObject* sender);
    void ClientTopUDChangingEx(QObject* sender);
    void ClientWidthUDChangingEx(QObject* sender);
    void ClientHeightUDChangingEx(QObject* sender);
    void ShowTestCBClick(QObject* sender);
    void SendTestPicture();
    void IdentifyBClick(QObject* sender);
    void LoadInsertBClick(QObject* sender);
    void LoadpathBClick(QObject* sender);
    void SlideshowtimerTimer(QObject* sender);
    void LoadLanguageBClick(QObject* sender);
    void SetWorkDirClick(QObject* sender);
    void BugreportsLClick(QObject* sender);
    void Image1Click(QObject* sender);
    void UpdateCheckBClick(QObject* sender);
    // The multisport console's game packets of the run; nullptr when there
    // is no run.
    MbxGame* game() const;
    // The sounds of the run's horns and beeps; nullptr when there is no run.
    const SoundEffectOutput* sounds() const;

    // The multisport console's 200 ms frame reset.
    void KWTRecTimerTimer(QObject* sender);
    // The open serial port failed under the console.
    void SerialPortLost(const QString& reason);

    // --- State ----------------------------------------------------------------------
    ConsoleRun* run() const { return m_run.get(); }
    // The serial inputs of the run; nullptr when there is no run.
    FormInputs* inputs() const { return m_inputs.get(); }
    std::unique_ptr<TRegTools> RegTools;
    MessageTable Messages;
    // The work directory, with a trailing separator.
    QString WorkDir;
    FoulColours colours; // "Color for personal fouls", "Color for team fouls"
    // DataChanged: the roster changed since it was loaded or saved; the
    // roster's own flag while the form runs.
    class RosterChangedFlag {
    public:
        explicit RosterChangedFlag(TForm1& form) : m_form(form) {}
        RosterChangedFlag(const RosterChangedFlag&) = delete;
        operator bool() const;
        RosterChangedFlag& operator=(bool changed);

    private:
        TForm1& m_form;
        bool m_withoutRun = false;
    };
    RosterChangedFlag DataChanged{*this};
    // The brightness values and the clock state, shared by the track bar and
    // the multisport console's main game packet.
    BrightnessState Brightness;
    bool& ClockRunning = Brightness.ClockRunning;
    int& BrightnessRunning = Brightness.BrightnessRunning;
    int& BrightnessNotRunning = Brightness.BrightnessNotRunning;
    int TennisSet = 1;
    std::array<int, 10> TennisGames{};
    bool InsertShown = false;
    QString InsertFileNameShown;

    // Settings members read at start (see the settings table's targets).
    bool DisplayLeadingMinutes = true;
    int PersonalFoulMaxColor = 255;
    int PersonalFoulBlinkCount = 5;
    int PersonalFoulWarningColor = 65535;
    int TeamFoulMaxColor = 255;
    int TeamFoulWarningColor = 65535;
    int TeamFoulBlinkCount = 5;
    int TimePrecision = 2;
    QString PossessionHomeText;
    QString PossessionGuestText;
    std::array<QString, 4> TimeoutTexts;
    QString LightsText;
    bool ShowReactionTimeOnLaneTime = false;
    QString DistanceUnit;
    QString FifthTeamFoulChar;
    bool ZeroFoulsAsBlank = false;

    // The other forms, set by the program entry.
    QPointer<TEditProject> EditProject;
    QPointer<TEnterFoul> EnterFoul;
    QPointer<TChooseWorkDirForm> ChooseWorkDirForm;

    // Tab sheets shown (a hidden tab keeps its controls).
    bool tabShown(QWidget* tab) const;
    void setTabShown(QWidget* tab, bool shown);
    // The first checked project slot (1..9), 0 when none is.
    int checkedSlot() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The components by name (the form's own, never another window's).
    FormComponents& components() { return *m_components; }
    const FormComponents& components() const { return *m_components; }

    static constexpr int kSlots = 9;         // project slots F1 to F9
    static constexpr int kGridRows = 8;      // result rows of the Serial tab
    static constexpr int kPlayerRows = 18;   // players per team
    static constexpr int kMemoLines = common::LogMemoLines; // lines the logs keep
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
    class Hosts;
    class PlayerTab;
    friend class PlayerTabGameFouls;
    class Parts;
    // What a language reload keeps of the run it builds again
    // (form1_kept_run.h).
    struct KeptRun;
    // FormClose; with kept, what the next run takes over is kept first.
    void closeForm(KeptRun* kept);
    KeptRun keepRun() const;
    // The new run takes over what the last one kept: the game goes on and
    // the insert picture is as the displays show it.
    void resumeRun(const KeptRun& kept);
    struct SettingBinding {
        std::function<void(const SettingValue&)> set;
        std::function<std::optional<SettingValue>()> get;
    };

    // The Serial tab's free texts and lane names (MasterText1E, MasterText2E,
    // CompetitorL1E..CompetitorL10E).
    std::array<QLineEdit*, 12> laneTextEdits() const;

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

    void wireEvents();
    void wirePlayerTab();
    // Every exclusion list empty and the foul dialog's time 0; the Player
    // tab's penalty display follows.
    void resetExclusions();
    void bindSettings();
    void applySetting(const SettingDef& row, const SettingValue& value);
    std::optional<SettingValue> settingNow(const SettingDef& row) const;
    void readStartSettings(int step);
    SettingValue readSetting(const QString& target);

    // Creation steps that are more than a line.
    void loadLanguage();
    void setUpDestination();
    void setUpWorkDir();
    void setUpSerialPort();
    void openSockets();
    void setUpClientAdjustment();
    void restoreInputMode();
    void raisePriority();

    void terminate();
    void stopFormTimers();
    // The run's sequencer with the form's work directory and options; nullptr
    // when there is no run.
    DesignSequencer* sequencer();
    // FormShow's restore of the remembered project and roster.
    void restoreProjectAndRoster();
    // The Manual Control memo's top on its tab (the label above it fills
    // the room); the game modes put it at 24 when the form is shown.
    void placeScriptTop(int top);
    static constexpr int ScriptTopInTheGameModes = 24;
    // An activated design or a loaded file into the memo: whole when it is
    // within the memo's bounds; beyond them in part, read only, with the
    // whole kept for Send Script and Save until the memo changes.
    void showScript(const DesignText& script);
    void setMultisportOptionsEnabled(bool enabled);
    void setUpDownPosition(TUpDown* upDown, int position);
    // A mode's own project: a file that cannot be read is reported and the
    // mode starts with an empty project.
    void loadModeProject(const QString& fileName);
    // Puts the mode's stored port and speed into KWTCB and KWTBD and applies
    // the speed; the caller then applies the port.
    void selectStoredPort(InputMode mode);
    // The checked input mode, as the port selection stores it.
    InputMode checkedInputMode() const;
    // The assembler of a mode takes the serial port's bytes.
    void setSerialReceiver(SerialPortObject::Receiver receiver);
    void fillLaneTexts(SettingsKey key);
    void enterResultMode(SettingsKey key);
    // The mode's own project (Master, ZRQ, Bosch), then in the Master and ZRQ
    // modes the free texts and lane names with their handlers; nothing while
    // it waits for the test picture to be taken off.
    void playModeProject(SettingsKey key);
    // The checked mode's project activated again (the test picture is taken
    // off): the Master, ZRQ and Bosch modes play their own project, the
    // other modes the checked slot's; nothing without either.
    void activateModeProject();
    // The save questions before another project is chosen; a save names
    // projectSlot (0: no slot) with the saved file.
    void askToSaveBeforeProjectChange(int projectSlot);
    // Saves the project through the save dialog and names the slot (0: none).
    void saveProjectNamingSlot(int slot);
    void setCheckedSlotFile(const QString& name);
    void addMemoLine(QPlainTextEdit* memo, const QString& line);
    void reportError(const QString& text);
    // The parts of the run beside the inputs (the insert picture, the horn
    // and the game packets on the multisport input), and their end.
    void startRunParts();
    void stopRunParts();
    // The game packets' memories as the creation and a loaded project set them.
    void resetGamePackets();
    void resetGamePeriods();

    std::unique_ptr<FormComponents> m_components;
    std::unique_ptr<Hosts> m_hosts;
    std::unique_ptr<ConsoleRun> m_run;
    std::unique_ptr<PlayerTab> m_playerTab;
    std::unique_ptr<PlayerTabGameFouls> m_gameFouls;
    std::unique_ptr<FormInputs> m_inputs;
    std::unique_ptr<Parts> m_parts;
    // Settings that cannot be saved: said once, the values read stay in use.
    std::unique_ptr<platform::StoreReports> m_storeReports;
    QHash<QString, SettingBinding> m_settings;
    bool m_created = false;
    bool m_refused = false;
    // The slot whose project runs (0: none): the slot just checked may be
    // another while its click asks to save the running project.
    int m_projectSlot = 0;
    // Set while the creation restores the input mode with the test picture
    // checked (a language reload keeps the box): the mode's own project
    // waits until the box is unchecked.
    bool m_modeProjectWaits = false;
    bool m_terminateRequested = false;
    // The focusable controls of the tabs in the order the tab key visits them.
    QList<QWidget*> m_focusOrder;
    // The script the memo shows in part (showScript).
    std::optional<DesignText> m_scriptShownInPart;
};

} // namespace vistrel::console
