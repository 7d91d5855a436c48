#pragma once
// The horn pulse player: a wave file played in a loop for the length of a
// pulse, then silence for the length of a pause, as many times as the horn
// asks for. Two timers of the form drive it: SoundTimer ends a pulse,
// PauseTimer starts the next. The sound itself is never waited for.

#include <QString>
#include <memory>
#include <vector>

class QSoundEffect;

namespace vistrel::platform {
class Timer;
}

namespace vistrel::console {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Loads a file ahead, so its first pulse starts at once.
    virtual void preload(const QString& file) { (void)file; }
    // Plays the file in a loop until stop(); a file that cannot be played
    // gives no sound, and the pulses run all the same.
    virtual void playLooped(const QString& file) = 0;
    virtual void stop() = 0;
};

// SoundOutput on QSoundEffect (WAV files): one effect per file, loaded at
// its first use or preload and kept (relative names count from the current
// folder when the file is first used).
class SoundEffectOutput : public SoundOutput {
public:
    SoundEffectOutput();
    ~SoundEffectOutput() override;

    void preload(const QString& file) override;
    void playLooped(const QString& file) override;
    void stop() override;

    // The effects loaded so far.
    int effectCount() const { return static_cast<int>(m_effects.size()); }
    // The effect of a file (nullptr when none is loaded).
    QSoundEffect* effectOf(const QString& file) const;
    // Whether the sound library's own thread still loads one of the files.
    bool loading() const;

private:
    QSoundEffect* effect(const QString& file);

    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_effects;
    QSoundEffect* m_playing = nullptr;
};

class HornPulsePlayer {
public:
    // Neither a pulse nor a pause is shorter: every pulse ends, every
    // pause runs out.
    static constexpr int MinimumInterval = 10;

    // The timers are the form's SoundTimer and PauseTimer; their OnTimer
    // become the player's.
    HornPulsePlayer(platform::Timer& soundTimer, platform::Timer& pauseTimer, SoundOutput& output);

    // The wave file of the horn being played and the pulses still to play.
    QString HornSoundFile;
    int HornPulseCount = 0;

    // A pulse or a pause runs.
    bool sounding() const;
    // Pulse and pause lengths (held to at least MinimumInterval).
    void setPulseInterval(int ms);
    void setPauseInterval(int ms);
    int pulseInterval() const;
    int pauseInterval() const;

    // A horn: count pulses (0 or 1 give one) of the pulse length with the
    // pause between them, starting now.
    void start(const QString& file, int count, int pulseMs, int pauseMs);

    // PauseTimer's OnTimer (also the start of a horn): a pulse starts.
    void PauseTimerTimer();
    // SoundTimer's OnTimer: the pulse ends; a pause follows while pulses
    // are left.
    void SoundTimerTimer();

private:
    platform::Timer& m_sound;
    platform::Timer& m_pause;
    SoundOutput& m_output;
};

} // namespace vistrel::console
