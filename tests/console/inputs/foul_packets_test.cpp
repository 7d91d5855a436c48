// The foul and penalty packets 0x02, 0x0D, 0x1B and 0x1D: labels, colours
// and blinking, the Player tab's counters and penalty display, the foul
// export files, and who counts the fouls.
#include "game_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::console;
using namespace vistrel::test;

namespace {

const QStringList FoulDesign = {
    "Label 0 FontColor 16777215", "Label 0 Settings 0 62 6 0", "Label 1 Settings 0 62 7 0",
    "Label 2 Settings 0 64 6 0",  "Label 3 Settings 0 61 6 0", "Label 4 Settings 0 91 0 0",
    "Label 5 Settings 0 92 0 0",  "Label 6 Settings 0 75 6 0", "Label 7 Settings 0 76 6 0",
    "Label 8 Settings 0 79 7 0",
};

// Player 1: home 2, guest 1; player 3: home 4.
const char* B02a = "21 00 40 00000000000000000000000000";
// Player 1: home 5.
const char* B02b = "51 00 40 00000000000000000000000000";
// Home penalty 1:05 of player 7, nothing else, guest misconduct 2:00 of 11.
const char* B1D = "010507 AAAAAAAAAAAAAAAAAAAAAAAA 02000B";

} // namespace

// Each changed label sends its text, and a label whose colour changes also sends its colour. Label
// 0 gets no colour datagram: its design line already holds 16777215, the colour it keeps at count
// 2. Label 1 (guest, 1) does get one, and label 2 (player 3, at 4) gets 65535.
TEST(FoulPackets, PersonalFoulsWithTheirColours) {
    GameRig rig(FoulDesign);
    rig.packet(0x02, B02a);
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 2", "Label 1 Text 1", "Label 1 FontColor 16777215",
                                            "Label 2 Text 4", "Label 2 FontColor 65535"}));
    // The counters are indexed [side][player], side 0 home and 1 guest, as B02a's comment gives
    // them.
    EXPECT_EQ(rig.fouls.fouls[0][1], 2);
    EXPECT_EQ(rig.fouls.fouls[1][1], 1);
    EXPECT_EQ(rig.fouls.fouls[0][3], 4);
    // The maximum: the colour and one blink.
    rig.packet(0x02, B02b);
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 5", "Label 0 FontColor 255"}));
    EXPECT_EQ(rig.fouls.events, QStringList{"blink 0"});
    // The same packet again changes nothing: no datagram and no second blink while the count stays
    // at its maximum of 5.
    rig.packet(0x02, B02b);
    EXPECT_EQ(rig.datagrams(), QStringList());
    EXPECT_EQ(rig.fouls.events, QStringList{"blink 0"});
}

TEST(FoulPackets, PlayerByContentOrByNumber) {
    // Player 3's byte: content 64, or content 62 with number index 2;
    // numbers beyond player 16 and labels off the sides get nothing.
    GameRig rig({"Label 0 Settings 0 64 6 0", "Label 1 Settings 0 64 7 0", "Label 2 Settings 0 62 6 2",
                 "Label 3 Settings 0 62 6 16", "Label 4 Settings 0 62 0 0", "Label 5 Settings 0 62 6 200",
                 "Label 6 Settings 0 62 6 15"});
    // Each byte holds two counts, home in the high digit and guest in the low one. 0x31 gives
    // player 3 home 3 and guest 1, and the last byte 0x12 is player 16's home 1 and guest 2. The
    // number index counts from 0, so index 2 is player 3 and 15 is player 16. Indexes 16 and 200
    // fall outside, and label 4's side 0 is skipped.
    rig.packet(0x02, "00 00 31 000000000000000000000000 12");
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 0 Text 3", "Label 0 FontColor 16777215", "Label 1 Text 1",
                                            "Label 1 FontColor 16777215", "Label 2 Text 3",
                                            "Label 2 FontColor 16777215", "Label 6 Text 1",
                                            "Label 6 FontColor 16777215"}));
    EXPECT_EQ(rig.fouls.fouls[0][16], 1);
    EXPECT_EQ(rig.fouls.fouls[1][16], 2);
}

TEST(FoulPackets, TeamFoulsAndLastFoulAreAlwaysShown) {
    for (bool pc : {false, true}) {
        GameRig rig(FoulDesign);
        rig.gameHost.options.PersonalFoulsPC = pc;
        // 0x17 is shown in decimal as 23 and 0xAA as a blank. Unlike packet 0x02, the result is
        // the same whether or not the PC counts the personal fouls.
        rig.packet(0x0D, "AA 07 09 17");
        EXPECT_EQ(rig.datagrams(), (QStringList{"Label 3 Text  ", "Label 4 Text 9", "Label 5 Text 23"})) << pc;
    }
}

TEST(FoulPackets, PenaltyTimes) {
    struct Case {
        unsigned char m, s;
        bool leading, blankFF;
        QString text;
    };
    // Leading minutes keep a zero minute ("0:09"); without them a zero minute is dropped but the
    // seconds stay two digits ("09"). Minutes of 0xAA leave the bare seconds ("9"), and seconds of
    // 0xAA give a blank. 0xFF seconds are blank only when blankFF is set, else printed ("5:255").
    // Seconds above 59 with no minutes print as they are ("123").
    const std::vector<Case> cases = {
        {1, 5, true, false, "1:05"},    {12, 30, true, false, "12:30"}, {0, 9, true, false, "0:09"},
        {0, 9, false, false, "09"},     {3, 9, false, false, "3:09"},   {0xAA, 9, true, false, "9"},
        {5, 0xAA, true, false, " "},    {5, 0xFF, true, true, " "},     {5, 0xFF, true, false, "5:255"},
        {0, 123, false, false, "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoulPackets::penaltyTime(c.m, c.s, c.leading, c.blankFF), c.text)
            << int(c.m) << " " << int(c.s) << " " << c.leading;
    // The caption form gives an empty string rather than a blank for 255 seconds or 0xAA minutes.
    EXPECT_EQ(FoulPackets::penaltyCaptionTime(2, 5), "2:05");
    EXPECT_EQ(FoulPackets::penaltyCaptionTime(2, 255), "");
    EXPECT_EQ(FoulPackets::penaltyCaptionTime(0xAA, 5), "");
}

TEST(FoulPackets, PenaltiesAndTheirExportFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GameRig rig(FoulDesign);
    const QString time = dir.path() + "/FoulTimeHome1.txt";
    const QString player = dir.path() + "/FoulPlayerHome1.txt";
    // Each export item maps to whether it is written and its file path.
    rig.gameHost.exports[ExportItem::FoulTimeHome1] = {true, time};
    rig.gameHost.exports[ExportItem::FoulPlayerHome1] = {true, player};
    rig.packet(0x1D, B1D);
    EXPECT_EQ(rig.datagrams(), (QStringList{"Label 6 Text 1:05", "Label 7 Text 7", "Label 8 Text 2:00"}));
    // The Player tab's eight penalty captions: only the home time and player are filled, the guest
    // misconduct is not among them.
    EXPECT_EQ(rig.gameHost.penalty,
              (std::array<QString, PenaltyLabelCount>{"1:05", "7", "", "", "", "", "", ""}));
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    };
    // Export files hold the caption followed by CRLF.
    EXPECT_EQ(read(time), "1:05\r\n");
    EXPECT_EQ(read(player), "7\r\n");
    // Unchanged captions write nothing.
    QFile::remove(time);
    QFile::remove(player);
    // With the files deleted, the identical packet recreates neither, so a file is written only
    // when its caption changes.
    rig.packet(0x1D, B1D);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // A cleared penalty empties its file; 0xFF seconds count as blank on
    // the Player tab too.
    rig.packet(0x1D, "01FF07 AAAAAAAAAAAAAAAAAAAAAAAA 02000B");
    // Label 7 is not resent because player 7 is unchanged; for the same reason the player file
    // stays absent while the time file is rewritten empty.
    EXPECT_EQ(rig.datagrams(), QStringList{"Label 6 Text  "});
    EXPECT_EQ(rig.gameHost.penalty[0], "");
    EXPECT_EQ(read(time), "\r\n");
    EXPECT_FALSE(QFile::exists(player));
}

TEST(FoulPackets, LeadingMinutesAndTennisPoints) {
    GameRig rig(FoulDesign);
    rig.packet(0x1D, "000507 AAAAAAAAAAAAAAAAAAAAAAAA 02000B");
    EXPECT_EQ(rig.datagrams().value(0), "Label 6 Text 0:05");
    GameRig off(FoulDesign);
    // The DisplayLeadingMinutes option decides between "0:05" and "05" for the same bytes.
    off.gameHost.options.DisplayLeadingMinutes = false;
    off.packet(0x1D, "000507 AAAAAAAAAAAAAAAAAAAAAAAA 02000B");
    EXPECT_EQ(off.datagrams().value(0), "Label 6 Text 05");

    GameRig tennis({"Label 0 Settings 0 88 6 0", "Label 1 Settings 0 88 7 0", "Label 2 Settings 0 76 6 0",
                    "Label 3 Settings 0 80 7 0"});
    tennis.packet(0x1D, "0A28FF 000000000000 002E AA 000000000000 00");
    EXPECT_EQ(tennis.datagrams(), (QStringList{"Label 0 Text A", "Label 1 Text 46", "Label 2 Text  ",
                                               "Label 3 Text 0"}));
    tennis.packet(0x1D, "0028FF 000000000000 0AAA AA 000000000000 00");
    // Labels 2 and 3 are unchanged and not resent; label 1 gets an empty text, not a blank.
    EXPECT_EQ(tennis.datagrams(), (QStringList{"Label 0 Text 40", "Label 1 Text "}));
}

TEST(FoulPackets, SetScoresAndPenaltyTimesOfTheOtherModel) {
    GameRig rig({"Label 6 Settings 0 90 6 0", "Label 7 Settings 0 90 7 3", "Label 8 Settings 0 90 7 4",
                 "Label 9 Settings 0 90 6 5", "Label 10 Settings 0 90 6 -1", "Label 11 Settings 0 93 6 0",
                 "Label 12 Settings 0 94 7 0"});
    rig.packet(0x1B, "07 04 03 06 07 05 AA AA AA 09");
    // Label 6 (home, index 0) and label 8 (guest, index 4) show the 7 and 9 stored in TennisGames
    // slots 0 and 9. Labels 9 and 10, with indexes 5 and -1, send nothing. Label 11 shows the
    // first two bytes as the time "7:04".
    EXPECT_EQ(rig.datagrams(),
              (QStringList{"Label 6 Text 7", "Label 8 Text 9", "Label 11 Text 7:04", "Label 12 Text  "}));
    EXPECT_EQ(rig.game->TennisGames, (TennisGamesArray{7, 0, 0, 0, 0, 0, 0, 0, 0, 9}));
}

TEST(FoulPackets, NothingWhileThePcCountsTheFouls) {
    QTemporaryDir dir;
    GameRig rig(FoulDesign);
    rig.gameHost.options.PersonalFoulsPC = true;
    rig.gameHost.exports[ExportItem::FoulTimeHome1] = {true, dir.path() + "/t.txt"};
    rig.game->TennisGames[0] = 3;
    rig.packet(0x02, B02a);
    rig.packet(0x1D, B1D);
    rig.packet(0x1B, "07 04 03 06 07 05 AA AA AA 09");
    // With PersonalFoulsPC set, all three packet kinds are ignored: no datagram, no counter, no
    // caption, no export file, and TennisGames keeps its earlier 3.
    EXPECT_EQ(rig.datagrams(), QStringList());
    EXPECT_EQ(rig.fouls.fouls[0][1], 0);
    EXPECT_EQ(rig.gameHost.penalty[0], "");
    EXPECT_EQ(rig.game->TennisGames[0], 3);
    EXPECT_FALSE(QFile::exists(dir.path() + "/t.txt"));
}
