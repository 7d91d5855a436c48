/*
 * SoundEffectOutput keeps one looping effect per absolute path, up to 16, and plays at most one at
 * a time. HornPulsePlayer alternates its two timers. PauseTimerTimer starts the looped sound and
 * the sound timer. SoundTimerTimer stops the sound and counts a pulse, then enables the pause
 * timer while pulses remain.
 */
#include "console/inputs/horn_player.h"

#include "platform/timer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>

namespace vistrel::console {

namespace {

// Files of horns that are no longer configured give way beyond this.
constexpr size_t MaximumEffects = 16;

} // namespace

struct SoundEffectOutput::Entry {
    QString path;
    std::unique_ptr<QSoundEffect> effect;
};

SoundEffectOutput::SoundEffectOutput() = default;

// The playing effect is stopped before the members that own it are destroyed.
SoundEffectOutput::~SoundEffectOutput() {
    stop();
}

QSoundEffect* SoundEffectOutput::effectOf(const QString& file) const {
    if (file.isEmpty())
        return nullptr;
    // Effects are matched by absolute path, so a relative name is resolved against the folder
    // current at that call.
    const QString path = QFileInfo(file).absoluteFilePath();
    for (const auto& e : m_effects)
        if (e->path == path)
            return e->effect.get();
    return nullptr;
}

bool SoundEffectOutput::loading() const {
    return std::any_of(m_effects.begin(), m_effects.end(),
                       [](const auto& e) { return e->effect->status() == QSoundEffect::Loading; });
}

QSoundEffect* SoundEffectOutput::effect(const QString& file) {
    if (file.isEmpty())
        return nullptr;
    if (QSoundEffect* known = effectOf(file))
        return known;
    // At the limit, the earliest-added effect that is not playing is dropped. Only one effect can
    // be playing, so one is always found.
    if (m_effects.size() >= MaximumEffects) {
        const auto idle = std::find_if(m_effects.begin(), m_effects.end(),
                                       [this](const auto& e) { return e->effect.get() != m_playing; });
        if (idle != m_effects.end())
            m_effects.erase(idle);
    }
    auto entry = std::make_unique<Entry>();
    entry->path = QFileInfo(file).absoluteFilePath();
    entry->effect = std::make_unique<QSoundEffect>();
    // The effect loops without end; the pulse's length comes from SoundTimer, not from the file.
    entry->effect->setLoopCount(QSoundEffect::Infinite);
    entry->effect->setSource(QUrl::fromLocalFile(entry->path));
    QSoundEffect* e = entry->effect.get();
    m_effects.push_back(std::move(entry));
    return e;
}

void SoundEffectOutput::preload(const QString& file) {
    effect(file);
}

void SoundEffectOutput::playLooped(const QString& file) {
    // Stopping first keeps one effect playing; an empty file name leaves silence, while the timers
    // still run.
    stop();
    QSoundEffect* e = effect(file);
    if (!e)
        return;
    e->play();
    m_playing = e;
}

void SoundEffectOutput::stop() {
    if (m_playing)
        m_playing->stop();
    m_playing = nullptr;
}

HornPulsePlayer::HornPulsePlayer(platform::Timer& soundTimer, platform::Timer& pauseTimer, SoundOutput& output)
    : m_sound(soundTimer), m_pause(pauseTimer), m_output(output) {
    // Both timers start disabled, with intervals raised to MinimumInterval.
    m_sound.setEnabled(false);
    m_pause.setEnabled(false);
    m_sound.setInterval(std::max(m_sound.interval(), MinimumInterval));
    m_pause.setInterval(std::max(m_pause.interval(), MinimumInterval));
    m_sound.onTimer = [this](platform::Timer*) { SoundTimerTimer(); };
    m_pause.onTimer = [this](platform::Timer*) { PauseTimerTimer(); };
}

bool HornPulsePlayer::sounding() const {
    return m_sound.enabled() || m_pause.enabled();
}

void HornPulsePlayer::setPulseInterval(int ms) {
    m_sound.setInterval(std::max(ms, MinimumInterval));
}

void HornPulsePlayer::setPauseInterval(int ms) {
    m_pause.setInterval(std::max(ms, MinimumInterval));
}

int HornPulsePlayer::pulseInterval() const {
    return m_sound.interval();
}

int HornPulsePlayer::pauseInterval() const {
    return m_pause.interval();
}

void HornPulsePlayer::start(const QString& file, int count, int pulseMs, int pauseMs) {
    HornSoundFile = file;
    HornPulseCount = count;
    setPulseInterval(pulseMs);
    setPauseInterval(pauseMs);
    // The first pulse starts at once without the pause. A count of 3 gives pulse, pause, pulse,
    // pause, pulse; counts 0 and 1 reach zero after one pulse.
    PauseTimerTimer();
}

void HornPulsePlayer::PauseTimerTimer() {
    // The pause timer is disabled before the sound starts so it fires once per pause.
    m_pause.setEnabled(false);
    m_output.playLooped(HornSoundFile);
    m_sound.setEnabled(true);
}

void HornPulsePlayer::SoundTimerTimer() {
    --HornPulseCount;
    m_output.stop();
    m_sound.setEnabled(false);
    if (HornPulseCount > 0)
        m_pause.setEnabled(true);
}

} // namespace vistrel::console
