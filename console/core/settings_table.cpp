/*
 * Builds the console's settings table once, on first use. Each row gives its store key and value
 * name, type, default, the groups it belongs to, the creation step that reads it, the form member
 * it targets, and its rank in the writing order. findSetting and findSettingByTarget search the
 * table linearly, and settingsOf filters it by group and step. closeGroup and destroyGroup return
 * a group sorted by write rank, with table order kept among equal ranks.
 */
#include "console/core/settings_table.h"

#include <algorithm>

namespace vistrel::console {

namespace {

// Steps of the form's creation that read values.
enum Step {
    // These numbers are matched against a row's startStep by settingsOf; rows read outside the
    // form's creation carry step 0.
    LanguageStep = 6,
    DestinationStep = 9,
    OptionsStep = 10,
    TimersStep = 11,
    DialogsStep = 13,
    WorkDirStep = 14,
    SlotsStep = 15,
    SerialStep = 16,
    PortsStep = 18,
    ClientStep = 19,
    TennisStep = 23,
    ExportStep = 26,
    PriorityStep = 28,
};

// Rows are kept in the order they are added. That order is the table order, which
// findSettingByTarget uses for first match and the stable sort uses among equal ranks.
class TableBuilder {
public:
    std::vector<SettingDef> rows;

    // The row's writeRank is 0 unless given, and ordered() sorts rank 0 ahead of every ranked row
    // in the same group.
    void add(SettingsKey key, const QString& name, SettingType type, SettingValue def, unsigned groups, int step,
             const QString& target, int writeRank = 0, bool runtimeDefault = false) {
        rows.push_back({key, name, type, std::move(def), groups, step, target, writeRank, runtimeDefault});
    }
    // A value read in the options step and written back at close.
    void option(const QString& name, SettingType type, SettingValue def, const QString& target, int rank = 0) {
        // A nonzero rank also puts the row in the close group. For example, "Send only changed
        // Text" (no rank) is read at start only, while "Display timeout time" with
        // RankTimeoutInPlay is also written at close.
        add(SettingsKey::Settings, name, type, std::move(def), GroupStart | (rank ? unsigned(GroupClose) : 0u),
            OptionsStep, target, rank);
    }
};

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// The export pairs, each an enabled flag and a file name.
struct ExportPair {
    // what is inserted into both row names, file is the file name's default, and target is the
    // prefix that CB and E complete.
    const char* what;
    const char* file;
    const char* target;
};
// The twelve pairs give 24 rows, matching the 24 ranks RankDelayFirst leaves after
// RankExportFirst.
const ExportPair ExportPairs[] = {
    {"Time", "time.txt", "ExportTime"},
    {"Score Home", "ScoreHome.txt", "ExportHomeScore"},
    {"Score Guest", "ScoreGuest.txt", "ExportGuestScore"},
    {"Period", "Period.txt", "ExportPeriod"},
    {"foul player Home 1", "FoulPlayerHome1.txt", "ExportFoulPlayerHome1"},
    {"foul time Home 1", "FoulTimeHome1.txt", "ExportFoulTimeHome1"},
    {"foul player Home 2", "FoulPlayerHome2.txt", "ExportFoulPlayerHome2"},
    {"foul time Home 2", "FoulTimeHome2.txt", "ExportFoulTimeHome2"},
    {"foul player Guest 1", "FoulPlayerGuest1.txt", "ExportFoulPlayerGuest1"},
    {"foul time Guest 1", "FoulTimeGuest1.txt", "ExportFoulTimeGuest1"},
    {"foul player Guest 2", "FoulPlayerGuest2.txt", "ExportFoulPlayerGuest2"},
    {"foul time Guest 2", "FoulTimeGuest2.txt", "ExportFoulTimeGuest2"},
};

// Close ranks: the close group is written in this order.
enum CloseRank {
    // The nine project file slots take ranks 1 to 9 (slot k gets k), which is why the next rank is
    // 10.
    RankProjectFile1 = 1, // .. 9
    RankSendLocalOnly = 10,
    RankLastScriptFile,
    RankLastInsertFile,
    RankLastProjectFile,
    RankTimeoutInPlay,
    RankTimeoutWaterpolo,
    RankPersonalFoulsPC,
    RankDeleteFouls,
    RankDelete4min,
    RankClearFoulOnGoal,
    RankDisplay20sec,
    RankClearTeamFouls,
    RankMaxPersonalFouls,
    RankColorMaxPersonal,
    RankColorPersonal,
    RankColorPersonalWarning,
    RankMaxTeamFouls,
    RankColorMaxTeam,
    RankColorTeam,
    RankColorTeamWarning,
    RankLastDataFileName,
    RankClientLeft,
    RankClientTop,
    RankClientWidth,
    RankClientHeight,
    RankSendClientSize,
    RankBeepOnTimeout,
    RankNamesByPC,
    RankBasketball2022,
    RankBrightnessRunning,
    RankBrightnessNotRunning,
    RankAutoBrightness,
    RankRememberLastProject,
    RankInsertGraphic,
    RankContinousSlideshow,
    RankPathForSlideshow,
    RankTimeForSlideshow,
    // Each pair takes two consecutive ranks, the flag then the file name: "Time" gets
    // RankExportFirst and RankExportFirst + 1, and the last pair ends at RankExportFirst + 23.
    RankExportFirst, // two per export pair
    RankDelayFirst = RankExportFirst + 24,
    // The five delay rows take RankDelayFirst to RankDelayFirst + 4, so the last project comes
    // right after them.
    RankLastProject = RankDelayFirst + 5,
    // Highest rank, so Display Mode is the last value written at close.
    RankDisplayMode,
};

// Adds the per-mode rows under the Master, ZRQ and Bosch keys with step 0. Each mode repeats the
// KWTCB and KWTBD targets already used by the Settings key's "Com Port" and "Baud".
void addModeKeys(TableBuilder& t) {
    using enum SettingType;
    const unsigned mode = GroupMode;
    // Adds twelve rows under the given key: the two texts, then one name per lane for lanes 1 to
    // 10. Only Master and ZRQ get them.
    const auto texts = [&](SettingsKey key) {
        t.add(key, S("Text 1"), String, S("Competition 1"), mode, 0, S("MasterText1E"));
        t.add(key, S("Text 2"), String, S("Run 1"), mode, 0, S("MasterText2E"));
        // For lane 3, for example, the name is "Competitor on Lane 3", the default is "Name on
        // Lane 3" and the target is CompetitorL3E.
        for (int lane = 1; lane <= 10; ++lane)
            t.add(key, S("Competitor on Lane %1").arg(lane), String, S("Name on Lane %1").arg(lane), mode, 0,
                  S("CompetitorL%1E").arg(lane));
    };
    t.add(SettingsKey::Master, S("Master Com Port"), Integer, 2, mode, 0, S("KWTCB"));
    t.add(SettingsKey::Master, S("Master Baud"), Integer, 0, mode, 0, S("KWTBD"));
    t.add(SettingsKey::Master, S("Load Project"), String, S("Varudaruro\\240x112 bw\\Kavrel Master\\Swimming.dcp"),
          mode, 0, S("MasterProject"));
    texts(SettingsKey::Master);
    t.add(SettingsKey::Zrq, S("ZRQ Com Port"), Integer, 3, mode, 0, S("KWTCB"));
    t.add(SettingsKey::Zrq, S("ZRQ Baud"), Integer, 0, mode, 0, S("KWTBD"));
    t.add(SettingsKey::Zrq, S("ZRQ Orientation"), Integer, 0, mode, 0, S("ZRQOrientationGB"));
    t.add(SettingsKey::Zrq, S("Load Project"), String, S("Varudaruro\\240x112 bw\\ZRQ\\Swimming.dcp"), mode, 0,
          S("ZRQProject"));
    texts(SettingsKey::Zrq);
    t.add(SettingsKey::Bosch, S("BOSCH Com Port"), Integer, 3, mode, 0, S("KWTCB"));
    t.add(SettingsKey::Bosch, S("BOSCH Baud"), Integer, 2, mode, 0, S("KWTBD"));
    t.add(SettingsKey::Bosch, S("Load Project"), String, S("Varudaruro\\176x96 bw\\Runvex.dcp"), mode, 0,
          S("BoschProject"));
}

// The order of the add calls below is the table order. It sets the read order within each step and
// the tie order within each write rank.
std::vector<SettingDef> buildTable() {
    using enum SettingType;
    using K = SettingsKey;
    TableBuilder t;
    // start rows are read at creation only; startClose rows are also written back at close.
    const unsigned start = GroupStart;
    const unsigned startClose = GroupStart | GroupClose;

    // The language file comes first; its empty default means a missing value is not created in the
    // store.
    t.add(K::Files, S("Load Language File"), String, QString(), start, LanguageStep, S("LanguageFile"));
    t.add(K::Hosts, S("Send local only"), Flag, 0, startClose, DestinationStep, S("SendOnlyLocalRB"),
          RankSendLocalOnly);

    t.option(S("Send only changed Text"), Flag, 1, S("SendOnlyChangedText"));
    t.option(S("Display leading minutes at Penalty"), Flag, 1, S("DisplayLeadingMinutes"));
    t.option(S("Display timeout time"), Flag, 0, S("TimeoutInPlayTimeCB"), RankTimeoutInPlay);
    t.option(S("Timeout for waterpolo"), Flag, 0, S("TimeoutWaterpoloCB"), RankTimeoutWaterpolo);
    t.option(S("Personal Fouls in PC"), Flag, 0, S("PersonalFoulsPCCB"), RankPersonalFoulsPC);
    t.option(S("Delete Fouls Automaticly"), Flag, 1, S("DeleteFoulAutomatic"), RankDeleteFouls);
    t.option(S("Delete 4 min Fouls Automaticly"), Flag, 0, S("Delete4minFoulAutomatic"), RankDelete4min);
    t.option(S("Clear Foul On Goal"), Flag, 1, S("DeleteFoulOnGoal"), RankClearFoulOnGoal);
    t.option(S("Display 20 sec Fouls"), Flag, 1, S("Display20secFoul"), RankDisplay20sec);
    t.option(S("Clear Team Fouls on Periode Change"), Flag, 0, S("ClearTeamFoulsOnPeriodeChangeCB"),
             RankClearTeamFouls);
    t.option(S("Maximum personal fouls"), Integer, 5, S("MaxPersonalFoulsUD"), RankMaxPersonalFouls);
    t.option(S("Color for maximum personal fouls"), Colour, 255, S("PersonalFoulMaxColor"), RankColorMaxPersonal);
    t.option(S("Blink Count for maximum personal fouls"), Integer, 5, S("PersonalFoulBlinkCount"));
    t.option(S("Color for personal fouls"), Colour, 16777215, S("PersonalFoulColor"), RankColorPersonal);
    t.option(S("Color for personal fouls warning"), Colour, 65535, S("PersonalFoulWarningColor"),
             RankColorPersonalWarning);
    t.option(S("Maximum team fouls"), Integer, 5, S("MaxTeamFoulsUD"), RankMaxTeamFouls);
    t.option(S("Color for maximum team fouls"), Colour, 255, S("TeamFoulMaxColor"), RankColorMaxTeam);
    t.option(S("Color for team fouls"), Colour, 0, S("TeamFoulColor"), RankColorTeam);
    t.option(S("Color for team fouls warning"), Colour, 65535, S("TeamFoulWarningColor"), RankColorTeamWarning);
    t.option(S("Beep on timeout 0"), Flag, 1, S("BeepOnTimeout0CB"), RankBeepOnTimeout);
    t.option(S("Control team and player names by PC only"), Flag, 0, S("ControlTeamAndPlayerNamesPCOnlyCB"),
             RankNamesByPC);
    t.option(S("New basketball rules"), Flag, 0, S("Basketball2022CB"), RankBasketball2022);
    t.option(S("Time Precision"), Integer, 2, S("TimePrecision"));
    t.option(S("Poss String Home to display"), String, S("<"), S("PossessionHomeText"));
    t.option(S("Poss String Guest to display"), String, S(">"), S("PossessionGuestText"));
    // Four rows: k = 1 gives "Timeout String 1 to display", which targets TimeoutTexts[0], and k =
    // 4 targets TimeoutTexts[3].
    for (int k = 1; k <= 4; ++k)
        t.option(S("Timeout String %1 to display").arg(k), String, S("o"), S("TimeoutTexts[%1]").arg(k - 1));
    t.option(S("Lights to display"), String, S("*"), S("LightsText"));
    t.option(S("Show reaction time on lanetime"), Flag, 0, S("ShowReactionTimeOnLaneTime"));
    t.option(S("Insert graphic"), Flag, 1, S("InsertGraphicRB"), RankInsertGraphic);
    t.option(S("Continous slideshow"), Flag, 0, S("ContinousSlideShowCB"), RankContinousSlideshow);
    t.option(S("Path for slide show"), String, S("c:\\"), S("PathForSlideshowL"), RankPathForSlideshow);
    t.option(S("Time for slide show"), Integer, 30, S("TimeSlideshowUD"), RankTimeForSlideshow);
    t.option(S("Distance unit for swimming"), String, S("m"), S("DistanceUnit"));
    t.option(S("Char for 5th team foul basketball"), String, QString(QChar(0x258C)), S("FifthTeamFoulChar"));
    // Added directly rather than through option(), because option() always uses the Settings key
    // and this value lives under Hosts; it is still read in the options step and never written.
    t.add(K::Hosts, S("Local IP"), String, S("127.0.0.1"), start, OptionsStep, S("LocalIP"));
    // Read and kept, though nothing uses it: every label blinks with the
    // personal-foul count.
    t.option(S("Blink Count for maximum team fouls"), Integer, 5, S("TeamFoulBlinkCount"));

    // Timer intervals: read once per timer.
    t.add(K::Settings, S("Blink On Interval for maximum personal fouls"), Integer, 500, start, TimersStep,
          S("LabelBlinkOnTimers"));
    // These targets are what intervalTarget hands to findSettingByTarget, so the run-time timers
    // get their blink and delay intervals from these rows.
    t.add(K::Settings, S("Blink Off Interval for maximum personal fouls"), Integer, 500, start, TimersStep,
          S("LabelBlinkOffTimers"));
    // Listed in rank order: finish time gets RankDelayFirst and lane time RankDelayFirst + 4.
    const char* delays[][2] = {{"finish time", "DelayTimeFinishTimeTimers"},
                               {"total time", "DelayTimeTotalTimeTimers"},
                               {"reaction time", "DelayTimeReactionTimeTimers"},
                               {"intermediate time", "DelayTimeIntermediateTimeTimers"},
                               {"lane time", "DelayTimeLaneTimeTimers"}};
    // Each delay defaults to 5000 and, unlike the two blink intervals, is written back at close.
    for (int k = 0; k < 5; ++k)
        t.add(K::Settings, S("Delay Time for ") + S(delays[k][0]), Integer, 5000, startClose, TimersStep,
              S(delays[k][1]), RankDelayFirst + k);

    t.add(K::Files, S("Last Script File"), String, QString(), startClose, DialogsStep, S("OpenScriptDlg"),
          RankLastScriptFile);
    t.add(K::Files, S("Last Insert File"), String, QString(), startClose, DialogsStep, S("InsertFileOpenDialog"),
          RankLastInsertFile);
    t.add(K::Files, S("Last Project File"), String, QString(), startClose, DialogsStep, S("OpenPrjDlg"),
          RankLastProjectFile);
    t.add(K::Files, S("Work Directory"), String, QString(), start, WorkDirStep, S("WorkDir"));
    // Slot k is named "Project File Name k", targets ProjectFilek and has rank k.
    for (int k = 1; k <= 9; ++k)
        t.add(K::Files, S("Project File Name %1").arg(k), String, QString(), startClose, SlotsStep,
              S("ProjectFile%1").arg(k), RankProjectFile1 + k - 1);

    t.add(K::Settings, S("Display Mode"), Integer, 0, startClose, SerialStep, S("DisplayModeRG"), RankDisplayMode);
    // Added before addModeKeys, so findSettingByTarget("KWTCB") and ("KWTBD") return these
    // Settings rows rather than a mode row.
    t.add(K::Settings, S("Com Port"), Integer, 1, start, SerialStep, S("KWTCB"));
    t.add(K::Settings, S("Baud"), Integer, 2, start, SerialStep, S("KWTBD"));
    // Port values under Hosts, read in the ports step and not written back.
    t.add(K::Hosts, S("Remote Port"), Integer, 24, start, PortsStep, S("UDPClient"));
    t.add(K::Hosts, S("Display DLL Port"), Integer, 26, start, PortsStep, S("UDPServer"));

    t.add(K::Settings, S("Show Debug"), Flag, 0, start, ClientStep, S("Debug"));
    t.add(K::Settings, S("Show manual control"), Flag, 0, start, ClientStep, S("ManualControl"));
    t.add(K::Settings, S("Send Client Size and Pos"), Flag, 1, startClose, ClientStep, S("SendSizeToDisplayCB"),
          RankSendClientSize);
    t.add(K::Settings, S("Client Width"), Integer, 160, startClose, ClientStep, S("ClientWidthUD"), RankClientWidth);
    t.add(K::Settings, S("Client Height"), Integer, 128, startClose, ClientStep, S("ClientHeightUD"), RankClientHeight);
    t.add(K::Settings, S("Client Top"), Integer, 113, startClose, ClientStep, S("ClientTopUD"), RankClientTop);
    t.add(K::Settings, S("Client Left"), Integer, 129, startClose, ClientStep, S("ClientLeftUD"), RankClientLeft);
    t.add(K::Settings, S("Client Brightness running"), Integer, 255, startClose, ClientStep, S("BrightnessRunning"),
          RankBrightnessRunning);
    t.add(K::Settings, S("Client Brightness not running"), Integer, 255, startClose, ClientStep,
          S("BrightnessNotRunning"), RankBrightnessNotRunning);
    // Written at close; the plain "Client Brightness" row below is start-only.
    t.add(K::Settings, S("Client Auto Brightness"), Flag, 0, startClose, ClientStep, S("AutoBrightnessCB"),
          RankAutoBrightness);
    // Read only while "Client Auto Brightness" is off.
    t.add(K::Settings, S("Client Brightness"), Integer, 255, start, ClientStep, S("BrightnessTB"));

    // Home sets 1 to 5 fill TennisGames[0] to [4].
    for (int set = 1; set <= 5; ++set)
        t.add(K::Settings, S("Score Tennnis Home%1").arg(set), Integer, 0, start, TennisStep,
              S("TennisGames[%1]").arg(set - 1));
    // Guest sets fill TennisGames[5] to [9]; guest set 1, for example, gives index 1 + 4 = 5.
    for (int set = 1; set <= 5; ++set)
        t.add(K::Settings, S("Score Tennnis Guest%1").arg(set), Integer, 0, start, TennisStep,
              S("TennisGames[%1]").arg(set + 4));

    t.add(K::Settings, S("Display zero personal fouls as Blank"), Flag, 0, start, ExportStep, S("ZeroFoulsAsBlank"));
    // Starts at RankExportFirst and advances twice per pair, once for each row.
    int rank = RankExportFirst;
    for (const ExportPair& pair : ExportPairs) {
        // For "Time" the flag's target is ExportTimeCB and the file name's is ExportTimeE.
        t.add(K::Settings, S("Export of %1 enabled").arg(S(pair.what)), Flag, 0, startClose, ExportStep,
              S(pair.target) + S("CB"), rank++);
        t.add(K::Settings, S("Export of %1 File Name").arg(S(pair.what)), String, S(pair.file), startClose, ExportStep,
              S(pair.target) + S("E"), rank++);
    }
    t.add(K::Settings, S("Set to high prioity"), Flag, 0, start, PriorityStep, S("HighPriority"));

    // The show group; the window values are written when the form is destroyed.
    t.add(K::Settings, S("Control Window Top"), Integer, 0, GroupShow | GroupDestroy, 0, S("Top"), 2);
    // Ranks 1 to 5 here order the destroy group on its own: WindowState (1), then Top, Left, Width
    // and Height. The numbers overlap close ranks, but each group is sorted separately.
    t.add(K::Settings, S("Control Window Left"), Integer, 0, GroupShow | GroupDestroy, 0, S("Left"), 3);
    // Width, Height and State pass runtimeDefault as true; Top and Left keep false.
    t.add(K::Settings, S("Control Window Width"), Integer, 0, GroupShow | GroupDestroy, 0, S("Width"), 4, true);
    t.add(K::Settings, S("Control Window Height"), Integer, 0, GroupShow | GroupDestroy, 0, S("Height"), 5, true);
    t.add(K::Settings, S("Control Window State"), Integer, 0, GroupShow | GroupDestroy, 0, S("WindowState"), 1, true);
    // Read at show and written at close; "Load last Data File" below is read at show only.
    t.add(K::Settings, S("Remember Last Project"), Flag, 1, GroupShow | GroupClose, 0, S("RememberLastProject"),
          RankRememberLastProject);
    t.add(K::Settings, S("Last Project"), Integer, 1, GroupShow | GroupClose, 0, S("Project"), RankLastProject);
    t.add(K::Settings, S("Load last Data File"), Flag, 0, GroupShow, 0, S("LoadLastDataFile"));
    t.add(K::Settings, S("Last Data File Name"), String, QString(), GroupShow | GroupClose, 0, S("SaveDataDlg"),
          RankLastDataFileName);

    // Read by the handlers that use them.
    t.add(K::Settings, S("Beep on timeout 0 interval"), Integer, 2000, NoGroup, 0, S("SoundTimer"));
    // Sound and horn rows under the Files key, reached by lookup rather than by a creation step.
    t.add(K::Files, S("Sound file for Horn 24"), String, S("660Hz.wav"), NoGroup, 0, S("Horn24Sound"));
    t.add(K::Files, S("Sound file for Horn Game"), String, S("440Hz.wav"), NoGroup, 0, S("HornGameSound"));
    t.add(K::Files, S("Sound file for Horn manual"), String, S("horn.wav"), NoGroup, 0, S("HornManualSound"));
    t.add(K::Files, S("Horn uses old protocol"), Flag, 1, NoGroup, 0, S("HornOldProtocol"));
    // Added last, so every lookup by a shared target finds the earlier Settings row first.
    addModeKeys(t);
    return t.rows;
}

// stable_sort keeps table order among rows of equal writeRank.
std::vector<const SettingDef*> ordered(SettingGroup group) {
    std::vector<const SettingDef*> rows = settingsOf(group);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SettingDef* a, const SettingDef* b) { return a->writeRank < b->writeRank; });
    return rows;
}

} // namespace

QString settingsKeyPath(SettingsKey key) {
    // Every key shares this base; the enum chooses only the last path component.
    const QString base = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\");
    switch (key) {
    case SettingsKey::Settings:
        return base + QStringLiteral("Settings");
    case SettingsKey::Hosts:
        return base + QStringLiteral("Hosts");
    case SettingsKey::Files:
        return base + QStringLiteral("Files");
    case SettingsKey::Master:
        return base + QStringLiteral("MASTER");
    case SettingsKey::Zrq:
        return base + QStringLiteral("ZRQ");
    case SettingsKey::Bosch:
        return base + QStringLiteral("BOSCH");
    }
    // Reached only for a value outside the enum's cases.
    return base;
}

// A function-local static is built on the first call and never changed, so the row pointers that
// the lookups return stay valid for the rest of the program.
const std::vector<SettingDef>& ConsoleSettings() {
    static const std::vector<SettingDef> table = buildTable();
    return table;
}

// The key matters because names repeat across keys: "Load Project" exists under Master, ZRQ and
// Bosch. The first match wins, and nullptr means no row.
const SettingDef* findSetting(SettingsKey key, const QString& name) {
    for (const SettingDef& row : ConsoleSettings())
        if (row.key == key && row.name == name)
            return &row;
    return nullptr;
}

// Only the target is compared, so for a shared target the first row in table order is returned,
// and nullptr when none matches.
const SettingDef* findSettingByTarget(const QString& target) {
    for (const SettingDef& row : ConsoleSettings())
        if (row.target == target)
            return &row;
    return nullptr;
}

// A startStep of 0 means any step. For example, settingsOf(GroupStart, OptionsStep) gives the
// option rows plus "Local IP".
std::vector<const SettingDef*> settingsOf(SettingGroup group, int startStep) {
    std::vector<const SettingDef*> rows;
    for (const SettingDef& row : ConsoleSettings())
        if (row.in(group) && (startStep == 0 || row.startStep == startStep))
            rows.push_back(&row);
    return rows;
}

// Rows written at close, in rank order: the first project file slot first, Display Mode last.
std::vector<const SettingDef*> closeGroup() {
    return ordered(GroupClose);
}

// Rows written when the form is destroyed: WindowState, Top, Left, Width, Height.
std::vector<const SettingDef*> destroyGroup() {
    return ordered(GroupDestroy);
}

} // namespace vistrel::console
