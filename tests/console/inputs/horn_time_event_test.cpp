// Horns (0x1F) on the pulse player, time of day and tennis (0x28),
// characters (0x2D), events (0x30), and the sound of the horns on
// QSoundEffect.
#include "console/core/settings_table.h"
#include "console/inputs/horn_player.h"
#include "console/inputs/time_of_day.h"
#include "game_fakes.h"
#include "tests/support/time_bounds.h"

#include <QDataStream>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

// The pulse lengths the player's timers were set to for a horn packet, and
// the file it plays.
struct HornCase {
    const char* name;
    const char* payload;
    // Written before the packet as the "Horn uses old protocol" setting that the game reads.
    bool oldProtocol;
    QString file;
    // Expected pulse count; pulse and pause are the player's timer intervals in ms after the
    // packet.
    int pulses;
    int pulse;
    int pause;
};

} // namespace

// Each case builds a fresh rig, because a horn still sounding from the previous case would make
// the new packet be ignored, as the next test shows.
TEST(HornPacket, OldAndPulseForms) {
    // The second and third cases share a payload: under the old protocol it gives one 100 ms
    // pulse, and under the pulse form three 50 ms pulses with 50 ms pauses, so the setting alone
    // decides which reading applies.
    const std::vector<HornCase> cases = {
        {"old form, horn 24", "050000", true, "660Hz.wav", 1, 500, 100},
        {"old form by the setting", "010000 030505 000000 000000", true, "660Hz.wav", 1, 100, 100},
        {"pulse form", "010000 030505 000000 000000", false, "660Hz.wav", 3, 50, 50},
        {"long pulses", "010000 030C0B 000000 000000", false, "660Hz.wav", 3, 300, 200},
        {"one byte below 10 makes both 10 ms steps", "010000 030C05 000000 000000", false, "660Hz.wav", 3, 120, 50},
        {"zero pulse length still ends", "010000 030000 000000 000000", false, "660Hz.wav", 3, 10, 10},
        {"short packet is the old form", "01000003050500 00", false, "660Hz.wav", 1, 100, 100},
        {"game horn", "000200 000000 020303", false, "440Hz.wav", 2, 30, 30},
        {"manual horn without its pulse bytes", "000003 000000 000000 0000", false, "horn.wav", 1, 300, 100},
        {"the last horn requested sounds", "020300 000000 000000 000000", true, "440Hz.wav", 1, 300, 100},
    };
    for (const HornCase& c : cases) {
        GameRig rig;
        // Stored under the Files key path and the name, the same "key|name" form that readInteger
        // looks up.
        rig.host.written[settingsKeyPath(SettingsKey::Files) + "|Horn uses old protocol"] = c.oldProtocol;
        rig.packet(0x1F, c.payload);
        EXPECT_TRUE(rig.horn.sounding()) << c.name;
        EXPECT_EQ(rig.horn.HornSoundFile, c.file) << c.name;
        EXPECT_EQ(rig.horn.HornPulseCount, c.pulses) << c.name;
        EXPECT_EQ(rig.horn.pulseInterval(), c.pulse) << c.name;
        EXPECT_EQ(rig.horn.pauseInterval(), c.pause) << c.name;
        // value() of index size − 1 yields an empty string instead of failing when nothing was
        // played, so a missing play shows up as a plain mismatch.
        EXPECT_EQ(rig.sound.names().value(rig.sound.names().size() - 1), "play " + c.file) << c.name;
    }
}

TEST(HornPacket, SettingsAreWrittenWithTheirDefaultsAndABusyHornIgnoresPackets) {
    GameRig rig;
    // A payload of zeros requests no horn: nothing sounds, and, as the next check shows, no sound
    // file setting is even read.
    rig.packet(0x1F, "000000");
    EXPECT_FALSE(rig.horn.sounding());
    EXPECT_TRUE(rig.gameHost.strings.empty());
    // A value already present is returned as it is. The Horn 24 setting is still read and stored
    // with its default, but the preset game horn path is the one that sounds.
    rig.gameHost.strings["Sound file for Horn Game"] = "/srv/horns/game.wav";
    rig.packet(0x1F, "050400");
    EXPECT_EQ(rig.gameHost.strings["Sound file for Horn 24"], "660Hz.wav");
    EXPECT_EQ(rig.horn.HornSoundFile, "/srv/horns/game.wav");
    const QStringList before = rig.sound.names();
    // While the horn sounds, this packet changes neither the sound events nor the chosen file.
    rig.packet(0x1F, "000009");
    EXPECT_EQ(rig.sound.names(), before);
    EXPECT_EQ(rig.horn.HornSoundFile, "/srv/horns/game.wav");
}

// Runs the real timers through the event loop, so the gaps between play and stop are checked
// against loose bounds, 40 to 200 ms for 50 ms settings, to allow for scheduling.
TEST(HornPulsePlayer, PulsesAndPausesEndAndTheHornFallsSilent) {
    FakeSound sound;
    vistrel::platform::Timer soundTimer;
    vistrel::platform::Timer pauseTimer;
    HornPulsePlayer horn(soundTimer, pauseTimer, sound);
    horn.start("a.wav", 3, 50, 50);
    ASSERT_TRUE(waitUntil([&] { return !horn.sounding(); }, vistrel::test::HangMs));
    ASSERT_EQ(sound.names(), (QStringList{"play a.wav", "stop", "play a.wav", "stop", "play a.wav", "stop"}));
    // Compares neighbouring events, so every pulse and every pause between them is measured; the i
    // + 1 form keeps the unsigned bound from wrapping on an empty list.
    for (size_t i = 0; i + 1 < sound.events.size(); ++i) {
        const qint64 length = sound.events[i + 1].ms - sound.events[i].ms;
        EXPECT_GE(length, 40) << i;
        EXPECT_LE(length, 200) << i;
    }
    // Lengths of 0 are held at 10 ms: still every pulse ends.
    sound.events.clear();
    horn.start("b.wav", 2, 0, 0);
    // A requested length of 0 reads back as MinimumInterval, so the timer cannot be set to a zero
    // period.
    EXPECT_EQ(horn.pulseInterval(), HornPulsePlayer::MinimumInterval);
    ASSERT_TRUE(waitUntil([&] { return !horn.sounding(); }, vistrel::test::HangMs));
    EXPECT_EQ(sound.names(), (QStringList{"play b.wav", "stop", "play b.wav", "stop"}));
}

namespace {

// Writes a minimal PCM wave of 4410 samples, a tenth of a second at 44100 Hz, for the sound effect
// to load.
void writeWave(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 samples = 4410;
    f.write("RIFF");
    // 36 counts the bytes after this field up to the samples: WAVE, the 24-byte fmt chunk and the
    // data chunk's 8-byte header. With 4410 samples the value is 8856.
    out << quint32(36 + samples * 2);
    f.write("WAVEfmt ");
    // Format 1 (PCM), one channel, 44100 Hz, byte rate 88200 = 44100 × 2 bytes, block align 2, 16
    // bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200) << quint16(2) << quint16(16);
    f.write("data");
    out << quint32(samples * 2);
    // The sign flips every 50 samples, a square wave of 441 Hz at this rate.
    for (quint32 i = 0; i < samples; ++i)
        out << qint16((i / 50) % 2 ? 8000 : -8000);
}

} // namespace

TEST(SoundEffectOutput, OneEffectPerFileAndNoFileStopsTheHorn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wave = dir.path() + "/660Hz.wav";
    writeWave(wave);
    const QString text = dir.path() + "/horn.wav";
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a wave file");
    t.close();
    const QString missing = dir.path() + "/missing.wav";

    SoundEffectOutput output;
    // Preloading the same path twice keeps a single effect.
    output.preload(wave);
    output.preload(wave);
    EXPECT_EQ(output.effectCount(), 1);
    ASSERT_NE(output.effectOf(wave), nullptr);
    EXPECT_EQ(output.effectOf(wave)->loopCount(), QSoundEffect::Infinite);

    // Pulses over a good, a broken and a missing file: each starts and stops
    // at once, whether or not a sound device is there.
    vistrel::platform::Timer soundTimer;
    vistrel::platform::Timer pauseTimer;
    HornPulsePlayer horn(soundTimer, pauseTimer, output);
    // Each start must return within 50 ms and then end on its own, whether the file is a valid
    // wave, text, missing or an empty path.
    for (const QString& file : {wave, text, missing, QString()}) {
        QElapsedTimer clock;
        clock.start();
        horn.start(file, 2, 20, 20);
        EXPECT_LT(clock.elapsed(), 50) << file.toStdString();
        EXPECT_TRUE(waitUntil([&] { return !horn.sounding(); }, vistrel::test::HangMs)) << file.toStdString();
    }
    EXPECT_EQ(output.effectCount(), 3);
    // Many files give way to the newest.
    for (int i = 0; i < 40; ++i)
        output.preload(dir.path() + QStringLiteral("/x%1.wav").arg(i));
    EXPECT_LE(output.effectCount(), 16);
    // Every load of the sound library's own thread ends before the test.
    EXPECT_TRUE(waitUntil(
        [&] {
            // effectOf gives null for an effect that was dropped, which counts as finished; only
            // an effect still Loading holds the wait, for up to 3000 ms.
            for (int i = 0; i < 40; ++i)
                if (QSoundEffect* e = output.effectOf(dir.path() + QStringLiteral("/x%1.wav").arg(i));
                    e != nullptr && e->status() == QSoundEffect::Loading)
                    return false;
            return true;
        },
        3000));
}

TEST(TimeOfDay, TheLongTimeTextWithoutItsLastThreeCharacters) {
    struct FormatCase {
        const char* longFormat;
        const char* format;
    };
    const std::vector<FormatCase> formats = {
        {"HH:mm:ss t", "HH:mm:ss"},          {"h:mm:ss AP t", "h:mm:ss AP"}, {"H.mm.ss t", "H.mm.ss"},
        {"HH:mm:ss", "HH:mm:ss"},            {"t HH:mm:ss", "HH:mm:ss"},     {"HH:mm:ss.zzz tttt", "HH:mm:ss.zzz"},
        {"'Uhr' HH:mm:ss", "'Uhr' HH:mm:ss"}, {"'at' HH:mm:ss t", "'at' HH:mm:ss"},
    };
    // The cases show that t markers are removed together with the space beside them, at the end or
    // the start, while the quoted 'at' keeps its t.
    for (const FormatCase& c : formats)
        EXPECT_EQ(withoutTimeZone(c.longFormat), c.format) << c.longFormat;

    struct Case {
        QLocale locale;
        QTime time;
        const char* shown;
        const char* hidden;
    };
    const std::vector<Case> cases = {
        {QLocale::c(), QTime(9, 5, 7), "09:05", "09 05"},
        {QLocale(QLocale::German, QLocale::Germany), QTime(21, 5, 7), "21:05", "21 05"},
        {QLocale(QLocale::Finnish, QLocale::Finland), QTime(9, 5, 7), "9.05", "9 05"},
        // A 12-hour locale loses its AM/PM marker and keeps the seconds.
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(21, 5, 7), "9:05:07", "9 05 07"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(10, 30, 59), "10:30:59", "10 30 59"},
    };
    // text(true) keeps the locale's separators and text(false) puts a space in place of each; in
    // the C locale, 09:05:07 gives "09:05" and "09 05".
    for (const Case& c : cases) {
        TimeOfDay timeOfDay(c.locale);
        timeOfDay.now = [&c] { return c.time; };
        EXPECT_EQ(timeOfDay.text(true), c.shown) << c.locale.name().toStdString();
        EXPECT_EQ(timeOfDay.text(false), c.hidden) << c.locale.name().toStdString();
    }
    // Pads to two digits but never cuts a longer number.
    EXPECT_EQ(twoDigits(5), "05");
    EXPECT_EQ(twoDigits(255), "255");
}

namespace {

// Labels 2 to 7 bind the tennis fields for each side; label 7 has the extra number 3.
const QStringList TennisDesign = {
    "Label 0 Settings 0 55 0 0", "Label 1 Settings 0 59 0 0", "Label 2 Settings 0 87 6 0",
    "Label 3 Settings 0 88 6 0", "Label 4 Settings 0 88 7 0", "Label 5 Settings 0 89 6 0",
    "Label 6 Settings 0 90 6 0", "Label 7 Settings 0 90 7 3",
};

} // namespace

TEST(TennisTimePackets, TimeOfDayAndTennisScore) {
    GameRig rig(TennisDesign);
    // The two leading bytes give the 09:05 on label 0, and each bound label goes out once, in
    // label order.
    rig.packet(0x28, "09 05 21 00 0A 6F 03 64 36 75 AA AA");
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 09:05", "Label 1 Text 3", "Label 2 Text *", "Label 3 Text A",
                                            "Label 4 Text 11", "Label 5 Text 2", "Label 6 Text 6",
                                            "Label 7 Text  "}));
    // The PC's clock; without the separator bit blanks; hours never cut.
    rig.game->timeOfDay.now = [] { return QTime(10, 30, 59); };
    // EE in both time bytes takes the time from the rig's clock, now 10:30:59, shown as 10:30;
    // only label 0 changed, so only it goes out.
    rig.packet(0x28, "EE EE 21 00 0A 6F 03 64 36 75 AA AA");
    EXPECT_EQ(rig.datagrams(), QStringList{"Label 0 Text 10:30"});
    // With the seventh byte going from 03 to 02, the separator is dropped, giving "10 30".
    rig.packet(0x28, "EE EE 21 00 0A 6F 02 64 36 75 AA AA");
    EXPECT_EQ(rig.datagrams(), QStringList{"Label 0 Text 10 30"});
    // 7B is shown in full as 123; with the seventh byte at 00, label 2 also empties.
    rig.packet(0x28, "7B 05 21 00 0A 6F 00 64 36 75 AA AA");
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 123 05", "Label 2 Text "}));
}

TEST(TennisTimePackets, SetsAndPoints) {
    GameRig rig({"Label 0 Settings 0 59 0 0", "Label 1 Settings 0 90 6 5", "Label 2 Settings 0 90 7 1",
                 "Label 3 Settings 0 87 7 0", "Label 4 Settings 0 88 6 0", "Label 5 Settings 0 90 0 0",
                 "Label 6 Settings 0 90 6 -2"});
    rig.packet(0x28, "00 00 00 47 6E 00 04 64 AA AA AA 10");
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 5", "Label 1 Text 4", "Label 2 Text  ", "Label 3 Text *",
                                            "Label 4 Text 10"}));
    // 40 points are shown as the number itself.
    EXPECT_EQ(TennisTimePackets::pointsText(40), "40");
}

TEST(TennisTimePackets, CharactersOnTheTimeLabels) {
    GameRig rig({"Label 0 Settings 0 55 0 0", "Label 1 Settings 0 55 6 3"});
    // Both labels bound to the time get the same characters, spaces included.
    rig.packet(0x2D, QByteArray("HOME  12:30"));
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text HOME  12:30", "Label 1 Text HOME  12:30"}));
    // Line breaks and other control characters never reach a command.
    rig.packet(0x2D, QByteArray("A\r\nB\x00\x7F\x85\xE9XYZ", 11));
    EXPECT_EQ(rig.datagrams(), (QStringList{QString::fromUtf8("Label 0 Text A  B  …éXYZ"),
                                            QString::fromUtf8("Label 1 Text A  B  …éXYZ")}));
}

TEST(EventPacket, ActivatesTheFirstDesignOfTheEventOnce) {
    GameRig rig;
    rig.project.DesignTable[0].FileName = "d.txt";
    rig.project.DesignTable[1] = {"d2.txt", 24, 0, 0, 0};
    rig.project.DesignTable[2] = {"d3.txt", 24, 0, 0, 0};
    // Design 1 starts on event 24, and this packet selects it: the design is activated, becomes
    // current, and the event goes to the serial event log as "24".
    rig.packet(0x30, "0000000001");
    EXPECT_EQ(rig.gameHost.activated, std::vector<int>{1});
    EXPECT_EQ(rig.project.CurrentDesign, 1);
    EXPECT_EQ(rig.project.CurrentEvent, 24);
    EXPECT_EQ(rig.host.lines, QStringList{"24"});
    // The same event again activates nothing new.
    rig.packet(0x30, "0000000001");
    EXPECT_EQ(rig.gameHost.activated, std::vector<int>{1});
    // An event outside the pages, or one no design starts on, only is remembered.
    rig.packet(0x30, "0000000028");
    rig.packet(0x30, "0000000002");
    EXPECT_EQ(rig.gameHost.activated, std::vector<int>{1});
    // The event from the last packet is kept even though no design was activated for it.
    EXPECT_EQ(rig.project.CurrentEvent, 25);
    EXPECT_EQ(rig.project.CurrentDesign, 1);
}
