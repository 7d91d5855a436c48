/*
 * Builds a complete game rig without a window. GameRig loads a design of Settings, FontColor and
 * Text lines into the bindings and the sender's cache, opens the real DisplayCommandSender towards
 * a DatagramRecorder's port, and constructs MbxGame over recording fakes for the game host, the
 * foul model, the sound and the horn timers. A payload handed to GameRig::packet is framed and
 * passed to MbxInput, so every command the game emits reaches GameInputHost, which records it and
 * forwards it to the sender; datagrams() then reads what went out. The brightness track bar calls
 * back into ClientAdjustment, whose host sends through the same input host again.
 */
#pragma once
// A multisport game input without a window: the packets' code on a design
// given as "Settings" lines, sending through the real sender to a socket on
// 127.0.0.1, with recording stand-ins for the form's controls, the Player
// tab's foul model and the sound.

#include "console/core/client_adjustment.h"
#include "console/core/design_bindings.h"
#include "console/core/display_command_sender.h"
#include "console/core/label_value_cache.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/mbx_game.h"
#include "input_fakes.h"
#include "platform/timer.h"
#include "tests/console/core/datagram_recorder.h"

#include <QElapsedTimer>
#include <array>
#include <map>
#include <memory>

namespace vistrel::test {

// Holds the form's game options, export targets and string settings as public fields that tests
// set before a packet, and records the colour changes, captions and design activations that the
// game reports back.
class FakeGameHost : public console::GameHost {
public:
    console::GameOptions options;
    // Items without an entry yield a default-constructed ExportTarget.
    std::map<console::ExportItem, console::ExportTarget> exports;
    std::map<QString, QString> strings; // "name" -> value; absent: default (then stored)
    std::array<QString, console::PenaltyLabelCount> penalty;
    std::array<QString, 2> teamFoulCaption;
    // Possession and team name colour changes in call order, such as "possession home 1"; the bool
    // goes through arg as 1 or 0.
    QStringList events;
    // One entry per activateDesign call, so a repeated activation would show up twice.
    std::vector<int> activated;

    const console::GameOptions& gameOptions() const override { return options; }
    console::ExportTarget exportTarget(console::ExportItem item) const override {
        const auto it = exports.find(item);
        return it == exports.end() ? console::ExportTarget{} : it->second;
    }
    void setPossessionColour(console::Side side, bool green) override {
        events << QStringLiteral("possession %1 %2").arg(side == console::Side::Home ? "home" : "guest").arg(green);
    }
    void setTeamNameColour(console::Side side, bool green) override {
        events << QStringLiteral("team name %1 %2").arg(side == console::Side::Home ? "home" : "guest").arg(green);
    }
    void setTeamFoulCaption(console::Side side, const QString& text) override {
        teamFoulCaption[side == console::Side::Home ? 0 : 1] = text;
    }
    QString penaltyCaption(console::PenaltyLabel label) const override { return penalty[size_t(label)]; }
    void setPenaltyCaption(console::PenaltyLabel label, const QString& text) override { penalty[size_t(label)] = text; }
    // Ignores the section key and looks up only the name. On a miss it stores the default, so
    // tests can later see which settings the game asked for and with what default, as the horn
    // test does with "Sound file for Horn 24".
    QString readString(const QString&, const QString& name, const QString& def) override {
        const auto it = strings.find(name);
        if (it != strings.end())
            return it->second;
        strings[name] = def;
        return def;
    }
    void activateDesign(int index) override { activated.push_back(index); }
};

// Stands in for the Player tab's foul model: personal fouls per side and row, a blink count per
// label and the foul timer flag, with every side effect logged to events in call order.
class FakeFouls : public console::GameFoulModel {
public:
    // Index 0 is home and 1 is guest; rows run from 1 to 18, so index 0 of each side is never
    // used.
    std::array<std::array<int, 19>, 2> fouls{};
    std::array<int, console::LabelCount> blink{};
    bool timer = false;
    QStringList events;

    static const char* name(console::Side side) { return side == console::Side::Home ? "home" : "guest"; }
    // Rows outside 1..18 read as 0 and are ignored on write, so the game may ask for any row
    // without indexing out of the array.
    int personalFouls(console::Side side, int row) const override {
        return row >= 1 && row <= 18 ? fouls[side == console::Side::Home ? 0 : 1][size_t(row)] : 0;
    }
    void setPersonalFouls(console::Side side, int row, int count) override {
        if (row >= 1 && row <= 18)
            fouls[side == console::Side::Home ? 0 : 1][size_t(row)] = count;
    }
    void clearExclusions(console::Side side) override { events << QStringLiteral("clear ") + name(side); }
    void dropExclusions(console::Side side) override { events << QStringLiteral("drop ") + name(side); }
    void showExclusions(console::Side side) override { events << QStringLiteral("show ") + name(side); }
    void sendFoulLabels() override { events << QStringLiteral("foul labels"); }
    bool foulTimerEnabled() const override { return timer; }
    // Only a real change of state is logged, so a packet that keeps the timer running adds no
    // second "foul timer 1"; the flag is assigned either way.
    void setFoulTimerEnabled(bool enabled) override {
        if (enabled != timer)
            events << QStringLiteral("foul timer %1").arg(enabled);
        timer = enabled;
    }
    void foulTimerTick() override { events << QStringLiteral("tick"); }
    // Expects a label below LabelCount, as startBlink does.
    int blinkCount(int label) const override { return blink[size_t(label)]; }
    void startBlink(int label) override {
        blink[size_t(label)] = 1;
        events << QStringLiteral("blink %1").arg(label);
    }
    void stopBlinks() override {
        blink.fill(0);
        events << QStringLiteral("stop blinks");
    }
};

// "play <file> <ms>" and "stop <ms>", the time from the output's creation.
class FakeSound : public console::SoundOutput {
public:
    FakeSound() { clock.start(); }
    struct Event {
        QString what;
        qint64 ms;
    };
    std::vector<Event> events;
    QElapsedTimer clock;

    void playLooped(const QString& file) override { events.push_back({QStringLiteral("play ") + file, clock.elapsed()}); }
    void stop() override { events.push_back({QStringLiteral("stop"), clock.elapsed()}); }
    // Drops the times, for tests that check only the order of plays and stops.
    QStringList names() const {
        QStringList out;
        for (const Event& e : events)
            out << e.what;
        return out;
    }
};

// The input host: commands go through the sender; the brightness track bar
// runs its change handler when its position changes.
class GameInputHost : public RecordingHost {
public:
    // Null leaves commands only recorded; GameRig points it at its real sender.
    console::DisplayCommandSender* sender = nullptr;
    console::ClientAdjustment* adjustment = nullptr;
    // Mirrors the form's track bar, starting at 255, so a request for the position it already has
    // does not fire the change handler.
    int trackBar = 255;

    void send(const QString& command) override {
        RecordingHost::send(command);
        if (sender)
            sender->SendDisplayCommand(command);
    }
    // Records every request first, even a repeated or out-of-range one, then clamps to 0..255 and
    // calls BrightnessTBChange only when the clamped value differs. For example, a request for 300
    // is recorded as 300 but clamps to 255, and from the start position 255 that fires nothing.
    void setBrightnessPosition(int position) override {
        RecordingHost::setBrightnessPosition(position);
        position = std::clamp(position, 0, 255);
        if (position == trackBar)
            return;
        trackBar = position;
        if (adjustment)
            adjustment->BrightnessTBChange(position);
    }
};

// Gives ClientAdjustment its way out: commands go through the input host and so into the sender,
// and every stored brightness is kept for checks.
class AdjustmentHost : public console::ClientAdjustmentHost {
public:
    GameInputHost* input = nullptr;
    std::vector<int> stored;
    // input must be set before the first send; GameRig sets it in its constructor.
    void send(const QString& command) override { input->send(command); }
    void storeBrightness(int value) override { stored.push_back(value); }
};

// The design: "Label n Settings c e p num" lines bind, "Label n FontColor
// v" and "Label n Text v" lines prime the sender's cache.
inline void loadDesign(console::DesignBindings& b, console::LabelValueCache& cache, const QStringList& lines) {
    for (const QString& line : lines) {
        // The label number is the second word; a line too short gives an empty word and toInt
        // yields 0.
        const QStringList w = line.split(u' ');
        const int n = w.value(1).toInt();
        // Settings lines are parsed whole by settingsFromLine, and MaxLabelIndex rises to the
        // highest label bound, so lines for labels 3 and 7 leave it at least 7.
        if (w.value(2) == u"Settings") {
            b.DesignLabelTable[size_t(n)] = console::settingsFromLine(line);
            b.MaxLabelIndex = std::max(b.MaxLabelIndex, n);
        } else if (w.value(2) == u"FontColor") {
            cache.FontColorCache[size_t(n)] = w.value(3);
        } else if (w.value(2) == u"Text") {
            // Taking the section from word 3 keeps everything after "Text", spaces included, so
            // "Label 7 Text a b" primes "a b".
            cache.TextCache[size_t(n)] = line.section(u' ', 3);
        }
    }
}

// A timer as the form creates SoundTimer and PauseTimer: 100 ms, stopped.
struct FormTimer : platform::Timer {
    // Matches the form's initial state, so HornPulsePlayer starts from stopped timers with a 100
    // ms interval.
    FormTimer() {
        setEnabled(false);
        setInterval(100);
    }
};

// Members are declared so that each is built after what it refers to: the sender after the cache,
// the horn after its timers and sound, the adjustment after its host and brightness state, and the
// input after host and bindings. The game is created last, in the constructor.
struct GameRig {
    explicit GameRig(const QStringList& design = {}, const QLocale& locale = QLocale::c()) {
        loadDesign(bindings, cache, design);
        sender.destination = [] { return console::SendDestination{true, QString()}; };
        // Opening on the recorder's port makes every sent command arrive as a datagram that
        // datagrams() can read; a failure is reported, but construction goes on.
        EXPECT_TRUE(sender.open(recorder.port()));
        host.sender = &sender;
        host.adjustment = &adjustment;
        adjustmentHost.input = &host;
        game = std::make_unique<console::MbxGame>(
            input, console::MbxGameParts{host, gameHost, fouls, horn, brightness, project}, locale);
        // Fixes the clock at 09:05:07, so time-of-day labels read "09:05" in the tests.
        game->timeOfDay.now = [] { return QTime(9, 5, 7); };
        // As the form sets it: values the sender would drop are not built.
        game->sentValues.cache = &cache;
        // The lambda reads SendOnlyChangedText at each call, so a test that clears the flag later
        // makes the game build every value again.
        game->sentValues.dropsUnchanged = [this] { return sender.SendOnlyChangedText; };
    }

    // One packet of a type with its payload, as the framer hands it.
    void packet(unsigned char type, const QByteArray& payload) {
        // Frames the payload as D1, length, type; the length byte counts the payload plus 2, so a
        // 3-byte payload gives 5.
        QByteArray p;
        p.append('\xD1');
        p.append(static_cast<char>(payload.size() + 2));
        p.append(static_cast<char>(type));
        p += payload;
        input.EvaluateConsolePacket(reinterpret_cast<const unsigned char*>(p.constData()), int(p.size()));
    }
    void packet(unsigned char type, const char* payloadHex) {
        // Spaces are removed first, so payloads can be written in readable groups.
        packet(type, QByteArray::fromHex(QByteArray(payloadHex).replace(' ', "")));
    }
    // The datagrams since the last call.
    QStringList datagrams() {
        // Reading clears the recorder, so each call returns only what was sent since the previous
        // one.
        QStringList out = recorder.texts();
        recorder.clear();
        return out;
    }

    console::DesignBindings bindings;
    console::LabelValueCache cache;
    DatagramRecorder recorder;
    console::DisplayCommandSender sender{cache};
    GameInputHost host;
    FakeGameHost gameHost;
    FakeFouls fouls;
    FakeSound sound;
    FormTimer soundTimer;
    FormTimer pauseTimer;
    console::HornPulsePlayer horn{soundTimer, pauseTimer, sound};
    console::BrightnessState brightness;
    AdjustmentHost adjustmentHost;
    console::ClientAdjustment adjustment{adjustmentHost, brightness};
    console::ProjectState project;
    console::MbxInput input{host, bindings};
    std::unique_ptr<console::MbxGame> game;
};

} // namespace vistrel::test
