// Bad input for the game packets: every type with any length and random
// bytes on a design that binds every content to every side and odd
// numbers. Nothing may fail, and no command may carry a line break.
#include "game_fakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace vistrel::console;
using namespace vistrel::test;

TEST(GamePacketsBadInput, AnyLengthAndAnyBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList design;
    const int numbers[] = {0, 1, 2, 3, 4, 5, 12, 15, 16, 17, 998, -1};
    for (int j = 0; j < LabelCount; ++j)
        design << QStringLiteral("Label %1 Settings 0 %2 %3 %4")
                      .arg(j)
                      .arg(55 + j % 83)
                      .arg(j % 9)
                      .arg(numbers[size_t(j) % std::size(numbers)]);
    std::mt19937 random(13);
    const unsigned char types[] = {0x02, 0x0D, 0x16, 0x1B, 0x1D, 0x1F, 0x21, 0x28, 0x2D, 0x30};
    for (int options = 0; options < 4; ++options) {
        GameRig rig(design);
        rig.project.DesignTable[3] = {"d.txt", 30, 0, 0, 0};
        GameOptions& o = rig.gameHost.options;
        o.PersonalFoulsPC = options & 1;
        o.TimeoutWaterpolo = options & 2;
        o.Basketball2022 = options & 2;
        o.AutoBrightness = true;
        for (int item = 0; item < ExportItemCount; ++item)
            rig.gameHost.exports[ExportItem(item)] = {true, dir.path() + QStringLiteral("/%1.txt").arg(item)};
        for (unsigned char type : types) {
            for (int length = 0; length <= 70; ++length) {
                for (int round = 0; round < 4; ++round) {
                    QByteArray payload(length, '\0');
                    for (char& c : payload)
                        c = static_cast<char>(random() % 4 == 0 ? 0xAA : random() & 0xFF);
                    rig.packet(type, payload);
                    // The horn's pulses end by their own timers; here they
                    // are run at once.
                    while (rig.horn.sounding()) {
                        if (rig.soundTimer.enabled())
                            rig.horn.SoundTimerTimer();
                        else
                            rig.horn.PauseTimerTimer();
                    }
                }
            }
        }
        for (const QString& c : rig.host.commands) {
            EXPECT_FALSE(c.contains(u'\r') || c.contains(u'\n') || c.contains(QChar(0))) << c.toStdString();
            const int label = c.section(u' ', 1, 1).toInt();
            EXPECT_TRUE(!c.startsWith("Label ") || isLabelIndex(label)) << c.toStdString();
        }
        for (int b : rig.host.brightness)
            EXPECT_TRUE(b >= 0 && b <= 255);
        EXPECT_FALSE(rig.host.commands.isEmpty());
    }
}
