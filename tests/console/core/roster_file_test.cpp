// The roster file: the bytes written, reading in any order, case and
// encoding, bad files, and Save/Open with their dialogs and questions.
#include "console/core/roster_file.h"
#include "platform/text_file.h"
#include "datagram_recorder.h"
#include "qstring_print.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::platform::IdNo;
using vistrel::platform::IdYes;

namespace {

// One message box as the host received it.
struct Box {
    QString text, caption;
    unsigned flags;
};

// Each dialog is logged with the path it starts from and returns the next queued answer, or an
// empty string (a cancel) when none is left. Each box is recorded and returns the next queued
// answer, or IdNo when none is left.
class FakeRosterHost : public RosterFileHost {
public:
    QStringList saveAnswers; // each dialog takes the next; none left: cancelled
    QStringList openAnswers;
    QStringList dialogs;
    std::vector<Box> boxes;
    std::vector<int> boxAnswers; // each box takes the next; none left: No

    QString saveDialog(const QString& current) override {
        dialogs << "save " + current;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    QString openDialog(const QString& current) override {
        dialogs << "open " + current;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    int showMessageBox(const QString& text, const QString& caption, unsigned flags) override {
        boxes.push_back({text, caption, flags});
        if (boxAnswers.empty())
            return IdNo;
        const int a = boxAnswers.front();
        boxAnswers.erase(boxAnswers.begin());
        return a;
    }
};

// Members are built in the order they are declared, and roster and files are built from bindings,
// sent and host, so those come first. Every command the roster sends is added to sent.
struct RosterFileFixture : ::testing::Test {
    QTemporaryDir dir;
    DesignBindings bindings;
    QStringList sent;
    Roster roster{bindings, [this](const QString& c) { sent << c; }};
    FakeRosterHost host;
    RosterFiles files{roster, host};

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as "<missing>", so a check against expected bytes fails
    // instead of passing on an empty array.
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray utf16le(const QString& text) {
        QStringEncoder e(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(e.encode(text));
    }
    // bind sets the label's entry to {0, content, position, number} and raises MaxLabelIndex so
    // that the label is counted.
    void bind(int label, int content, int position, int number) {
        bindings.DesignLabelTable[size_t(label)] = {0, content, position, number};
        bindings.MaxLabelIndex = std::max(bindings.MaxLabelIndex, label);
    }
    // True only when every number and name in rows 1 to RosterRows of both teams is empty.
    bool allPlayersEmpty() const {
        for (Team t : {Team::Home, Team::Guest})
            for (int row = 1; row <= RosterRows; ++row)
                if (!roster.number(t, row).isEmpty() || !roster.name(t, row).isEmpty())
                    return false;
        return true;
    }
};

} // namespace

TEST_F(RosterFileFixture, WritesUtf16WithMarkAndCrLfInTheFixedOrder) {
    roster.setText(RosterField::teamName(Team::Home), "Lions");
    roster.setText(RosterField::number(Team::Home, 1), "7");
    roster.setText(RosterField::name(Team::Home, 1), "Miller");
    roster.setText(RosterField::name(Team::Guest, 18), QString::fromUtf8("Ødegård ⚽"));
    ASSERT_TRUE(files.SavePlayerFile(path("a.ply")));

    const QByteArray bytes = read(path("a.ply"));
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text = vistrel::platform::decodeText(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 75); // 74 lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], "HomeTeam=Lions");
    EXPECT_EQ(lines[1], "GuestTeam=Guest");
    EXPECT_EQ(lines[2], "HomePlayerNumber1=7");
    EXPECT_EQ(lines[3], "HomePlayerName1=Miller");
    EXPECT_EQ(lines[4], "HomePlayerNumber2=2");
    EXPECT_EQ(lines[5], "HomePlayerName2=");
    EXPECT_EQ(lines[38], "GuestPlayerNumber1=1");
    EXPECT_EQ(lines[73], QString::fromUtf8("GuestPlayerName18=Ødegård ⚽"));
    // The file must be exactly the mark followed by the UTF-16 LE encoding of the decoded text,
    // with no other bytes.
    EXPECT_EQ(bytes, utf16le(text));
    EXPECT_EQ(text.count(u'\n'), 74);
}

TEST_F(RosterFileFixture, SaveThenLoadGivesBackTheSameTexts) {
    // Values with '=' signs, leading or trailing blanks, or non-Latin letters must come back
    // exactly as they were saved.
    const QStringList awkward = {"a=b", "  lead", "=", "x==y", "trail  ", QString::fromUtf8("Ünïcødé €")};
    for (int i = 0; i < awkward.size(); ++i)
        roster.setText(RosterField::name(Team::Guest, i + 1), awkward[i]);
    roster.setText(RosterField::teamName(Team::Home), "=Home=");
    ASSERT_TRUE(files.SavePlayerFile(path("r.ply")));

    DesignBindings b2;
    Roster other(b2, [](const QString&) {});
    FakeRosterHost h2;
    RosterFiles f2(other, h2);
    f2.LoadPlayerFile(path("r.ply"));
    for (const RosterField& f : Roster::fileOrder())
        EXPECT_EQ(other.text(f), roster.text(f)) << f.objectName().toStdString();
}

// The file has only HomeTeam. Every field the file does not name ends up empty, including the
// guest team and the old player name, and the load does not count as a change. Label 5 (content
// 85, position 6) gets "Lions", and labels 6 and 7 get empty text, with label 7 sent last.
TEST_F(RosterFileFixture, ALoadSetsEveryFieldSendsTheLabelsAndCountsAsUnchanged) {
    bind(5, 85, 6, 0);
    bind(6, 85, 7, 0);
    bind(7, 5, 6, 17);
    write("lions.ply", QByteArray("\xEF\xBB\xBF") + "HomeTeam=Lions\r\n");
    roster.setText(RosterField::name(Team::Home, 18), "old");
    sent.clear();

    files.LoadPlayerFile(path("lions.ply"));
    EXPECT_EQ(roster.teamName(Team::Home), "Lions");
    EXPECT_TRUE(roster.teamName(Team::Guest).isEmpty());
    EXPECT_TRUE(allPlayersEmpty());
    EXPECT_FALSE(roster.DataChanged);
    EXPECT_EQ(files.SaveDataFileName, path("lions.ply"));
    EXPECT_TRUE(sent.contains("Label 5 Text Lions"));
    EXPECT_TRUE(sent.contains("Label 6 Text "));
    EXPECT_TRUE(sent.contains("Label 7 Text "));
    EXPECT_EQ(sent.last(), "Label 7 Text "); // the closing refresh of the player labels

    // An edit made after the load counts as a change again.
    roster.setText(RosterField::name(Team::Home, 2), "x");
    EXPECT_TRUE(roster.DataChanged);
}

TEST_F(RosterFileFixture, ReadsAnyOrderCaseLineEndAndEncoding) {
    // Keys match in any letter case. Lines may end in CR, LF or CR LF, and the last line may have
    // no end. The first line for a key wins, so HomeTeam is "X" and not "second". Unknown keys,
    // lines without '=' and empty keys are passed over.
    const QString text = "homeplayername1=Y\rGUESTTEAM=G\nHOMETEAM=X\r\nHomeTeam=second\r\nunknown=1\r\n"
                         "no equals sign\r\n=empty key\r\nGuestPlayerNumber18=99";
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QStringEncoder be(QStringConverter::Utf16BE);
    const std::vector<Case> cases = {
        {"UTF-16 LE", utf16le(text)},
        {"UTF-16 BE", QByteArray("\xFE\xFF", 2) + QByteArray(be.encode(text))},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"no mark", text.toLatin1()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("any.ply", c.bytes);
        files.LoadPlayerFile(path("any.ply"));
        EXPECT_EQ(roster.teamName(Team::Home), "X"); // the first line of a key counts
        EXPECT_EQ(roster.teamName(Team::Guest), "G");
        EXPECT_EQ(roster.name(Team::Home, 1), "Y");
        EXPECT_EQ(roster.number(Team::Guest, 18), "99");
        EXPECT_TRUE(roster.number(Team::Home, 1).isEmpty());
    }
}

TEST_F(RosterFileFixture, WithoutAMarkValidUtf8IsUtf8AndAnythingElseWindows1252) {
    // Without a mark, valid UTF-8 is decoded as UTF-8. Other bytes are read as Windows-1252, where
    // FC is ü and 80 is €.
    write("utf8.ply", QByteArray("HomeTeam=M\xC3\xBCller"));
    files.LoadPlayerFile(path("utf8.ply"));
    EXPECT_EQ(roster.teamName(Team::Home), QString::fromUtf8("Müller"));
    write("ansi.ply", QByteArray("HomeTeam=M\xFCller \x80"));
    files.LoadPlayerFile(path("ansi.ply"));
    EXPECT_EQ(roster.teamName(Team::Home), QString::fromUtf8("Müller €"));
}

TEST_F(RosterFileFixture, BadFilesLoadWhatTheyHoldAndNothingElse) {
    QByteArray binary(64 * 1024, '\0');
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator rng(12);
    for (char& c : binary)
        c = char(rng.bounded(256));
    const QByteArray good = utf16le("HomeTeam=Lions\r\nGuestPlayerName3=Doe\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString home; // expected home team name
    };
    // Dropping the last byte of the UTF-16 text leaves the HomeTeam line whole. Keeping 12 bytes
    // leaves the mark and "HomeT", which is no key. A NUL byte stays inside the value.
    const std::vector<Case> cases = {
        {"binary", binary, ""},
        {"binary with a mark", QByteArray("\xFF\xFE") + binary, ""},
        {"truncated in a character", good.left(good.size() - 1), "Lions"},
        {"truncated in a key", good.left(12), ""},
        {"only a mark", QByteArray("\xFF\xFE"), ""},
        {"empty", QByteArray(), ""},
        {"no keys", QByteArray("just some text\r\nand more\r\n"), ""},
        {"nul bytes", QByteArray("HomeTeam=A\0B\r\n", 14), QString::fromLatin1("A\0B", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roster is set to defaults before each case, so an expected empty home name shows
        // that the load itself cleared it.
        roster.setDefaults();
        write("bad.ply", c.bytes);
        EXPECT_NO_THROW(files.LoadPlayerFile(path("bad.ply")));
        EXPECT_EQ(roster.teamName(Team::Home), c.home);
        EXPECT_FALSE(roster.DataChanged);
    }
}

// A 10 MB line without '=' does not hide the keys after it. The 10 MB value is cut to
// RosterFieldMaxLength, and the 20 s limit catches a load that grows much faster than the file.
TEST_F(RosterFileFixture, TenMegabyteLinesNeitherHideTheKeysNorOverflowTheFields) {
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += QByteArray(10 * 1024 * 1024, 'j'); // a junk line without "="
    bytes += "\r\nHomeTeam=";
    bytes += QByteArray(10 * 1024 * 1024, 'n'); // a 10 MB value
    bytes += "\r\nGuestTeam=Tigers\r\n";
    write("huge.ply", bytes);
    QElapsedTimer clock;
    clock.start();
    files.LoadPlayerFile(path("huge.ply"));
    EXPECT_LT(clock.elapsed(), 20000); // linear: well under a second in a release build
    EXPECT_EQ(roster.teamName(Team::Guest), "Tigers");
    EXPECT_EQ(roster.teamName(Team::Home).size(), RosterFieldMaxLength);
}

TEST_F(RosterFileFixture, AMissingFileChangesNothingAndAnUnreadableOneIsReported) {
    roster.setText(RosterField::teamName(Team::Home), "Keep");
    // A missing file and a folder both change nothing and show no box.
    files.LoadPlayerFile(path("missing.ply"));
    files.LoadPlayerFile(dir.path()); // a folder is no roster file
    EXPECT_EQ(roster.teamName(Team::Home), "Keep");
    EXPECT_TRUE(host.boxes.empty());

    // Larger than any roster: refused with the open box, nothing changed.
    {
        QFile big(path("big.ply"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The file gets one byte more than MaxFileSize without anything being written into it.
        ASSERT_TRUE(big.resize(RosterFileContents::MaxFileSize + 1));
    }
    EXPECT_THROW(files.LoadPlayerFile(path("big.ply")), vistrel::platform::FileError);
    host.openAnswers << path("big.ply");
    // Through OpenDataFileClick the same refusal shows one box with flags 0, and the roster is
    // kept.
    files.OpenDataFileClick();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Clear Data?");
    EXPECT_EQ(host.boxes[0].caption, "Could not open data file!");
    EXPECT_EQ(host.boxes[0].flags, 0u);
    EXPECT_EQ(roster.teamName(Team::Home), "Keep");
}

TEST_F(RosterFileFixture, OpenAsksForTheFileAndStartsWhereTheLastSaveWrote) {
    ASSERT_TRUE(files.SavePlayerFile(path("s.ply")));
    roster.setText(RosterField::teamName(Team::Home), "Changed");
    // The open dialog starts at the file last saved. A cancel leaves the roster as it is.
    files.OpenDataFileClick(); // cancelled
    EXPECT_EQ(host.dialogs, QStringList{"open " + path("s.ply")});
    EXPECT_EQ(roster.teamName(Team::Home), "Changed");

    host.openAnswers << path("s.ply");
    files.OpenDataFileClick();
    // The file was saved with the default home name, so loading it brings "Home" back, records the
    // file name and clears the changed flag.
    EXPECT_EQ(roster.teamName(Team::Home), "Home");
    EXPECT_EQ(files.SaveDataFileName, path("s.ply"));
    EXPECT_FALSE(roster.DataChanged);
}

TEST_F(RosterFileFixture, SaveAsksForANameOnlyWhenNoneIsKnownOrTheButtonAsks) {
    roster.setText(RosterField::teamName(Team::Home), "A");
    // With no name known, the save dialog opens with an empty path. A cancel returns false and the
    // data stays changed.
    EXPECT_FALSE(files.SaveDataClick(RosterFiles::Sender::Other)); // no name: dialog, cancelled
    EXPECT_EQ(host.dialogs, QStringList{"save "});
    EXPECT_TRUE(roster.DataChanged);

    host.saveAnswers << path("one.ply");
    EXPECT_TRUE(files.SaveDataClick(RosterFiles::Sender::Other));
    EXPECT_EQ(files.SaveDataFileName, path("one.ply"));
    // A save through the dialog sets both the save name and the open name and clears the changed
    // flag.
    EXPECT_EQ(files.OpenDataFileName, path("one.ply"));
    EXPECT_FALSE(roster.DataChanged);

    host.dialogs.clear();
    roster.setText(RosterField::teamName(Team::Home), "B");
    EXPECT_TRUE(files.SaveDataClick(RosterFiles::Sender::Other)); // known name, no dialog
    EXPECT_TRUE(host.dialogs.isEmpty());
    // mid(2) drops the mark, so this looks for the line's UTF-16 bytes inside the file.
    EXPECT_TRUE(read(path("one.ply")).contains(utf16le("HomeTeam=B").mid(2)));

    host.saveAnswers << path("two.ply");
    // SaveDataButton always asks, starting from the current name, even when a name is known.
    EXPECT_TRUE(files.SaveDataClick(RosterFiles::Sender::SaveDataButton)); // the button always asks
    EXPECT_EQ(host.dialogs, QStringList{"save " + path("one.ply")});
    EXPECT_EQ(files.SaveDataFileName, path("two.ply"));
    EXPECT_TRUE(QFile::exists(path("two.ply")));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(RosterFileFixture, AReadOnlyFileAsksAgainUntilNoAndStaysAsItWas) {
    write("ro.ply", "old");
    ASSERT_TRUE(QFile::setPermissions(path("ro.ply"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    files.SaveDataFileName = path("ro.ply");
    roster.setText(RosterField::teamName(Team::Home), "New");
    // Each failed write shows a box. IdYes tries again and IdNo gives up, so Yes, Yes, No gives
    // three boxes and a false result.
    host.boxAnswers = {IdYes, IdYes, IdNo};

    EXPECT_FALSE(files.SaveDataClick(RosterFiles::Sender::Other));
    ASSERT_EQ(host.boxes.size(), 3u);
    for (const Box& b : host.boxes) {
        EXPECT_EQ(b.text, "Save Data?");
        EXPECT_EQ(b.caption, "Data changed. Save?");
        EXPECT_EQ(b.flags, 36u);
    }
    // The read-only file keeps its old bytes and the data stays changed.
    EXPECT_EQ(read(path("ro.ply")), "old");
    EXPECT_TRUE(roster.DataChanged);
    QFile::setPermissions(path("ro.ply"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(RosterFileFixture, AFailedWriteKeepsTheOldFileAndOffersTheRetry) {
    // The folder vanishes under a known roster file: the write fails.
    QDir(dir.path()).mkdir("gone");
    const QString p = dir.filePath("gone/r.ply");
    files.SaveDataFileName = p;
    ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
    roster.setText(RosterField::teamName(Team::Home), "New");
    // The failed write's own box, answered IdOk, is followed by the "Save Data?" box, answered
    // IdNo, so the click returns false.
    host.boxAnswers = {vistrel::platform::IdOk, IdNo};

    EXPECT_FALSE(files.SaveDataClick(RosterFiles::Sender::Other));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Could not save data. Try again?");
    EXPECT_EQ(host.boxes[0].caption, "Could not save data file!");
    EXPECT_EQ(host.boxes[0].flags, 0u);
    EXPECT_EQ(host.boxes[1].text, "Save Data?");
    EXPECT_TRUE(roster.DataChanged);
}

TEST_F(RosterFileFixture, ASaveReplacesTheOldFileWhole) {
    write("keep.ply", "old contents");
    roster.setText(RosterField::teamName(Team::Home), "Newer");
    QString error;
    // The file gets exactly the bytes rosterFileBytes builds for the roster, replacing all of the
    // old contents.
    EXPECT_TRUE(writeRosterFile(path("keep.ply"), roster, &error)) << error.toStdString();
    EXPECT_EQ(read(path("keep.ply")), rosterFileBytes(roster));
    // Written beside it and renamed over it: nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.ply"});
    // A name that cannot be written gives the reason and no file.
    EXPECT_FALSE(writeRosterFile(dir.filePath("no/such/folder/r.ply"), roster, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Through the real sender to 127.0.0.1 with "Send only changed Text": a
// load sends each label value that changed, once, and nothing else.
TEST(RosterLoadDatagrams, OnlyChangedValuesLeave) {
    // Labels 0 and 1 have content 85, labels 2 to 19 have content 4 + i % 4, and the rest 86.
    // Positions alternate between 6 and 7, and numbers are i % 18.
    QTemporaryDir dir;
    vistrel::test::LoopbackSender l;
    DesignBindings bindings;
    for (int i = 0; i < 40; ++i)
        bindings.DesignLabelTable[size_t(i)] = {0, i < 2 ? 85 : i < 20 ? 4 + i % 4 : 86, 6 + i % 2, i % 18};
    bindings.MaxLabelIndex = 39;
    for (bool ask : {false, true}) {
        SCOPED_TRACE(ask ? "asking the cache first" : "every command to the sender");
        // Each pass starts with an empty sender cache, so the first pass leaves nothing behind for
        // the second.
        l.sender.cache().clear();
        Roster roster(bindings, [&](const QString& c) { l.sender.SendDisplayCommand(c); });
        // In the second pass the roster asks the sender whether a label already shows a value
        // before sending it. Both passes must send the same commands.
        if (ask)
            roster.setShowsAlready([&](int label, QStringView p, QStringView v) { return l.sender.showsAlready(label, p, v); });
        FakeRosterHost host;
        RosterFiles files(roster, host);
        ASSERT_TRUE(files.SavePlayerFile(dir.filePath("a.ply")));
        roster.setText(RosterField::teamName(Team::Guest), "Tigers");
        roster.setText(RosterField::name(Team::Home, 3), "Smith");
        ASSERT_TRUE(files.SavePlayerFile(dir.filePath("b.ply")));

        files.LoadPlayerFile(dir.filePath("a.ply"));
        roster.SendNamesToLabels();
        // This take discards what the first load and SendNamesToLabels sent, so each later take
        // counts only one load.
        l.take();
        files.LoadPlayerFile(dir.filePath("a.ply"));
        EXPECT_TRUE(l.take().isEmpty());
        files.LoadPlayerFile(dir.filePath("b.ply"));
        // Loading b.ply sends only the two values that differ from a.ply: the guest team name for
        // label 1, and "Smith" for each label whose i is even and whose i % 18 is 2.
        QStringList expected{"Label 1 Text Tigers"};
        for (int i = 2; i < 20; ++i)
            if (i % 2 == 0 && i % 18 == 2) // home player names of row 3
                expected << QStringLiteral("Label %1 Text Smith").arg(i);
        EXPECT_EQ(l.take(), expected);
        // Going back to a.ply sends the same labels again, now with "Guest" and an empty name.
        files.LoadPlayerFile(dir.filePath("a.ply"));
        expected.replaceInStrings("Tigers", "Guest").replaceInStrings("Smith", "");
        EXPECT_EQ(l.take(), expected);
    }
}
