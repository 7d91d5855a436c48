// The settings file as lines: hand-edited files keep every line, program
// files come out as they always did, damaged files are told apart.
#include "platform/registry_document.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace rf = vistrel::platform::regformat;
using rf::Document;

namespace {

// A section path given as separate parts, top first; sections and names are matched regardless of
// case.
const QStringList Settings = {"HKEY_CURRENT_USER", "Software", "ZELK-TIMING", "Vistrel", "Client", "Settings"};

// text() writes CR LF line ends, so expected texts are written with LF and converted here.
QByteArray crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// Types are compared as well as values, because two QVariants can compare equal across numeric
// types, such as an int and a qint64 holding the same number.
void expectSameValues(const rf::SettingsMap& actual, const rf::SettingsMap& expected, const std::string& what) {
    ASSERT_EQ(actual.keys(), expected.keys()) << what;
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        EXPECT_EQ(actual.value(it.key()).typeId(), it.value().typeId()) << what << ": " << it.key().toStdString();
        EXPECT_EQ(actual.value(it.key()), it.value()) << what << ": " << it.key().toStdString();
    }
}

// Encodes without a byte-order mark, as the case names that use it require.
QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

// The file mixes comments, blank lines, a hex value continued on a second line, a deletion value,
// a line that is no entry, a deleted key, and a section of another program.
TEST(RegistryDocument, HandEditedFileKeepsEveryLine) {
    const QByteArray file = "Windows Registry Editor Version 5.00\n"
                            "; Vistrel settings, edited by hand\n"
                            "\n"
                            "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\n"
                            "; the port of the hall\n"
                            "\"UDP Port\"=dword:00000018\n"
                            "\"Big\"=qword:0000000000000001\n"
                            "\"Bin\"=hex:01,02,\\\n"
                            "  03,04\n"
                            "\"Old\"=-\n"
                            "garbage line\n"
                            "\"Work Directory\"=\"/srv/vistrel/\"\n"
                            "@=\"default\"\n"
                            "\n"
                            "[-HKEY_CURRENT_USER\\Software\\Gone]\n"
                            "\"inDeleted\"=\"x\"\n"
                            "\n"
                            "; other programs\n"
                            "[HKEY_CURRENT_USER\\Software\\Other]\n"
                            "\"Multi\"=hex(7):41,00,00,00\n";
    Document document(file);
    // A text line that is no entry still counts as read; only unreadable bytes or cut entries
    // clear complete, as the damaged-file table below shows.
    EXPECT_TRUE(document.complete());
    // Nothing changed: the same lines, with CR LF.
    EXPECT_EQ(document.text(), crlf(file));

    // The name matches "UDP Port" regardless of case; the line keeps its spelling, and 26 is
    // written as 0x1a.
    EXPECT_TRUE(document.setValue(Settings, "udp port", 26));                    // replaced in place
    EXPECT_TRUE(document.setValue(Settings, "Always on Top", 1));                // above the comment of "UDP Port"
    EXPECT_TRUE(document.setValue(Settings, "Zone", QString("z")));             // after the last value
    // false means the document already held this value, so no line changed.
    EXPECT_FALSE(document.setValue(Settings, "Work Directory", QString("/srv/vistrel/"))); // held already
    QStringList files = Settings;
    files.last() = "Files";
    // The new section is placed by order among existing sections, so Client\Files goes before
    // Client\Settings, followed by a blank line.
    EXPECT_TRUE(document.setValue(files, "Last Script File", QString("/a.txt"))); // a new section in order
    // Existing parent parts take the file's spelling, HKEY_CURRENT_USER\Software, and the new part
    // keeps the spelling given.
    EXPECT_TRUE(document.setValue({"hkey_current_user", "software", "zzz"}, "n", 1)); // at the end, parents' spelling
    EXPECT_EQ(document.text(),
              crlf("Windows Registry Editor Version 5.00\n"
                   "; Vistrel settings, edited by hand\n"
                   "\n"
                   "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Files]\n"
                   "\"Last Script File\"=\"/a.txt\"\n"
                   "\n"
                   "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\n"
                   "\"Always on Top\"=dword:00000001\n"
                   "; the port of the hall\n"
                   "\"UDP Port\"=dword:0000001a\n"
                   "\"Big\"=qword:0000000000000001\n"
                   "\"Bin\"=hex:01,02,\\\n"
                   "  03,04\n"
                   "\"Old\"=-\n"
                   "garbage line\n"
                   "\"Work Directory\"=\"/srv/vistrel/\"\n"
                   "@=\"default\"\n"
                   "\"Zone\"=\"z\"\n"
                   "\n"
                   "[-HKEY_CURRENT_USER\\Software\\Gone]\n"
                   "\"inDeleted\"=\"x\"\n"
                   "\n"
                   "; other programs\n"
                   "[HKEY_CURRENT_USER\\Software\\Other]\n"
                   "\"Multi\"=hex(7):41,00,00,00\n"
                   "\n"
                   "[HKEY_CURRENT_USER\\Software\\zzz]\n"
                   "\"n\"=dword:00000001\n"
                   "\n"));
    // What is written reads back as the document holds it.
    expectSameValues(Document(document.text()).values(), document.values(), "rewritten");
}

// When two names differ only in case, the later line is the one read.
TEST(RegistryDocument, NamesDifferingInCaseChangeTheLineThatIsRead) {
    Document document("[HKEY_CURRENT_USER\\K]\n\"Port\"=dword:00000001\n\"PORT\"=dword:00000002\n");
    EXPECT_EQ(*document.value({"hkey_current_user", "k"}, "port"), QVariant(2));
    // Setting 2 changes nothing even though "Port" is spelled like the first line, because the
    // value read is already 2.
    EXPECT_FALSE(document.setValue({"HKEY_CURRENT_USER", "K"}, "Port", 2));
    // Only the line that is read changes; the first line stays as text that is never read.
    EXPECT_TRUE(document.setValue({"HKEY_CURRENT_USER", "K"}, "port", 3));
    EXPECT_EQ(document.text(), crlf("[HKEY_CURRENT_USER\\K]\n\"Port\"=dword:00000001\n\"PORT\"=dword:00000003\n"));
    EXPECT_EQ(Document(document.text()).values().value("HKEY_CURRENT_USER/K/Port"), QVariant(3));
}

// A new section whose first part begins with '-' is written as the whole
// file writer writes it, so that it is no deletion of a key.
TEST(RegistryDocument, ANewSectionBeginningWithAMinusReadsBackAsItself) {
    // format({}) gives the text of an empty map, so the document starts in program-written form.
    Document document(rf::format({}));
    // Written naively, "[-K\Sub]" would read back as deleting a key; the text must instead equal
    // what format writes for these values.
    EXPECT_TRUE(document.setValue({"-K", "Sub"}, "a", 1));
    EXPECT_TRUE(document.setValue({"HKEY_CURRENT_USER"}, "b", QString("x")));
    EXPECT_EQ(document.text(), rf::format(document.values()));
    const Document again(document.text());
    EXPECT_TRUE(again.complete());
    expectSameValues(again.values(), document.values(), "read back");
}

// A file the programs wrote comes out exactly as a whole new file of its
// values would, whatever order the values were set in.
TEST(RegistryDocument, ProgramFilesStayInTheirWrittenForm) {
    // A fixed seed makes every run check the same 200 rounds.
    QRandomGenerator random(20240612);
    // The parts and names include case variants such as Software and software or Port and port, so
    // values that must merge regardless of case keep occurring.
    const QStringList parts = {"HKEY_CURRENT_USER", "Software", "software", "Vistrel", "Client", "a", "B", "%x", "@"};
    const QStringList names = {"", "Port", "port", "Work Directory", "a/b", "Zeta", "ä", "50%"};
    for (int round = 0; round < 200; ++round) {
        rf::SettingsMap map;
        Document built;
        // built starts with no text, grown starts from format's empty file, and both must end as
        // format's text of the same map.
        Document grown(rf::format({}));
        const int count = 1 + random.bounded(12);
        for (int i = 0; i < count; ++i) {
            QStringList section = {"HKEY_CURRENT_USER"};
            for (int depth = random.bounded(3); depth >= 0; --depth)
                section += parts[random.bounded(parts.size())];
            const QString name = names[random.bounded(names.size())];
            const QVariant value = random.bounded(2) ? QVariant(int(random.generate())) : QVariant(QString("v%1").arg(i));
            built.setValue(section, name, value);
            grown.setValue(section, name, value);
        }
        // The map the values make, in the document's spelling.
        map = built.values();
        EXPECT_EQ(built.text(), rf::format(map)) << round;
        EXPECT_EQ(grown.text(), rf::format(map)) << round;
        // After a failing round, the whole text is printed once and the test stops.
        if (HasFailure())
            FAIL() << built.text().toStdString();
    }
}

TEST(RegistryDocument, TellsDamagedFilesFromGoodOnes) {
    const QByteArray good = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
                            "\"Port\"=dword:00000018\r\n\"Dir\"=\"/srv/v\"\r\n";
    // 300 random bytes from a fixed seed sit between good lines and a later value, so 3 values
    // means the lines on both sides of the noise are read.
    QByteArray binary = good;
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i)
        binary += char(random.bounded(256));
    binary += "\r\n\"After\"=\"x\"\r\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        bool complete;
        int values;
    };
    // Each case gives whether the file counts as completely read and how many values come out. A
    // plain NUL after every byte of a value is still complete, while UTF-16 with one odd trailing
    // byte is not.
    const std::vector<Case> cases = {
        {"as written", good, true, 2},
        {"empty", "", true, 0},
        {"LF, no header", "[HKEY_CURRENT_USER\\K]\n\"Port\"=dword:18\n", true, 1},
        {"last line without break", "[HKEY_CURRENT_USER\\K]\n\"Dir\"=\"/srv/v\"", true, 1},
        {"comment last without break", good + "; end", true, 2},
        {"Windows-1252", "[HKEY_CURRENT_USER\\K]\r\n\"Dir\"=\"caf\xE9\"\r\n; \x80 \xE9t\xE9\r\n", true, 1},
        {"UTF-16 LE without mark", utf16(QString::fromUtf8(good) + "\"Ü\"=\"日本\"\r\n", QStringEncoder::Utf16LE),
         true, 3},
        {"UTF-16 BE without mark", utf16(QString::fromUtf8(good), QStringEncoder::Utf16BE), true, 2},
        {"binary among the lines", binary, false, 3},
        {"NULs only", QByteArray(1000, '\0'), false, 0},
        {"cut in a string", good + "\"Name\"=\"Hal", false, 2},
        {"cut in a dword", good + "\"Other\"=dword:0000", false, 3},
        {"cut in a section line", good + "[HKEY_CURRENT_USER\\So", false, 2},
        {"cut in hex data", good + "\"Bin\"=hex:01,02,\\", false, 2},
        {"hex data going on past the last line", good + "\"Bin\"=hex:01,02,\\\r\n", false, 2},
        {"UTF-8 mark with broken bytes", "\xEF\xBB\xBF" + good + "; \xC3\x28\r\n", false, 2},
        {"damaged section line", good + "[\x01HKEY_CURRENT_USER\\K\r\n\"Under\"=\"x\"\r\n", false, 2},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n", true, 0},
        {"NULs in every other byte of a value", "[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"" + QByteArray("x\0", 2).repeated(40) +
             "\"\r\n", true, 1},
        {"UTF-16 with an odd byte", "\xFF\xFE" + utf16(QString::fromUtf8(good), QStringEncoder::Utf16LE) + "x",
         false, 2},
    };
    for (const Case& c : cases) {
        Document document(c.bytes);
        EXPECT_EQ(document.complete(), c.complete) << c.what;
        const rf::SettingsMap values = document.values();
        EXPECT_EQ(values.size(), c.values) << c.what;
        // Written again, the lines that could not be read are gone, the
        // values stay and the file reads completely.
        document.dropUnreadLines();
        // After the unread lines are dropped, the document must count as complete even before it
        // is written.
        EXPECT_TRUE(document.complete()) << c.what;
        const Document again(document.text());
        // The written text must read back completely, with the same values, each of the same type.
        EXPECT_TRUE(again.complete()) << c.what;
        expectSameValues(again.values(), values, c.what);
    }
}

// Only the line with control bytes and the cut last entry go. The comment, the plain text line and
// every value stay, and the last kept line ends with CR LF.
TEST(RegistryDocument, DroppedLinesAreOnlyTheDamagedOnes) {
    Document document(QByteArray("[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\nbin\x01\x02\r\n; kept\r\nhand text\r\n"
                                 "\"b\"=dword:00000002\r\n\"c\"=\"cut"));
    EXPECT_FALSE(document.complete());
    document.dropUnreadLines();
    EXPECT_EQ(document.text(), QByteArray("[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n; kept\r\nhand text\r\n"
                                          "\"b\"=dword:00000002\r\n"));
}
