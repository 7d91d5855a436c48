// The main form's settings: each row of the console's settings table names
// the control or member that holds its value (its target); the form binds
// every target once, and the creation and the closing loop over the table.
#include "common/regtools.h"
#include "common/up_down.h"
#include "console/core/console_run.h"
#include "console/core/settings_io.h"
#include "console/core/settings_table.h"
#include "console/core/window_placement.h"
#include "console/form1.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vistrel::console {

namespace {

// Booleans are stored as 1 or 0. Every reader here compares intValue with 0, so any nonzero stored
// value reads back as true.
int flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

void TForm1::bindSettings() {
    // Each binding pairs a setter, which takes a stored value into its target, with a getter,
    // which gives the value to store. An empty setter means the row is stored but never applied;
    // an empty getter means it is applied but never stored. The helpers below build such pairs for
    // each kind of target.
    const auto bind = [this](const QString& target, SettingBinding binding) {
        m_settings.insert(target, std::move(binding));
    };
    // A check box is keyed by its object name. The after hook runs once the box is set, because
    // setChecked emits no clicked signal, so a handler wired to the click has to be called here by
    // hand.
    const auto checkBox = [&](QCheckBox* box, std::function<void()> after = {}) {
        bind(box->objectName(), {[box, after](const SettingValue& v) {
                                     box->setChecked(intValue(v) != 0);
                                     if (after)
                                         after();
                                 },
                                 [box]() -> std::optional<SettingValue> { return flag(box->isChecked()); }});
    };
    // Up-downs go through setUpDownPosition so that their edit shows the restored position too;
    // the after hook runs once both are set.
    const auto upDown = [&](const QString& target, TUpDown* ud, std::function<void()> after = {}) {
        bind(target, {[this, ud, after](const SettingValue& v) {
                          setUpDownPosition(ud, intValue(v));
                          if (after)
                              after();
                      },
                      [ud]() -> std::optional<SettingValue> { return ud->position(); }});
    };
    const auto number = [&](const QString& target, int* member) {
        // The member is reached through the captured pointer on every read and write, so the
        // binding always sees the member's current value.
        bind(target, {[member](const SettingValue& v) { *member = intValue(v); },
                      [member]() -> std::optional<SettingValue> { return *member; }});
    };
    const auto truth = [&](const QString& target, bool* member) {
        bind(target, {[member](const SettingValue& v) { *member = intValue(v) != 0; },
                      [member]() -> std::optional<SettingValue> { return flag(*member); }});
    };
    const auto text = [&](const QString& target, QString* member) {
        bind(target, {[member](const SettingValue& v) { *member = stringValue(v); },
                      [member]() -> std::optional<SettingValue> { return *member; }});
    };
    const auto edit = [&](QLineEdit* e) {
        bind(e->objectName(), {[e](const SettingValue& v) { e->setText(stringValue(v)); },
                               [e]() -> std::optional<SettingValue> { return e->text(); }});
    };
    // A dialog's file name; twin is the dialog that shows the same one.
    const auto dialog = [&](TFileDialog* d, TFileDialog* twin) {
        // The setter gives the twin the same file name, so opening and saving start from one file.
        // The getter reads only d, because the twin has no row of its own here.
        bind(d->name(), {[d, twin](const SettingValue& v) {
                             d->FileName = stringValue(v);
                             if (twin)
                                 twin->FileName = d->FileName;
                         },
                         [d]() -> std::optional<SettingValue> { return d->FileName; }});
    };

    // The options.
    bind(QStringLiteral("SendOnlyChangedText"), {[this](const SettingValue& v) {
                                                     // This value is applied only while a run exists, so
                                                     // a value read without one is dropped; with no
                                                     // getter, it is never written back.
                                                     if (m_run)
                                                         m_run->sender.SendOnlyChangedText = intValue(v) != 0;
                                                 },
                                                 {}});
    truth(QStringLiteral("DisplayLeadingMinutes"), &DisplayLeadingMinutes);
    checkBox(TimeoutInPlayTimeCB);
    checkBox(TimeoutWaterpoloCB);
    // Restoring this box also runs its click handler on the form.
    checkBox(PersonalFoulsPCCB, [this] { PersonalFoulsPCCBClick(this); });
    checkBox(DeleteFoulAutomatic);
    checkBox(Delete4minFoulAutomatic);
    checkBox(DeleteFoulOnGoal);
    checkBox(Display20secFoul);
    checkBox(ClearTeamFoulsOnPeriodeChangeCB);
    upDown(QStringLiteral("MaxPersonalFoulsUD"), MaxPersonalFoulsUD, [this] { MaxPersonalFoulsEChange(this); });
    number(QStringLiteral("PersonalFoulMaxColor"), &PersonalFoulMaxColor);
    number(QStringLiteral("PersonalFoulBlinkCount"), &PersonalFoulBlinkCount);
    number(QStringLiteral("PersonalFoulColor"), &colours.PersonalFoulColor);
    number(QStringLiteral("PersonalFoulWarningColor"), &PersonalFoulWarningColor);
    upDown(QStringLiteral("MaxTeamFoulsUD"), MaxTeamFoulsUD);
    number(QStringLiteral("TeamFoulMaxColor"), &TeamFoulMaxColor);
    number(QStringLiteral("TeamFoulColor"), &colours.TeamFoulColor);
    number(QStringLiteral("TeamFoulWarningColor"), &TeamFoulWarningColor);
    checkBox(BeepOnTimeout0CB);
    checkBox(ControlTeamAndPlayerNamesPCOnlyCB);
    checkBox(Basketball2022CB);
    number(QStringLiteral("TimePrecision"), &TimePrecision);
    text(QStringLiteral("PossessionHomeText"), &PossessionHomeText);
    text(QStringLiteral("PossessionGuestText"), &PossessionGuestText);
    // The four texts are keyed TimeoutTexts[0] to TimeoutTexts[3].
    for (int k = 0; k < 4; ++k)
        text(QStringLiteral("TimeoutTexts[%1]").arg(k), &TimeoutTexts[k]);
    text(QStringLiteral("LightsText"), &LightsText);
    truth(QStringLiteral("ShowReactionTimeOnLaneTime"), &ShowReactionTimeOnLaneTime);
    // One stored flag drives the pair: a nonzero value checks the graphic button and zero checks
    // the slideshow button. It is stored back as 1 only when the graphic button is checked.
    bind(QStringLiteral("InsertGraphicRB"),
         {[this](const SettingValue& v) { (intValue(v) != 0 ? InsertGraphicRB : InsertSlideshowRB)->setChecked(true); },
          [this]() -> std::optional<SettingValue> { return flag(InsertGraphicRB->isChecked()); }});
    checkBox(ContinousSlideShowCB);
    bind(QStringLiteral("PathForSlideshowL"),
         {[this](const SettingValue& v) { PathForSlideshowL->setText(stringValue(v)); },
          [this]() -> std::optional<SettingValue> { return PathForSlideshowL->text(); }});
    upDown(QStringLiteral("TimeSlideshowUD"), TimeSlideshowUD);
    text(QStringLiteral("DistanceUnit"), &DistanceUnit);
    text(QStringLiteral("FifthTeamFoulChar"), &FifthTeamFoulChar);
    // As with SendOnlyChangedText, this is applied only to a running sender and is never stored
    // from here.
    bind(QStringLiteral("LocalIP"), {[this](const SettingValue& v) {
                                         if (m_run)
                                             m_run->sender.LocalIP = stringValue(v);
                                     },
                                     {}});
    number(QStringLiteral("TeamFoulBlinkCount"), &TeamFoulBlinkCount);

    // The result delay intervals, as the timers of each kind hold them; the
    // image timers keep theirs (finish time is written from its own timers).
    const std::pair<const char*, TimerKind> delays[] = {
        {"DelayTimeFinishTimeTimers", TimerKind::DelayTimeFinishTime},
        {"DelayTimeTotalTimeTimers", TimerKind::DelayTimeTotalTime},
        {"DelayTimeReactionTimeTimers", TimerKind::DelayTimeReactionTime},
        {"DelayTimeIntermediateTimeTimers", TimerKind::DelayTimeIntermediateTime},
        {"DelayTimeLaneTimeTimers", TimerKind::DelayTimeLaneTime},
    };
    // These rows are only stored. The getter gives no value while no run or no timers exist;
    // otherwise it gives the current interval of the timers of that kind.
    for (const auto& [target, kind] : delays)
        bind(QString::fromLatin1(target), {{}, [this, kind = kind]() -> std::optional<SettingValue> {
                                               if (!m_run || !m_run->timers.exists())
                                                   return std::nullopt;
                                               return m_run->timers.interval(kind);
                                           }});

    // Files.
    dialog(OpenScriptDlg, SaveScriptDlg);
    dialog(InsertFileOpenDialog, nullptr);
    dialog(OpenPrjDlg, SavePrjDlg);
    dialog(SaveDataDlg, nullptr);
    // Slots run from 1 to kSlots, and each edit is keyed by its object name.
    for (int n = 1; n <= kSlots; ++n)
        edit(ProjectFile[n]);

    // Destination, mode and slot.
    bind(QStringLiteral("SendOnlyLocalRB"),
         {{}, [this]() -> std::optional<SettingValue> { return flag(SendOnlyLocalRB->isChecked()); }});
    bind(QStringLiteral("DisplayModeRG"),
         {{}, [this]() -> std::optional<SettingValue> {
              // The first four modes give 0 to 3 in this order; DisplayDLLRB, or no button
              // checked, gives 4. For example, ZRQModeRB checked gives 2.
              const QRadioButton* modes[] = {MBXModeRB, MasterModeRB, ZRQModeRB, BoschRB};
              for (int m = 0; m < 4; ++m)
                  if (modes[m]->isChecked())
                      return m;
              return 4;
          }});
    bind(QStringLiteral("Project"), {{}, [this]() -> std::optional<SettingValue> {
                                         // Slot 0 is taken as no slot checked, and then no value
                                         // is stored for Project.
                                         if (const int slot = checkedSlot())
                                             return slot;
                                         return std::nullopt;
                                     }});
    checkBox(RememberLastProject);

    // Client adjustment.
    checkBox(SendSizeToDisplayCB, [this] { SendSizeToDisplayCBClick(this); });
    upDown(QStringLiteral("ClientWidthUD"), ClientWidthUD);
    upDown(QStringLiteral("ClientHeightUD"), ClientHeightUD);
    upDown(QStringLiteral("ClientTopUD"), ClientTopUD);
    upDown(QStringLiteral("ClientLeftUD"), ClientLeftUD);
    number(QStringLiteral("BrightnessRunning"), &BrightnessRunning);
    number(QStringLiteral("BrightnessNotRunning"), &BrightnessNotRunning);
    checkBox(AutoBrightnessCB);

    // Tennis, zero fouls and the export files.
    for (int k = 0; k < 10; ++k)
        number(QStringLiteral("TennisGames[%1]").arg(k), &TennisGames[k]);
    truth(QStringLiteral("ZeroFoulsAsBlank"), &ZeroFoulsAsBlank);
    for (QCheckBox* box :
         {ExportTimeCB, ExportHomeScoreCB, ExportGuestScoreCB, ExportPeriodCB, ExportFoulPlayerHome1CB,
          ExportFoulTimeHome1CB, ExportFoulPlayerHome2CB, ExportFoulTimeHome2CB, ExportFoulPlayerGuest1CB,
          ExportFoulTimeGuest1CB, ExportFoulPlayerGuest2CB, ExportFoulTimeGuest2CB})
        checkBox(box);
    for (QLineEdit* e : {ExportTimeE, ExportHomeScoreE, ExportGuestScoreE, ExportPeriodE, ExportFoulPlayerHome1E,
                         ExportFoulTimeHome1E, ExportFoulPlayerHome2E, ExportFoulTimeHome2E, ExportFoulPlayerGuest1E,
                         ExportFoulTimeGuest1E, ExportFoulPlayerGuest2E, ExportFoulTimeGuest2E})
        edit(e);

    // The window, as the form's destruction stores it.
    bind(QStringLiteral("Top"), {{}, [this]() -> std::optional<SettingValue> { return geometry().y(); }});
    bind(QStringLiteral("Left"), {{}, [this]() -> std::optional<SettingValue> { return geometry().x(); }});
    bind(QStringLiteral("Width"), {{}, [this]() -> std::optional<SettingValue> { return geometry().width(); }});
    bind(QStringLiteral("Height"), {{}, [this]() -> std::optional<SettingValue> { return geometry().height(); }});
    bind(QStringLiteral("WindowState"), {{}, [this]() -> std::optional<SettingValue> {
                                             // A window state can be minimized and maximized at
                                             // once. Minimized is tested first and wins, so a
                                             // maximized window that is then minimized stores
                                             // WsMinimized.
                                             const Qt::WindowStates s = windowState();
                                             if (s & Qt::WindowMinimized)
                                                 return int(WsMinimized);
                                             if (s & Qt::WindowMaximized)
                                                 return int(WsMaximized);
                                             return int(WsNormal);
                                         }});
}

void TForm1::applySetting(const SettingDef& row, const SettingValue& value) {
    // A target with no binding, or one whose binding has no setter, is skipped without error.
    const auto binding = m_settings.constFind(row.target);
    if (binding != m_settings.constEnd() && binding->set)
        binding->set(value);
}

std::optional<SettingValue> TForm1::settingNow(const SettingDef& row) const {
    // No binding or no getter gives nullopt, as do the getters that have nothing to give.
    const auto binding = m_settings.constFind(row.target);
    if (binding == m_settings.constEnd() || !binding->get)
        return std::nullopt;
    return binding->get();
}

void TForm1::readStartSettings(int step) {
    // The rows of the step that go to a control or member; the others are
    // read by the step itself.
    ReadSettings(
        *RegTools, settingsOf(GroupStart, step),
        [this](const SettingDef& row, const SettingValue& value) { applySetting(row, value); },
        [this](const SettingDef& row) {
            // This is the same test as in applySetting, so only rows that will actually be applied
            // are read here.
            const auto binding = m_settings.constFind(row.target);
            return binding != m_settings.constEnd() && bool(binding->set);
        });
}

SettingValue TForm1::readSetting(const QString& target) {
    // This reads one row by its target and returns the value without applying it. An unknown
    // target or a missing RegTools throws logic_error.
    const SettingDef* row = findSettingByTarget(target);
    if (!row || !RegTools)
        throw std::logic_error("No setting for " + target.toStdString());
    return ReadSetting(*RegTools, *row);
}

void TForm1::setUpDownPosition(TUpDown* upDown, int position) {
    // The up-down shows its position in its edit; a changed text runs the
    // edit's change handler.
    upDown->setPosition(position);
    // The position is read back instead of using the argument, so the edit shows what the up-down
    // holds after setPosition.
    if (QLineEdit* e = upDown->associated())
        e->setText(QString::number(upDown->position()));
}

} // namespace vistrel::console
