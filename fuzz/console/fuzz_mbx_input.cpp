// Arbitrary bytes on the multisport console's serial line: the serial
// port's read pipeline (packets, the three line decoders), the framers, the
// dispatch and code for every type that reads bytes by the design's label
// numbers, the team and player packets and the secondary packets with the
// roster behind them. Nothing may crash or read outside the packet, and no
// command may carry a control character (a name must never start a second
// command).
//
// Input: byte 0 chooses the Debug tab (bit 0), whether the types' code
// raises on a payload byte 0xEE (bit 1), the packet size (bits 2-3) and
// "Control team and player names by PC only" (bit 4);
// bytes 1..16 the label bindings; the rest is the line, with a tick of
// KWTRecTimer after every byte 0xFE that follows 0xFE.
#include "console/core/roster.h"
#include "console/inputs/mbx_input.h"
#include "console/inputs/player_packets.h"
#include "console/inputs/receive_pipeline.h"
#include "console/inputs/secondary_packets.h"

#include <cstddef>
#include <cstdint>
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
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                __builtin_trap();
        written += static_cast<std::size_t>(command.size());
    }
    void setBrightnessPosition(int position) override {
        if (position < 0 || position > 255)
            __builtin_trap();
    }
    int showMessageBox(const QString&, const QString&, unsigned) override { return 1; }
};

} // namespace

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
        const int content = b % 7 == 0 ? 4 + b % 4 : 55 + b % 83; // player names too
        bindings.DesignLabelTable[static_cast<std::size_t>(j)] = {0, content, b % 9, (b * (j + 1)) % 1000};
    }
    bindings.MaxLabelIndex = data[1] % LabelCount;

    MbxInput input(host, bindings);
    for (int type = 0; type < 256; ++type) {
        if (type == 0x22)
            continue;
        input.dispatcher().setHandler(static_cast<unsigned char>(type), [&, type](const MbxPacket& p) {
            input.labels().forEachInPacket(
                {55 + type % 83}, p, [](int n) { return static_cast<long long>(n) + 3; },
                [&](int j, const LabelSettings&, unsigned char byte) {
                    if (raise && byte == 0xEE)
                        throw std::runtime_error("code");
                    input.labels().send(LabelUpdate::textCommand(j, QString::number(byte)));
                });
            for (int i = 0; i < 64; ++i)
                host.written += p[i];
        });
    }
    // The team and player packets' own code, and the secondary packets'.
    Roster roster(bindings, [&](const QString& command) { host.send(command); });
    PlayerPackets players(input, host, roster);
    const bool pcOnly = data[0] & 0x10;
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
            start = i + 1;
        }
    }
    pipeline.receive(QByteArrayView(line + start, static_cast<qsizetype>(length - start)));
    for (const RosterField& field : Roster::fileOrder())
        for (const QChar c : roster.text(field))
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                __builtin_trap();
    return 0;
}
