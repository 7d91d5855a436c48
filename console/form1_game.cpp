// The multisport console's game packets on the main form: the options and
// export pairs they read from the Settings and Export tabs, the Player tab's
// labels they colour and caption, the horn on the form's SoundTimer and
// PauseTimer, and the parts of the run that the creation builds and the
// closing frees.
#include "common/regtools.h"
#include "common/up_down.h"
#include "console/core/console_run.h"
#include "console/core/settings_table.h"
#include "console/form1_hosts.h"
#include "console/form1_parts.h"
#include "console/form_inputs.h"
#include "platform/application.h"
#include "platform/registry.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vistrel::console {

namespace {

// The horn sounds and their defaults, loaded ahead so a horn starts at once.
constexpr std::array<std::pair<const char*, const char*>, 3> HornSounds = {{
    {"Sound file for Horn 24", "660Hz.wav"},
    {"Sound file for Horn Game", "440Hz.wav"},
    {"Sound file for Horn manual", "horn.wav"},
}};

// With green set, the widget fills its own background in pure green; otherwise autofill is
// switched off and the window colour goes back to the application palette's colour for this
// widget.
void setBackground(QWidget* widget, bool green) {
    widget->setAutoFillBackground(green);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window,
                     green ? QColor(0, 255, 0) : QApplication::palette(widget).color(QPalette::Window));
    widget->setPalette(palette);
}

} // namespace

// Refills the one m_options member from the form on every call and returns a reference to it, so a
// reference a caller keeps takes on new values at the next call. The fouls limits come from the
// up-down positions, and the colours and texts are the form's fields as they stand.
const GameOptions& TForm1::Parts::gameOptions() const {
    const TForm1& f = m_form;
    GameOptions& o = m_options;
    o.AutoBrightness = f.AutoBrightnessCB->isChecked();
    o.PersonalFoulsPC = f.PersonalFoulsPCCB->isChecked();
    o.DeleteFoulOnGoal = f.DeleteFoulOnGoal->isChecked();
    o.DeleteFoulAutomatic = f.DeleteFoulAutomatic->isChecked();
    o.Delete4minFoulAutomatic = f.Delete4minFoulAutomatic->isChecked();
    o.BeepOnTimeout0 = f.BeepOnTimeout0CB->isChecked();
    o.TimeoutInPlayTime = f.TimeoutInPlayTimeCB->isChecked();
    o.TimeoutWaterpolo = f.TimeoutWaterpoloCB->isChecked();
    o.Basketball2022 = f.Basketball2022CB->isChecked();
    o.ClearTeamFoulsOnPeriodeChange = f.ClearTeamFoulsOnPeriodeChangeCB->isChecked();
    o.DisplayLeadingMinutes = f.DisplayLeadingMinutes;
    o.MaxTeamFouls = f.MaxTeamFoulsUD->position();
    o.MaxPersonalFouls = f.MaxPersonalFoulsUD->position();
    o.TeamFoulMaxColor = f.TeamFoulMaxColor;
    o.TeamFoulColor = f.colours.TeamFoulColor;
    o.TeamFoulWarningColor = f.TeamFoulWarningColor;
    o.PersonalFoulMaxColor = f.PersonalFoulMaxColor;
    o.PersonalFoulColor = f.colours.PersonalFoulColor;
    o.PersonalFoulWarningColor = f.PersonalFoulWarningColor;
    o.PossessionHomeText = f.PossessionHomeText;
    o.PossessionGuestText = f.PossessionGuestText;
    o.TimeoutTexts = f.TimeoutTexts;
    o.FifthTeamFoulChar = f.FifthTeamFoulChar;
    return o;
}

// The array is indexed by the item's enum value, so its order must follow ExportItem: value 0
// reads the time pair, value 3 the period pair.
ExportTarget TForm1::Parts::exportTarget(ExportItem item) const {
    const TForm1& f = m_form;
    const std::array<std::pair<QCheckBox*, QLineEdit*>, ExportItemCount> pairs = {{
        {f.ExportTimeCB, f.ExportTimeE},
        {f.ExportHomeScoreCB, f.ExportHomeScoreE},
        {f.ExportGuestScoreCB, f.ExportGuestScoreE},
        {f.ExportPeriodCB, f.ExportPeriodE},
        {f.ExportFoulPlayerHome1CB, f.ExportFoulPlayerHome1E},
        {f.ExportFoulTimeHome1CB, f.ExportFoulTimeHome1E},
        {f.ExportFoulPlayerHome2CB, f.ExportFoulPlayerHome2E},
        {f.ExportFoulTimeHome2CB, f.ExportFoulTimeHome2E},
        {f.ExportFoulPlayerGuest1CB, f.ExportFoulPlayerGuest1E},
        {f.ExportFoulTimeGuest1CB, f.ExportFoulTimeGuest1E},
        {f.ExportFoulPlayerGuest2CB, f.ExportFoulPlayerGuest2E},
        {f.ExportFoulTimeGuest2CB, f.ExportFoulTimeGuest2E},
    }};
    const auto i = static_cast<size_t>(item);
    // An item beyond the table yields a default-constructed target instead of reading past the
    // array.
    if (i >= pairs.size())
        return {};
    return {pairs[i].first->isChecked(), pairs[i].second->text()};
}

// Home picks HomeGB and every other side GuestGB; setTeamNameColour below splits the sides the
// same way.
void TForm1::Parts::setPossessionColour(Side side, bool green) {
    setBackground(side == Side::Home ? m_form.HomeGB : m_form.GuestGB, green);
}

void TForm1::Parts::setTeamNameColour(Side side, bool green) {
    setBackground(side == Side::Home ? m_form.NameTeamHomeL : m_form.NameTeamGuestL, green);
}

void TForm1::Parts::setTeamFoulCaption(Side side, const QString& text) {
    (side == Side::Home ? m_form.TeamFoulsHomeL : m_form.TeamFoulsGuestL)->setText(text);
}

// A value outside the listed cases leaves the switch and gets nullptr, which penaltyCaption turns
// into an empty string and setPenaltyCaption into no change.
QLabel* TForm1::Parts::penaltyLabel(PenaltyLabel label) const {
    const TForm1& f = m_form;
    switch (label) {
    case PenaltyLabel::FoulsHomeTime1:
        return f.FoulsHomeTime1;
    case PenaltyLabel::FoulsHomeNr1:
        return f.FoulsHomeNr1;
    case PenaltyLabel::FoulsHomeTime2:
        return f.FoulsHomeTime2;
    case PenaltyLabel::FoulsHomeNr2:
        return f.FoulsHomeNr2;
    case PenaltyLabel::FoulsGuestTime1:
        return f.FoulsGuestTime1;
    case PenaltyLabel::FoulsGuestNr1:
        return f.FoulsGuestNr1;
    case PenaltyLabel::FoulsGuestTime2:
        return f.FoulsGuestTime2;
    case PenaltyLabel::FoulsGuestNr2:
        return f.FoulsGuestNr2;
    }
    return nullptr;
}

QString TForm1::Parts::penaltyCaption(PenaltyLabel label) const {
    const QLabel* l = penaltyLabel(label);
    return l ? l->text() : QString();
}

void TForm1::Parts::setPenaltyCaption(PenaltyLabel label, const QString& text) {
    if (QLabel* l = penaltyLabel(label))
        l->setText(text);
}

// Reads through the form's RegTools when the form has one, and falls back to the GameHost base
// reader otherwise.
QString TForm1::Parts::readString(const QString& key, const QString& name, const QString& def) {
    if (m_form.RegTools)
        return m_form.RegTools->ReadString(key, name, def);
    return GameHost::readString(key, name, def);
}

void TForm1::Parts::activateDesign(int index) {
    m_form.ActivateDesign(index);
}

// --- The run's parts -------------------------------------------------------------

MbxGame* TForm1::game() const {
    // Null both when the parts are not there and between stopRunParts and the next startRunParts,
    // because the game pointer is then empty.
    return m_parts ? m_parts->game.get() : nullptr;
}

const SoundEffectOutput* TForm1::sounds() const {
    return m_parts ? &m_parts->sound : nullptr;
}

// Needs m_parts and m_run, which are dereferenced without a check. The order matters: the horn
// takes the sound output and both timers, and the game is built last because it takes references
// to the hosts, the parts and the horn.
void TForm1::startRunParts() {
    Parts& p = *m_parts;
    p.insert = std::make_unique<console::InsertPicture>(p, *Slideshowtimer);
    // The form's handler keeps InsertShown with the slideshow's end.
    Slideshowtimer->onTimer = [this](platform::Timer* t) { platform::guarded([&] { SlideshowtimerTimer(t); }); };
    p.insert->WorkDir = WorkDir;

    p.horn = std::make_unique<HornPulsePlayer>(*SoundTimer, *PauseTimer, p.sound);
    // The horn sounds load ahead (the current folder is the work directory
    // now); their values are not written before a horn first sounds.
    for (const auto& [name, def] : HornSounds) {
        // Stays empty when the registry read throws, so the default file is used.
        std::optional<QString> stored;
        try {
            stored = platform::Registry::readString(platform::RegistryRoot::CurrentUser,
                                                    settingsKeyPath(SettingsKey::Files), QString::fromLatin1(name));
        } catch (const platform::RegistryError&) {
            // A value of another type counts as none, as every setting does.
        }
        // An empty or absent stored value falls back to the default, e.g. "440Hz.wav" for Horn
        // Game, a relative name resolved in the current folder.
        const QString file = stored && !stored->isEmpty() ? *stored : QString::fromLatin1(def);
        // A file that does not exist is skipped without a message.
        if (QFileInfo::exists(file))
            p.sound.preload(file);
    }

    ConsoleRun& run = *m_run;
    p.game = std::make_unique<MbxGame>(m_inputs->mbx,
                                       MbxGameParts{*m_hosts, p, gameFoulModel(), *p.horn, Brightness, run.project});
    // The lambda captures the run by reference, so SendOnlyChangedText is read at each send rather
    // than once. The run must therefore outlive the game.
    p.game->sentValues.cache = &run.cache;
    p.game->sentValues.dropsUnchanged = [&run] { return run.sender.SendOnlyChangedText; };
}

// The game goes first because it holds a reference to the horn. The timer callbacks are cleared
// once their owners are gone, and the slideshow's only after the insert picture.
void TForm1::stopRunParts() {
    Parts& p = *m_parts;
    p.game.reset();
    p.horn.reset();
    SoundTimer->onTimer = nullptr;
    PauseTimer->onTimer = nullptr;
    p.sound.stop();
    p.insert.reset();
    Slideshowtimer->onTimer = nullptr;
}

// The horn is reset even when no game exists. The game's last-sent memories get fixed starting
// values and possession goes back to home.
void TForm1::resetGamePackets() {
    Parts& p = *m_parts;
    if (p.horn) {
        p.horn->HornSoundFile.clear();
        p.horn->HornPulseCount = 0;
    }
    if (!p.game)
        return;
    MainGamePacket& main = p.game->mainPacket();
    main.LastHomeScore = 255;
    main.LastGuestScore = 255;
    main.LastTimeSeconds = 255;
    main.LastTimeColon = 0;
    main.LastTimeKey = 0;
    main.PossessionHome = true;
    main.LastPossessionHome = true;
    main.TimeoutBeepArmed = false;
    main.resetPeriod();
    // The tennis set and games come from the form's fields, so a reset restores the values the
    // creation read.
    main.TennisSet = TennisSet;
    // The set scores as the creation read them.
    p.game->TennisGames = TennisGames;
}

// Does nothing while no game exists.
void TForm1::resetGamePeriods() {
    if (MbxGame* g = game())
        g->mainPacket().resetPeriod();
}

} // namespace vistrel::console
