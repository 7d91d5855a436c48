// Bad input on the serial line, through the whole multisport input: the
// framer, the dispatch and the packets' own code (game, player and secondary
// packets): random bytes, every type at every length, wrong sums, start-byte
// storms, the escape at every place, cut frames, reads split anywhere.
// Nothing may crash, and the next good frame gives exactly its commands
// (after the pause that ends a broken frame, where one is needed).
#include "console/core/roster.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/player_packets.h"
#include "console/inputs/receive_pipeline.h"
#include "console/inputs/secondary_packets.h"
#include "game_fakes.h"

#include <gtest/gtest.h>
#include <random>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

// Labels whose values the main game packet takes from its own bytes alone:
// time, scores, action time and timeout time.
const QStringList GoodDesign = {
    "Label 0 Settings 0 55 0 0", "Label 1 Settings 0 58 6 0", "Label 2 Settings 0 58 7 0",
    "Label 3 Settings 0 56 0 0", "Label 4 Settings 0 57 0 0",
};

// 12:05 with the colon, action time 24, scores 3:1, and what it gives.
const QByteArray GoodMain = mbx::consolePacket(0x16, QByteArray::fromHex("0C0509180003010280 04AA"));
const QStringList GoodMainCommands = {"Label 0 Text 12:05", "Label 1 Text 3", "Label 2 Text 1",
                                      "Label 3 Visible 1", "Label 3 Text 24", "Label 4 Text  "};

struct Chain {
    GameRig rig{GoodDesign};
    Roster roster{rig.bindings, [this](const QString& c) { rig.host.send(c); }};
    PlayerPackets players{rig.input, rig.host, roster};
    SecondaryPackets secondary{rig.input, rig.host, roster};

    Chain() {
        // Every value is sent, whatever the labels showed before.
        rig.sender.SendOnlyChangedText = false;
    }
    RecordingHost& host() { return rig.host; }
    void feed(const QByteArray& bytes) { rig.input.framer().receiveBytes(bytes); }
    void pause() {
        rig.input.KWTRecTimerTimer();
        rig.input.KWTRecTimerTimer();
    }
    // A good brightness frame and a good main game packet give exactly
    // their results now.
    bool takesGoodFrames(unsigned char step) {
        host().brightness.clear();
        feed(mbx::brightnessPacket(step));
        const bool brightness = host().brightness == std::vector<int>{MbxInput::brightnessPosition(step)};
        host().commands.clear();
        feed(GoodMain);
        return brightness && host().commands == GoodMainCommands;
    }
    // Waits until the main game packet's datagrams are the last to have
    // reached the displays, then forgets what arrived.
    bool goodFrameArrived() {
        QStringList got;
        const bool arrived = waitFor([&] {
            got = rig.recorder.texts();
            return got.size() >= GoodMainCommands.size() &&
                   got.mid(got.size() - GoodMainCommands.size()) == GoodMainCommands;
        });
        rig.recorder.clear();
        return arrived;
    }
};

// A frame of any length byte: slot 1 = L, slot 2 = type (when L >= 2), the
// payload from the generator, the checksum right or wrong.
QByteArray frameWithLength(int type, int length, std::mt19937& random, bool goodSum = true) {
    QByteArray cells;
    cells.append('\xD1');
    cells.append(static_cast<char>(length));
    if (length >= 2)
        cells.append(static_cast<char>(type));
    while (cells.size() < length + 1)
        cells.append(static_cast<char>(random() & 0xFF));
    unsigned sum = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(cells.size(), 64); ++i)
        sum += static_cast<unsigned char>(cells[i]);
    QByteArray line(1, '\xD1');
    for (qsizetype i = 1; i < cells.size(); ++i) {
        line.append('\0');
        line.append(cells[i]);
    }
    line.append(static_cast<char>(sum + (goodSum ? 0 : 1)));
    return line;
}

struct BadStream {
    QString name;
    QByteArray bytes;
    bool needsPause;
};

std::vector<BadStream> badStreams() {
    std::vector<BadStream> streams;
    std::mt19937 random(20240611);
    for (int seed = 0; seed < 40; ++seed) {
        QByteArray noise(1 + static_cast<int>(random() % 3000), '\0');
        for (char& c : noise)
            c = static_cast<char>(random() & 0xFF);
        streams.push_back({QString("random bytes %1").arg(seed), noise, true});
    }
    for (int type = 0; type < 256; ++type)
        for (int length = 0; length <= 70; ++length) {
            // A frame with length byte 0 never ends by itself.
            streams.push_back({QString("type %1 length %2").arg(type).arg(length),
                               frameWithLength(type, length, random), length == 0});
            if (length % 7 == 3)
                streams.push_back({QString("type %1 length %2 bad sum").arg(type).arg(length),
                                   frameWithLength(type, length, random, false), false});
        }
    for (int n : {1, 2, 3, 11, 64, 259, 260, 261, 600})
        streams.push_back({QString("%1 start bytes").arg(n), QByteArray(n, '\xD1'), true});
    const QByteArray main = mbx::consolePacket(0x16, QByteArray::fromHex("0C0509180003010280040AAA"));
    for (qsizetype at = 0; at <= main.size(); ++at) {
        QByteArray escaped = main;
        escaped.insert(at, QByteArray("\xD1."));
        streams.push_back({QString("escape at %1").arg(at), escaped, true});
        streams.push_back({QString("cut after %1").arg(at), main.left(at), true});
    }
    QByteArray secondaryStorm;
    for (int i = 0; i < 50; ++i)
        secondaryStorm += QByteArray("\xD1\x0B");
    streams.push_back({"secondary starts", secondaryStorm, true});
    streams.push_back({"secondary with a start byte inside",
                       mbx::secondaryPacket(0x0F, QByteArray::fromHex("01D10BD113D11A")), true});
    streams.push_back({"oversize", mbx::consolePacket(0x3F, QByteArray(250, '\x01')), false});
    return streams;
}

} // namespace

TEST(BadSerialInput, NothingCrashesAndTheNextGoodFrameIsEvaluated) {
    for (const bool debug : {true, false}) {
        Chain chain;
        chain.host().debug = debug;
        int step = 0;
        for (const BadStream& s : badStreams()) {
            chain.feed(s.bytes);
            if (s.needsPause)
                chain.pause();
            const auto good = static_cast<unsigned char>(step++ % 10);
            ASSERT_TRUE(chain.takesGoodFrames(good)) << s.name.toStdString() << (debug ? " (debug)" : "");
            // The good frame's datagrams come last: once they are there,
            // everything the stream sent has arrived too.
            ASSERT_TRUE(chain.goodFrameArrived()) << s.name.toStdString() << (debug ? " (debug)" : "");
            // Keep the records small.
            chain.host().commands.clear();
            chain.host().events.clear();
            chain.host().lines.clear();
            chain.host().labels.clear();
        }
    }
}

TEST(BadSerialInput, ShortPacketsAreDroppedWithADebugLine) {
    Chain chain;
    chain.feed(mbx::consolePacket(0x16, QByteArray(10, '\x01')));
    chain.feed(mbx::consolePacket(0x02, QByteArray(15, '\x01')));
    EXPECT_EQ(chain.host().lines, (QStringList{"Attention! Packet 0x16 too short: 13 Bytes",
                                              "Attention! Packet 0x02 too short: 18 Bytes"}));
    EXPECT_TRUE(chain.host().commands.isEmpty());
    EXPECT_EQ(chain.rig.datagrams(), QStringList());
    // The next packet of full length reaches the displays whole.
    chain.feed(GoodMain);
    EXPECT_EQ(chain.rig.datagrams(), GoodMainCommands);
}

TEST(BadSerialInput, ReadsSplitAtEveryByteGiveTheSameResult) {
    const QByteArray stream = mbx::brightnessPacket(3) +
                              mbx::secondaryPacket(0x2B, QByteArray::fromHex("0C0501070200")) +
                              mbx::consolePacketBadChecksum(0x22, "\x09") + GoodMain + mbx::brightnessPacket(6);
    const QStringList commands = QStringList{"Client Brightness 85", "Label 0 Text 12:05", "Label 1 Text 7",
                                             "Label 2 Text 2"} +
                                 GoodMainCommands + QStringList{"Client Brightness 170"};
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        Chain chain;
        ReceivePipeline pipeline;
        pipeline.setReceiver(&chain.rig.input);
        pipeline.receive(stream.left(cut));
        pipeline.receive(stream.mid(cut));
        EXPECT_EQ(chain.host().brightness, (std::vector<int>{85, 170})) << cut;
        EXPECT_EQ(chain.host().commands, commands) << cut;
        EXPECT_EQ(chain.host().lines, QStringList{"Attention! Wrong checksum!"}) << cut;
    }
}
