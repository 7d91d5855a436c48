// Arbitrary bytes on the multisport console's serial line: the serial
// port's read pipeline (packets, the three line decoders), the framers, the
// dispatch, the game packets' own code (main game packet, fouls and
// penalties, horns, time of day and tennis, characters, events) and, for
// the other types, code that reads bytes by the design's label numbers.
// The team and player packets and the secondary packets run with the roster
// behind them. Nothing may crash or read outside the packet, and no command
// may carry a control character (a name must never start a second command).
//
// Input: byte 0 chooses the Debug tab (bit 0), whether the other types'
// code raises on a payload byte 0xEE (bit 1), the packet size (bits 2-3),
// whether the export files are written (bit 4) and "Control team and player
// names by PC only" (bit 5); bytes 1..16 the label
// bindings, bytes 2 and 3 also the game options; the rest is the line,
// with a tick of KWTRecTimer and of the horn's timers after every byte
// 0xFE that follows 0xFE. The same line then goes through the ZRQ input
// and the Master swimming input.
#include "console/core/roster.h"
#include "console/inputs/master_input.h"
#include "console/inputs/mbx_game.h"
#include "console/inputs/mbx_input.h"
#include "console/inputs/name_text.h"
#include "console/inputs/player_packets.h"
#include "console/inputs/receive_pipeline.h"
#include "console/inputs/secondary_packets.h"
#include "fuzz_zrq_lines.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

using namespace vistrel::console;

namespace {

class QuietHost : public InputHost {
public:
    bool debug = false;
    std::size_t written = 0;
    bool debugShown() const override { return debug; }
    void addSerialEventLine(const QString& line) override { written += static_cast<std::size_t>(line.size()); }
    void setDebugLabelText(DebugLabel, const QString& text) override { written += static_cast<std::size_t>(text.size()); }
    void send(const QString& command) override {
        for (const QChar c : command)
            if (isControlCharacter(c.unicode()))
                __builtin_trap();
        written += static_cast<std::size_t>(command.size());
    }
    void setBrightnessPosition(int position) override {
        if (position < 0 || position > 255)
            __builtin_trap();
    }
    int showMessageBox(const QString&, const QString&, unsigned) override { return 1; }
    // The settings store is left alone.
    int readInteger(const QString&, const QString&, int def) override { return def; }
    void writeInteger(const QString&, const QString&, int value) override { written += static_cast<std::size_t>(value & 1); }
};

// The Player tab's foul model: rows and labels must stay in their ranges.
class CheckingFouls : public GameFoulModel {
public:
    int fouls[2][19] = {};
    int blink[LabelCount] = {};
    bool timer = false;
    static int side(Side s) { return s == Side::Home ? 0 : 1; }
    int personalFouls(Side s, int row) const override {
        if (row < 1 || row > 18)
            __builtin_trap();
        return fouls[side(s)][row];
    }
    void setPersonalFouls(Side s, int row, int count) override {
        if (row < 1 || row > 16 || count < 0 || count > 15)
            __builtin_trap();
        fouls[side(s)][row] = count;
    }
    bool foulTimerEnabled() const override { return timer; }
    void setFoulTimerEnabled(bool enabled) override { timer = enabled; }
    int blinkCount(int label) const override {
        if (label < 0 || label >= LabelCount)
            __builtin_trap();
        return blink[label];
    }
    void startBlink(int label) override {
        if (label < 0 || label >= LabelCount)
            __builtin_trap();
        blink[label] = 1;
    }
    void stopBlinks() override {
        for (int& b : blink)
            b = 0;
    }
};

class QuietGame : public GameHost {
public:
    GameOptions options;
    QString exportFolder;
    const GameOptions& gameOptions() const override { return options; }
    ExportTarget exportTarget(ExportItem item) const override {
        if (exportFolder.isEmpty())
            return {};
        return {true, exportFolder + QStringLiteral("/%1.txt").arg(static_cast<int>(item))};
    }
    QString readString(const QString&, const QString&, const QString& def) override { return def; }
};

class SilentSound : public SoundOutput {
public:
    void playLooped(const QString&) override {}
    void stop() override {}
};

QString exportFolder() {
    static const QString folder = [] {
        const QString f = QDir::tempPath() + QStringLiteral("/fuzz_mbx_input_exports");
        QDir().mkpath(f);
        return f;
    }();
    return folder;
}

// The Serial tab for the Master swimming input, whose lane names hold line
// ends: no command may carry a control character, no grid row lies outside
// the lanes 1 to 8.
class MasterTab : public SerialTabView {
public:
    std::size_t written = 0;
    void send(const QString& command) override {
        for (const QChar c : command)
            if (isControlCharacter(c.unicode()))
                __builtin_trap();
        written += static_cast<std::size_t>(command.size());
    }
    void setGridText(GridColumn, int lane, const QString& text) override {
        if (lane < 1 || lane > 8)
            __builtin_trap();
        written += static_cast<std::size_t>(text.size());
    }
    void setCurrentTime(const QString& text) override { written += static_cast<std::size_t>(text.size()); }
    QString laneName(int lane) const override {
        if (lane < 1 || lane > 10)
            __builtin_trap();
        return QStringLiteral("Lane\r\nApplication Exit");
    }
    bool rankOriented() const override { return written & 1; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The horn's timers need an application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17)
        return 0;
    QuietHost host;
    host.debug = data[0] & 1;
    const bool raise = data[0] & 2;
    const int packetSize = (data[0] >> 2) & 3;

    DesignBindings bindings;
    for (int j = 0; j < LabelCount; ++j) {
        const std::uint8_t b = data[1 + j % 16];
        const int number = (b * (j + 1)) % 7 == 0 ? -1 : (b * (j + 1)) % 1000;
        const int content = b % 7 == 0 ? 4 + b % 4 : 55 + b % 83; // player names too
        bindings.DesignLabelTable[static_cast<std::size_t>(j)] = {0, content, b % 9, number};
    }
    bindings.MaxLabelIndex = data[1] % LabelCount;

    MbxInput input(host, bindings);
    for (int type = 0; type < 256; ++type) {
        if (type == 0x22)
            continue;
        input.dispatcher().setHandler(static_cast<unsigned char>(type), [&, type](const MbxPacket& p) {
            input.labels().forEach({55 + type % 83}, [&](int j, const LabelSettings& s) {
                const long long index = static_cast<long long>(s.Number) + 3;
                if (index < 0 || index >= p.length())
                    return;
                const unsigned char byte = p[static_cast<int>(index)];
                if (raise && byte == 0xEE)
                    throw std::runtime_error("code");
                input.labels().text(j, QString::number(byte));
            });
            for (int i = 0; i < 64; ++i)
                host.written += p[i];
        });
    }

    // The game packets' own code over the types it takes.
    QuietGame game;
    const std::uint8_t o = data[2];
    const std::uint8_t o2 = data[3];
    game.options.AutoBrightness = o & 1;
    game.options.PersonalFoulsPC = o & 2;
    game.options.DeleteFoulOnGoal = o & 4;
    game.options.DeleteFoulAutomatic = o & 8;
    game.options.Delete4minFoulAutomatic = o & 16;
    game.options.TimeoutInPlayTime = o & 32;
    game.options.TimeoutWaterpolo = o & 64;
    game.options.Basketball2022 = o & 128;
    game.options.ClearTeamFoulsOnPeriodeChange = o2 & 1;
    game.options.DisplayLeadingMinutes = o2 & 2;
    game.options.MaxTeamFouls = o2 >> 2;
    game.options.MaxPersonalFouls = (o2 >> 4) + 1;
    if (data[0] & 16)
        game.exportFolder = exportFolder();
    CheckingFouls fouls;
    SilentSound sound;
    vistrel::platform::Timer soundTimer;
    vistrel::platform::Timer pauseTimer;
    HornPulsePlayer horn(soundTimer, pauseTimer, sound);
    BrightnessState brightness;
    ProjectState project;
    for (int k = 0; k < 4; ++k)
        project.DesignTable[static_cast<std::size_t>(k)] = {QStringLiteral("d.txt"), 23 + data[4 + k] % 40, 0, 0, 0};
    MbxGame mbxGame(input, {host, game, fouls, horn, brightness, project});

    // The team and player packets' own code, and the secondary packets'.
    Roster roster(bindings, [&](const QString& command) { host.send(command); });
    PlayerPackets players(input, host, roster);
    const bool pcOnly = data[0] & 0x20;
    players.namesByPcOnly = [pcOnly] { return pcOnly; };
    SecondaryPackets secondary(input, host, roster);

    input.SecondaryPacket = [&](const unsigned char* p, int count) {
        if (count < 13 || count > 28)
            __builtin_trap();
        for (int i = 0; i < 255; ++i)
            host.written += p[i];
        if (raise && p[3] == 0xEE)
            throw 1;
        secondary.EvaluateSecondaryPacket(p, count);
    };

    ReceivePipeline pipeline;
    pipeline.setPacketSize(packetSize);
    pipeline.setReceiver(&input);
    pipeline.lineDecoder.onLine = [&](const QByteArray& line) { host.written += static_cast<std::size_t>(line.size()); };
    pipeline.qjdDecoder.onLine = [&](const QjdLine& line) { host.written += static_cast<std::size_t>(line.Time & 1); };
    pipeline.vornDecoder.onLine = [&](const VornLine& line) { host.written += static_cast<std::size_t>(line.Time & 1); };

    const auto* line = reinterpret_cast<const char*>(data + 17);
    const std::size_t length = size - 17;
    std::size_t start = 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (static_cast<unsigned char>(line[i]) == 0xFE && static_cast<unsigned char>(line[i - 1]) == 0xFE) {
            pipeline.receive(QByteArrayView(line + start, static_cast<qsizetype>(i + 1 - start)));
            input.KWTRecTimerTimer();
            if (soundTimer.enabled())
                horn.SoundTimerTimer();
            else if (pauseTimer.enabled())
                horn.PauseTimerTimer();
            start = i + 1;
        }
    }
    pipeline.receive(QByteArrayView(line + start, static_cast<qsizetype>(length - start)));
    for (const RosterField& field : Roster::fileOrder())
        for (const QChar c : roster.text(field))
            if (isControlCharacter(c.unicode()))
                __builtin_trap();
    vistrel::fuzz::fuzzZrqInput(line, length, data[0]);

    // The same line into the Master swimming input.
    MasterTab masterTab;
    MasterInput master(masterTab);
    master.bytesReceived(QByteArrayView(line, static_cast<qsizetype>(length)));
    if (master.MasterLineCount() > MasterInput::kMaxLine)
        __builtin_trap();
    return 0;
}
