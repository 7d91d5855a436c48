// The main game packet 0x16: payloads to datagrams on a design, the
// effects that follow a change from one packet to the next (exclusions,
// brightness, timeout beep, period, tennis memory) and the export files.
#include "console/core/settings_table.h"
#include "game_fakes.h"
#include "tests/support/read_only_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

// The main game design: time twice, scores, period, home team fouls with a
// primed black font, possession, action and timeout time.
const QStringList MainDesign = {
    "Label 0 Settings 0 55 0 0", "Label 1 Settings 0 58 6 0", "Label 2 Settings 0 58 7 0",
    "Label 3 Settings 0 59 0 0", "Label 4 FontColor 0",       "Label 4 Settings 0 61 6 0",
    "Label 5 Settings 0 87 6 0", "Label 6 Settings 0 87 7 0", "Label 7 Settings 0 56 0 0",
    "Label 8 Settings 0 57 0 0", "Label 9 Settings 0 55 0 0",
};

// Minutes 12, seconds 5, colon, clock running, action time 24, scores 3:1,
// period 2, home ball, team fouls 4 and blank.
const char* A1 = "0C0509180003010280 04AA";
// The next second: seconds 4, guest score 5 and byte 08 for the guests' ball; the rest is as in
// A1.
const char* A2 = "0C0409180005010208 04AA";

// Spaces are removed, so payloads can be written in readable groups.
QByteArray payload(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Takes the list by value, so the caller's list is left as it was.
QStringList without(QStringList list, const QString& item) {
    list.removeAll(item);
    return list;
}

} // namespace

TEST(MainGamePacket, FillsEveryLabelOfTheDesignInLabelOrder) {
    GameRig rig(MainDesign);
    rig.packet(0x16, payload(A1));
    // Label 6 (guest possession) goes out empty too: until its first text
    // the clients show the label's own name.
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 12:05", "Label 1 Text 3", "Label 2 Text 1",
                                            "Label 3 Text 2", "Label 4 Text 4", "Label 4 FontColor 65535",
                                            "Label 5 Text <", "Label 6 Text ", "Label 7 Visible 1",
                                            "Label 7 Text 24", "Label 8 Text  ", "Label 9 Text 12:05"}));
    // The same packet again: nothing changed, only the action time's
    // Visible goes out again.
    rig.packet(0x16, payload(A1));
    EXPECT_EQ(rig.datagrams(), QStringList{"Label 7 Visible 1"});
    // The next second, a guest goal and the ball to the guests: only what
    // changed (the action time's Visible is the sender's business).
    rig.packet(0x16, payload(A2));
    EXPECT_EQ(without(rig.datagrams(), "Label 7 Visible 1"),
              (QStringList{"Label 0 Text 12:04", "Label 1 Text 5", "Label 5 Text ", "Label 6 Text >",
                           "Label 9 Text 12:04"}));
    // Each packet sets both possession colours: A1 gives home the green, and A2 hands it to the
    // guests.
    EXPECT_EQ(rig.gameHost.events, (QStringList{"possession home 1", "possession guest 0", "possession home 0",
                                                "possession guest 1"}));
}

TEST(MainGamePacket, TimeTexts) {
    struct Case {
        const char* name;
        const char* bytes345;
        QString time;
    };
    const std::vector<Case> cases = {
        {"colon", "0C0501", "12:05"},
        {"colon off", "0C0500", "12 05"},
        {"seconds and tenths", "000734", "7.3"},
        {"tenths format needs minutes 0", "010734", "1 07"},
        {"three-digit minutes", "7B2D01", "123:45"},
        {"seconds never cut", "01FF01", "1:255"},
        {"time of day", "EEEE01", "09:05"},
        {"time of day without separator", "EEEE00", "09 05"},
    };
    // Bytes 3 to 5 vary over the same rest of the packet. 000734 shows 7.3 because the minutes are
    // 0, while 010734 falls back to "1 07", and FF seconds show 255 in full.
    for (const Case& c : cases) {
        GameRig rig({"Label 0 Settings 0 55 0 0"});
        // A fresh rig per case, so every value is a first value and goes out.
        rig.packet(0x16, payload(c.bytes345) + payload("18000301028004AA"));
        EXPECT_EQ(rig.datagrams(), QStringList{"Label 0 Text " + c.time}) << c.name;
    }
}

TEST(MainGamePacket, ValuesOfTheOtherFieldsAndSports) {
    struct Case {
        const char* name;
        QStringList design;
        const char* payload;
        QStringList datagrams;
        bool basketball2022 = false;
        bool waterpolo = false;
    };
    // Each case pairs a small design with one payload. Under TimeoutWaterpolo, the timeouts byte
    // 35, which gives the counts 3 and 1 otherwise, gives o marks and the strings 1100 and 1010.
    // In the last case, label 7 is primed with "x", so its empty value differs from the cache and
    // goes out.
    const std::vector<Case> cases = {
        {"action time hidden, timeout time shown",
         {"Label 7 Settings 0 56 0 0", "Label 8 Settings 0 57 0 0"},
         "0C0509188503010280 04AA",
         {"Label 7 Visible 0", "Label 8 Text 5"}},
        {"action time of 170 and more is blank", {"Label 7 Settings 0 56 0 0"}, "0C0509AA0003010280 04AA",
         {"Label 7 Visible 1", "Label 7 Text  "}},
        {"overtime", {"Label 3 Settings 0 59 0 0"}, "0C050918000301 0E8004AA", {"Label 3 Text E"}},
        {"overtime, new rules", {"Label 3 Settings 0 59 0 0"}, "0C050918000301 0E8004AA", {"Label 3 Text O"}, true},
        {"period above 14 is blank", {"Label 3 Settings 0 59 0 0"}, "0C050918000301 0F8004AA", {"Label 3 Text  "}},
        {"timeouts taken",
         {"Label 1 Settings 0 60 6 0", "Label 2 Settings 0 60 7 0", "Label 3 Settings 0 60 0 0"},
         "0C0509180003010235 04AA",
         {"Label 1 Text 3", "Label 2 Text 1"}},
        {"water polo timeouts",
         {"Label 0 Settings 0 60 6 0", "Label 1 Settings 0 60 6 2", "Label 2 Settings 0 60 6 3",
          "Label 3 Settings 0 60 6 4", "Label 4 Settings 0 60 7 4", "Label 5 Settings 0 60 7 1"},
         "0C0509180003010235 04AA",
         {"Label 0 Text o", "Label 1 Text o", "Label 2 Text ", "Label 3 Text 1100", "Label 4 Text 1010",
          "Label 5 Text o"},
         false,
         true},
        {"possession by side", {"Label 5 Settings 0 87 6 0", "Label 6 Settings 0 87 0 0"}, "0C0509180003010208 04AA",
         {"Label 5 Text ", "Label 6 Text >"}},
        {"tennis match score", {"Label 1 Settings 0 89 6 0", "Label 2 Settings 0 89 7 0"}, "000000000000000000 0201",
         {"Label 1 Text 2", "Label 2 Text 1"}},
        {"American football",
         {"Label 0 Settings 0 124 6 0", "Label 1 Settings 0 124 7 0", "Label 2 Settings 0 125 0 0",
          "Label 3 Settings 0 125 0 1"},
         "0000000A0800000100 0000",
         {"Label 0 Text ", "Label 1 Text >", "Label 2 Text 10", "Label 3 Text 10"}},
        {"American football, yards to go blank", {"Label 2 Settings 0 125 0 0"}, "000000AA0000000100 0000",
         {"Label 2 Text  "}},
        {"Finnish baseball",
         {"Label 0 Settings 0 126 0 0", "Label 1 Settings 0 127 0 0", "Label 2 Settings 0 128 0 0",
          "Label 3 Settings 0 129 0 0", "Label 4 Settings 0 130 0 0", "Label 5 Settings 0 131 0 0",
          "Label 6 Settings 0 132 0 0"},
         "0304050041000002 0763 00",
         {"Label 0 Text A", "Label 1 Text 99", "Label 2 Text 4", "Label 3 Text 3", "Label 4 Text 5",
          "Label 5 Text XX", "Label 6 Text 7"}},
        {"Finnish baseball out of range is empty",
         {"Label 0 Settings 0 126 0 0", "Label 1 Settings 0 127 0 0", "Label 5 Settings 0 131 0 0",
          "Label 6 Settings 0 132 0 0", "Label 7 Text x", "Label 7 Settings 0 129 0 0"},
         "64040500420000040A 64 00",
         {"Label 0 Text ", "Label 1 Text ", "Label 5 Text ", "Label 6 Text ", "Label 7 Text "}},
    };
    for (const Case& c : cases) {
        GameRig rig(c.design);
        rig.gameHost.options.Basketball2022 = c.basketball2022;
        rig.gameHost.options.TimeoutWaterpolo = c.waterpolo;
        // Options are set before the single packet, and only that packet's datagrams are compared.
        rig.packet(0x16, payload(c.payload));
        EXPECT_EQ(rig.datagrams(), c.datagrams) << c.name;
    }
}

TEST(MainGamePacket, TeamFoulsCountedByTheConsole) {
    struct Case {
        const char* name;
        const char* fouls; // bytes 12, 13
        bool basketball2022;
        QStringList datagrams;
        QString homeCaption;
        QStringList foulEvents;
    };
    // The half block character stands for the maximum under the new rules, both on the label and
    // in the caption.
    const QString fifth = QString(QChar(0x258C));
    const std::vector<Case> cases = {
        {"below the warning", "0200", false, {"Label 0 Text 2", "Label 1 Text 0"}, "2", {}},
        {"warning", "0400", false, {"Label 0 Text 4", "Label 0 FontColor 65535", "Label 1 Text 0"}, "4", {}},
        {"maximum blinks once", "0500", false, {"Label 0 Text 5", "Label 0 FontColor 255", "Label 1 Text 0"}, "5",
         {"blink 0"}},
        {"maximum, new rules",
         "0600",
         true,
         {"Label 0 Text " + fifth, "Label 0 FontColor 255", "Label 1 Text 0"},
         fifth,
         {"blink 0"}},
        {"blank", "AA00", false, {"Label 0 Text  ", "Label 1 Text 0"}, "", {}},
    };
    for (const Case& c : cases) {
        GameRig rig({"Label 0 FontColor 0", "Label 0 Settings 0 61 6 0", "Label 1 FontColor 0",
                     "Label 1 Settings 0 61 7 0", "Label 2 FontColor 0", "Label 2 Settings 0 61 0 0"});
        rig.gameHost.options.Basketball2022 = c.basketball2022;
        // The foul bytes are appended after a fixed front, as bytes 12 and 13.
        rig.packet(0x16, payload("0C0509180003010280") + payload(c.fouls));
        EXPECT_EQ(rig.datagrams(), c.datagrams) << c.name;
        EXPECT_EQ(rig.gameHost.teamFoulCaption[0], c.homeCaption) << c.name;
        EXPECT_EQ(rig.fouls.events, c.foulEvents) << c.name;
        // A blinking label gets no colour again.
        rig.packet(0x16, payload("0C0509180003010280") + payload(c.fouls));
        EXPECT_EQ(rig.datagrams(), QStringList()) << c.name;
        EXPECT_EQ(rig.fouls.events, c.foulEvents) << c.name;
    }
}

TEST(MainGamePacket, TeamFoulsCountedByThePc) {
    GameRig rig({"Label 0 Settings 0 61 6 0", "Label 1 Settings 0 61 7 0", "Label 3 Settings 0 59 0 0"});
    GameOptions& o = rig.gameHost.options;
    o.PersonalFoulsPC = true;
    o.DeleteFoulOnGoal = false;
    o.DeleteFoulAutomatic = false;
    // References into the fake's arrays, so the rows set below are what the game reads.
    auto& home = rig.fouls.fouls[0];
    auto& guest = rig.fouls.fouls[1];
    home[1] = 2;
    home[2] = 2;
    home[13] = 2;
    home[14] = 5; // rows beyond 13 are not team fouls
    guest[3] = 1;
    // Home rows 1, 2 and 13 add up to 6 and row 14 is left out; guest row 3 gives 1.
    rig.packet(0x16, "00000000000000 0100 0101");
    // Six fouls above a maximum of five show the maximum.
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 5", "Label 0 FontColor 255", "Label 1 Text 1",
                                            "Label 1 FontColor 0", "Label 3 Text 1"}));
    EXPECT_EQ(rig.gameHost.teamFoulCaption[0], "6");
    EXPECT_EQ(rig.gameHost.teamFoulCaption[1], "1");
    // The total is kept uncut at 6, even though the label shows 5.
    EXPECT_EQ(rig.game->mainPacket().HomeTeamFoulTotal, 6);

    o.Basketball2022 = true;
    rig.packet(0x16, "00000000000000 0100 0101");
    // Only label 0 changes: the maximum now shows as the half block, and the colour is already
    // sent.
    EXPECT_EQ(rig.datagrams(), QStringList{"Label 0 Text " + QString(QChar(0x258C))});

    // Counting from the period's start: the sums at the change of period
    // (all 18 rows) are taken off.
    o.ClearTeamFoulsOnPeriodeChange = true;
    // Period 02 is a change of period, so the sums at that moment become the base and both
    // captions drop to 0; guest row 4's two new fouls then count as 2.
    rig.packet(0x16, "00000000000000 0200 0101");
    EXPECT_EQ(rig.gameHost.teamFoulCaption[0], "0");
    EXPECT_EQ(rig.gameHost.teamFoulCaption[1], "0");
    guest[4] = 2;
    rig.packet(0x16, "00000000000000 0200 0101");
    EXPECT_EQ(rig.gameHost.teamFoulCaption[1], "2");
}

TEST(MainGamePacket, ExclusionsFollowTheClockGoalsAndPossession) {
    GameRig rig({"Label 0 Settings 0 55 0 0"});
    GameOptions& o = rig.gameHost.options;
    o.PersonalFoulsPC = true;
    // The first packet counts as a goal on both sides.
    rig.packet(0x16, "0A0009 180003010280 0000");
    // The guests are handled before home, each side cleared, shown, then its foul labels sent.
    EXPECT_EQ(rig.fouls.events,
              (QStringList{"clear guest", "show guest", "foul labels", "clear home", "show home", "foul labels"}));
    rig.fouls.events.clear();
    // The clock moves: one step at once and the count-down runs.
    rig.packet(0x16, "090009 180003010280 0000");
    EXPECT_EQ(rig.fouls.events, (QStringList{"tick", "foul timer 1"}));
    rig.fouls.events.clear();
    // The same time again, or a stopped clock: it stops.
    rig.packet(0x16, "090009 180003010280 0000");
    EXPECT_EQ(rig.fouls.events, QStringList{"foul timer 0"});
    rig.fouls.events.clear();
    // A home goal clears the guests' exclusions.
    rig.packet(0x16, "090001 180004010280 0000");
    EXPECT_EQ(rig.fouls.events, (QStringList{"clear guest", "show guest", "foul labels"}));
    rig.fouls.events.clear();
    // The ball to the guests: both sides' 20 s exclusions go ...
    rig.packet(0x16, "090001 180004010208 0000");
    EXPECT_EQ(rig.fouls.events, (QStringList{"clear home", "clear guest", "show home", "show guest", "foul labels"}));
    rig.fouls.events.clear();
    // ... or, with 4 min exclusions deleted too, all of the side with the ball.
    o.Delete4minFoulAutomatic = true;
    rig.packet(0x16, "090001 180004010280 0000");
    EXPECT_EQ(rig.fouls.events, (QStringList{"drop home", "show home", "show guest", "foul labels"}));
    rig.fouls.events.clear();
    // Without "Personal Fouls in PC" goals and the clock leave them alone.
    o.PersonalFoulsPC = false;
    rig.packet(0x16, "080009 180009090280 0000");
    EXPECT_EQ(rig.fouls.events, QStringList());
}

TEST(MainGamePacket, AutomaticBrightnessFollowsTheClock) {
    GameRig rig;
    rig.gameHost.options.AutoBrightness = true;
    rig.brightness.BrightnessRunning = 200;
    rig.brightness.BrightnessNotRunning = 50;
    // Byte 09 has the clock running, so the running brightness 200 is sent and stored through the
    // adjustment host.
    rig.packet(0x16, "0C0509 180003010280 04AA");
    EXPECT_EQ(rig.datagrams(), QStringList{"Client Brightness 200"});
    EXPECT_EQ(rig.adjustmentHost.stored, std::vector<int>{200});
    // Still running: brightness does not change, so nothing goes out.
    rig.packet(0x16, "0C0409 180003010280 04AA");
    EXPECT_EQ(rig.datagrams(), QStringList());
    // Byte 01 keeps the colon but stops the clock, so the stopped brightness 50 follows.
    rig.packet(0x16, "0C0401 180003010280 04AA");
    EXPECT_EQ(rig.datagrams(), QStringList{"Client Brightness 50"});
    EXPECT_FALSE(rig.brightness.ClockRunning);
    // Without the option the clock state is not followed.
    rig.gameHost.options.AutoBrightness = false;
    // Byte 09 would mean running again, yet with the option off ClockRunning stays false and
    // nothing is sent.
    rig.packet(0x16, "0C0409 180003010280 04AA");
    EXPECT_EQ(rig.datagrams(), QStringList());
    EXPECT_FALSE(rig.brightness.ClockRunning);
}

TEST(MainGamePacket, BeepWhenATimeoutRunsOut) {
    struct Case {
        const char* name;
        std::vector<int> timeouts;
        bool beep;
    };
    const std::vector<Case> cases = {
        {"3, 1, 0", {3, 1, 0}, true},
        {"3, 0: 1 was never shown", {3, 0}, false},
        {"5, 2, 1, 1, 0", {5, 2, 1, 1, 0}, true},
    };
    for (const Case& c : cases) {
        GameRig rig({"Label 0 Settings 0 55 0 0"});
        // The varied byte is the timeout time: the beep comes when it reaches 0 after a 1 was
        // seen, so 3 then 0 stays silent.
        for (int t : c.timeouts)
            rig.packet(0x16, payload("0A0001 18") + QByteArray(1, char(t)) + payload("0000010000 00"));
        EXPECT_EQ(rig.horn.sounding(), c.beep) << c.name;
        EXPECT_EQ(rig.sound.names(), c.beep ? QStringList{"play horn.wav"} : QStringList()) << c.name;
        if (c.beep) {
            // The timeout beep is one 2000 ms pulse, using the manual horn's file setting with its
            // default.
            EXPECT_EQ(rig.horn.pulseInterval(), 2000) << c.name;
            EXPECT_EQ(rig.gameHost.strings["Sound file for Horn manual"], "horn.wav");
        }
    }
    // The file of the last horn played is used, and the beep needs a time label.
    GameRig rig({"Label 0 Settings 0 55 0 0"});
    // Set as though a horn had already played, so the beep reuses this file.
    rig.horn.HornSoundFile = "660Hz.wav";
    rig.packet(0x16, "0A0001 18 01 0000010000 00");
    rig.packet(0x16, "0A0001 18 00 0000010000 00");
    EXPECT_EQ(rig.sound.names(), QStringList{"play 660Hz.wav"});
    // Label 0 here is bound to the home score, so no time label is in the design.
    GameRig noTimeLabel({"Label 0 Settings 0 58 6 0"});
    noTimeLabel.packet(0x16, "0A0001 18 01 0000010000 00");
    noTimeLabel.packet(0x16, "0A0001 18 00 0000010000 00");
    EXPECT_FALSE(noTimeLabel.horn.sounding());
    // The timeout time on the time labels while it runs.
    GameRig shown({"Label 0 Settings 0 55 0 0"});
    shown.gameHost.options.TimeoutInPlayTime = true;
    shown.packet(0x16, "0A0001 18 2A 0000010000 00");
    // 0x2A is 42, shown on the time label in place of the game time.
    EXPECT_EQ(shown.datagrams(), QStringList{"Label 0 Text 42"});
}

TEST(MainGamePacket, PeriodChangeStopsBlinkingOnlyWithAPeriodLabel) {
    GameRig rig({"Label 3 Settings 0 59 0 0"});
    // The sums over all 18 rows are taken at the first packet, which counts as a change of period.
    rig.fouls.fouls[0][18] = 3;
    rig.fouls.fouls[1][1] = 1;
    rig.packet(0x16, "0C0509 180003010280 04AA");
    EXPECT_EQ(rig.fouls.events, QStringList{"stop blinks"});
    EXPECT_EQ(rig.game->mainPacket().HomeFoulsAtPeriodStart, 3);
    EXPECT_EQ(rig.game->mainPacket().GuestFoulsAtPeriodStart, 1);
    // The period is still 02, so blinking is not stopped again.
    rig.packet(0x16, "0C0409 180003010280 04AA");
    EXPECT_EQ(rig.fouls.events, QStringList{"stop blinks"});
    // A loaded project starts the period afresh.
    rig.game->mainPacket().resetPeriod();
    rig.packet(0x16, "0C0409 180003010280 04AA");
    EXPECT_EQ(rig.fouls.events, (QStringList{"stop blinks", "stop blinks"}));

    GameRig none({"Label 0 Settings 0 55 0 0"});
    none.packet(0x16, "0C0509 180003010280 04AA");
    // A period change from 02 to 03 without a period label leaves the foul model untouched.
    none.packet(0x16, "0C0509 180003010380 04AA");
    EXPECT_EQ(none.fouls.events, QStringList());
}

TEST(MainGamePacket, TennisSetsAreRememberedForSetsOneToFive) {
    GameRig rig({"Label 0 Settings 0 90 6 0", "Label 1 Settings 0 90 7 0", "Label 2 Settings 0 90 6 1",
                 "Label 3 Settings 0 90 6 2", "Label 4 Settings 0 90 0 4"});
    // Tennis set scores are written under the Settings key path.
    const QString key = settingsKeyPath(SettingsKey::Settings);
    // Set 1, games 4:2.
    rig.packet(0x16, "000000000004 0201 0000 00");
    // Nothing is stored while set 1 is current.
    EXPECT_EQ(rig.host.written.count(key + "|Score Tennnis Home1"), 0u);
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 4", "Label 1 Text 2", "Label 2 Text 0", "Label 3 Text 0",
                                            "Label 4 Text 0"}));
    // Set 2: set 1 is stored and shown from the memory.
    rig.packet(0x16, "000000000000 0002 0000 00");
    EXPECT_EQ(rig.host.written[key + "|Score Tennnis Home1"], 4);
    EXPECT_EQ(rig.host.written[key + "|Score Tennnis Guest1"], 2);
    EXPECT_EQ(rig.host.written[key + "|Score Tennnis Home5"], 0);
    rig.packet(0x16, "000000000003 0102 0000 00");
    // Home games per set come first, then guest games: set 1 as 4:2 from memory, set 2 as 3:1 from
    // this packet.
    EXPECT_EQ(rig.game->TennisGames, (TennisGamesArray{4, 3, 0, 0, 0, 2, 1, 0, 0, 0}));
    // Overtime in another sport: period 14 again and again writes nothing
    // outside the five sets.
    const TennisGamesArray before = rig.game->TennisGames;
    for (int i = 0; i < 3; ++i)
        rig.packet(0x16, "0000000000 07 08 0E 00 00 00");
    EXPECT_EQ(rig.game->TennisGames, before);
    EXPECT_EQ(rig.game->mainPacket().TennisSet, 14);
    // Back to set 1: every set starts at 0.
    rig.packet(0x16, "000000000000 0001 0000 00");
    EXPECT_EQ(rig.game->TennisGames, TennisGamesArray{});
    EXPECT_EQ(rig.host.written[key + "|Score Tennnis Home1"], 0);
}

TEST(MainGamePacket, EveryPeriodAndSetByteKeepsTheConsoleRunning) {
    GameRig rig({"Label 0 Settings 0 90 6 0", "Label 1 Settings 0 90 7 4", "Label 2 Settings 0 59 0 0",
                 "Label 3 Settings 0 90 6 -1", "Label 4 Settings 0 60 6 -3", "Label 5 Settings 0 131 0 0"});
    rig.gameHost.options.TimeoutWaterpolo = true;
    for (int set = 0; set < 256; ++set) {
        QByteArray p = payload("0C0509180003010280 04AA");
        // Byte 7 is the period, as in A1, so every value from 0 to 255 passes through the period
        // and tennis code.
        p[7] = char(set);
        rig.packet(0x16, p);
    }
    // The last period seen is kept as it was, 255.
    EXPECT_EQ(rig.game->mainPacket().LastPeriod, 255);
}

class MainGameExports : public ::testing::Test {
protected:
    // Four exports point into a fresh folder, so a test can see exactly which files a packet
    // wrote.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/exp";
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto& [item, name] : {std::pair{ExportItem::Time, "time.txt"},
                                         std::pair{ExportItem::ScoreHome, "ScoreHome.txt"},
                                         std::pair{ExportItem::ScoreGuest, "ScoreGuest.txt"},
                                         std::pair{ExportItem::Period, "Period.txt"}})
            rig.gameHost.exports[item] = {true, folder + "/" + name};
    }
    QByteArray read(const char* name) {
        QFile f(folder + "/" + name);
        // "<absent>" compares unequal to any content a file could hold, so a missing file fails
        // the check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // Emptying the folder makes the next packet's writes show which values changed.
    void removeAll() {
        for (const char* name : {"time.txt", "ScoreHome.txt", "ScoreGuest.txt", "Period.txt"})
            QFile::remove(folder + "/" + name);
    }

    QTemporaryDir dir;
    QString folder;
    GameRig rig{MainDesign};
};

TEST_F(MainGameExports, ValuesAreWrittenWhenTheyChange) {
    rig.packet(0x16, payload(A1));
    // Each file holds the value followed by CR LF.
    EXPECT_EQ(read("time.txt"), "12:05\r\n");
    EXPECT_EQ(read("ScoreHome.txt"), "3\r\n");
    EXPECT_EQ(read("ScoreGuest.txt"), "1\r\n");
    EXPECT_EQ(read("Period.txt"), "2\r\n");
    removeAll();
    rig.packet(0x16, payload(A1));
    // Unchanged values write nothing, so the folder stays empty.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    rig.packet(0x16, payload(A2));
    EXPECT_EQ(read("ScoreHome.txt"), "5\r\n");
    EXPECT_EQ(read("time.txt"), "12:04\r\n");
    // Only the two changed values were written again.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"ScoreHome.txt", "time.txt"}));
    // The colon alone changes the time file.
    rig.packet(0x16, "0C0408 180005010208 04AA");
    EXPECT_EQ(read("time.txt"), "12 04\r\n");
    // Tenths: every new tenth.
    rig.packet(0x16, "000934 180005010208 04AA");
    // 34 then 24 in byte 5 are two different tenths, and the file follows each one, ending at 9.2.
    rig.packet(0x16, "000924 180005010208 04AA");
    EXPECT_EQ(read("time.txt"), "9.2\r\n");
}

TEST_F(MainGameExports, AFailedWriteIsReportedAndTriedAgainWhileTheBoardGoesOn) {
    // Points into a folder that does not exist, so this one write fails.
    rig.gameHost.exports[ExportItem::ScoreHome] = {true, folder + "/missing/ScoreHome.txt"};
    rig.packet(0x16, payload(A1));
    // All 12 datagrams still go out despite the failed export.
    EXPECT_EQ(rig.datagrams().size(), 12);
    EXPECT_EQ(read("time.txt"), "12:05\r\n");
    ASSERT_EQ(rig.host.lines.size(), 1);
    EXPECT_TRUE(rig.host.lines[0].startsWith("Export failed: " + folder + "/missing/ScoreHome.txt: ")) << rig.host.lines[0].toStdString();
    // The same failure again is not reported again; once the folder is
    // there the unchanged score is written.
    rig.packet(0x16, payload(A1));
    EXPECT_EQ(rig.host.lines.size(), 1);
    ASSERT_TRUE(QDir().mkpath(folder + "/missing"));
    rig.packet(0x16, payload(A1));
    // The earlier failure kept the score pending, so it is written although it did not change.
    EXPECT_EQ(read("missing/ScoreHome.txt"), "3\r\n");
    // Written once, it waits for the next change again.
    QFile::remove(folder + "/missing/ScoreHome.txt");
    rig.packet(0x16, payload(A1));
    EXPECT_FALSE(QFile::exists(folder + "/missing/ScoreHome.txt"));
}

TEST_F(MainGameExports, AReadOnlyFileIsNotReplaced) {
    QFile f(folder + "/Period.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old\r\n");
    f.close();
    ReadOnlyFile readOnly(folder + "/Period.txt");
    // Some platforms or users cannot make a file read-only; the test is skipped there.
    if (!readOnly.done())
        GTEST_SKIP() << "no read-only file here";
    rig.packet(0x16, payload(A1));
    EXPECT_EQ(read("Period.txt"), "old\r\n");
    EXPECT_EQ(read("ScoreHome.txt"), "3\r\n");
    // The refused write is reported once in the event log.
    EXPECT_EQ(rig.host.lines.size(), 1);
    // Four files: the read-only Period.txt is kept, and the other three are written.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(MainGamePacket, WithEveryValueSentTheSameCommandsGoOutAgain) {
    GameRig rig(MainDesign);
    rig.packet(0x16, payload(A1));
    const QStringList first = rig.datagrams();
    // From now on the sender sends every value, and the game builds every value again.
    rig.sender.SendOnlyChangedText = false;
    rig.packet(0x16, payload(A1));
    const QStringList again = rig.datagrams();
    EXPECT_EQ(again, (QStringList{"Label 0 Text 12:05", "Label 1 Text 3", "Label 2 Text 1", "Label 3 Text 2",
                                  "Label 4 Text 4", "Label 4 FontColor 65535", "Label 5 Text <", "Label 6 Text ",
                                  "Label 7 Visible 1", "Label 7 Text 24", "Label 8 Text  ", "Label 9 Text 12:05"}));
    // The first packet sent them all too: every label's first value goes out.
    EXPECT_EQ(first, again);
}
