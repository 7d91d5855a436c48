// The registry-export text form of the settings store.
#include "platform/registry_format.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace rf = vistrel::platform::regformat;

namespace {

// Map keys are slash-separated paths that start with the root name; format writes them back as
// bracketed sections with backslashes, as the expected text further down shows.
const QString Section = "HKEY_CURRENT_USER/Software/ZELK-TIMING/Vistrel/Client/Settings/";

// Same keys, and values of the same type and content.
void expectSameMap(const rf::SettingsMap& actual, const rf::SettingsMap& expected) {
    // ASSERT ends the helper at the first difference in keys, so the checks of each value below
    // run only when both maps hold exactly the same keys.
    ASSERT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const QVariant got = actual.value(it.key());
        // The type id is checked apart from the content, so a value that comes back as another
        // type is reported as such.
        EXPECT_EQ(got.typeId(), it.value().typeId()) << it.key().toStdString();
        EXPECT_EQ(got, it.value()) << it.key().toStdString();
    }
}

// Test texts are given as QString and handed to parse as UTF-8 bytes.
rf::SettingsMap parseText(const QString& text) {
    return rf::parse(text.toUtf8());
}

} // namespace

// Every name, the empty one included, must encode to a non-empty string with no '/', since '/'
// separates the parts of a map key, and must decode back exactly; "%", "%2F" and "%25" check that
// an escape character already in the input is itself escaped.
TEST(RegistryFormat, NameEncodingRoundTripsAndHidesSlashes) {
    for (const QString name : {"", "plain", "/", "a/b", "%", "%2F", "%25", "50%/x", "back\\slash", "@"}) {
        const QString encoded = rf::encodeName(name);
        EXPECT_FALSE(encoded.contains(u'/')) << name.toStdString();
        EXPECT_FALSE(encoded.isEmpty()) << name.toStdString();
        EXPECT_EQ(rf::decodeName(encoded), name) << name.toStdString();
    }
}

TEST(RegistryFormat, ValuesRoundTripThroughText) {
    rf::SettingsMap map;
    // These stress the quoted form: backslashes and quotes that need escaping, a trailing
    // backslash, three kinds of line break, surrounding blanks, text that looks like other value
    // syntax, and characters outside ASCII, one of them outside the basic plane.
    const QStringList texts = {"",
                               "/srv/vistrel/",
                               "C:\\Program Files\\Vistrel\\",
                               "say \"hi\"",
                               "trailing backslash\\",
                               "\"",
                               "\\\"",
                               "line\nbreak\r\nand\rreturn",
                               "  blanks kept  ",
                               "=;[]@ dword:00000001 hex:00",
                               "Grüße, ĳ, 日本語, 😀",
                               "tab\there"};
    for (int i = 0; i < texts.size(); ++i)
        map.insert(Section + "S" + QString::number(i), texts[i]);
    // The extremes of a signed 32-bit int; the lowest is written as -2147483647 - 1 because the
    // literal 2147483648 does not fit in int.
    const QList<int> numbers = {0, 1, 24, -1, -24, 2147483647, -2147483647 - 1};
    for (int i = 0; i < numbers.size(); ++i)
        map.insert(Section + "I" + QString::number(i), numbers[i]);
    // Names may hold any character.
    const QStringList names = {"", "@", "a/b", "50%", "with \"quotes\"", "back\\slash", "new\nline", "Ünï"};
    // Each name goes through encodeName before it joins the key, so "a/b" stays one value name and
    // adds no key level.
    for (const QString& name : names)
        map.insert(Section + rf::encodeName(name), name + " value");
    // A key part that itself holds slashes, encoded the same way, and a value directly below the
    // root with no sub-key.
    map.insert("HKEY_CURRENT_USER/" + rf::encodeName("Key/With/Slashes") + "/v", 7);
    map.insert("HKEY_CURRENT_USER/v", 8);

    // One full round trip: the map is formatted to text and parsed back, and keys, types and
    // contents must all match.
    expectSameMap(rf::parse(rf::format(map)), map);
}

TEST(RegistryFormat, WritesTheExportText) {
    rf::SettingsMap map;
    map.insert(Section + "Work Directory", QString("/srv/vistrel/"));
    map.insert(Section + "UDP Port", 24);
    map.insert(Section + "Negative", -2);
    map.insert(Section + "Quote", QString("a \"b\" \\c"));
    map.insert(Section + "%", QString("default"));
    map.insert("HKEY_CURRENT_USER/Software/ZELK-TIMING/Vistrel/Ports/COM3", QString("/dev/pts/4"));
    map.insert("HKEY_CURRENT_USER/Software/ZELK-TIMING/Vistrel/Client/x", 255);

    // CRLF line ends; a header and a blank line; sections and the names within each in sorted
    // order; the map name "%" written as @; integers as eight lowercase hex digits, so 24 is
    // 00000018, 255 is 000000ff and -2 is fffffffe in two's complement.
    const QByteArray expected = "Windows Registry Editor Version 5.00\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client]\r\n"
                                "\"x\"=dword:000000ff\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                                "@=\"default\"\r\n"
                                "\"Negative\"=dword:fffffffe\r\n"
                                "\"Quote\"=\"a \\\"b\\\" \\\\c\"\r\n"
                                "\"UDP Port\"=dword:00000018\r\n"
                                "\"Work Directory\"=\"/srv/vistrel/\"\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Ports]\r\n"
                                "\"COM3\"=\"/dev/pts/4\"\r\n"
                                "\r\n";
    EXPECT_EQ(rf::format(map), expected);
}

// An empty map still gets the header and the blank line after it, and empty input parses to an
// empty map.
TEST(RegistryFormat, EmptyMapIsTheHeaderOnly) {
    EXPECT_EQ(rf::format({}), QByteArray("Windows Registry Editor Version 5.00\r\n\r\n"));
    EXPECT_TRUE(rf::parse({}).isEmpty());
}

// dword data is read as 32-bit two's complement, so ffffffff is -1 and 80000000 the lowest int;
// fewer than eight digits are accepted ("18" gives 24), as are an upper-case type word and
// upper-case hex digits.
TEST(RegistryFormat, ReadsDwordsAsSigned32Bit) {
    const auto map = parseText("[HKEY_CURRENT_USER\\K]\n"
                               "\"a\"=dword:ffffffff\n"
                               "\"b\"=dword:80000000\n"
                               "\"c\"=dword:18\n"
                               "\"d\"=DWORD:0000001A\n"
                               "\"e\"=dword:7fffffff\n");
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/a"), QVariant(-1));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/b"), QVariant(-2147483647 - 1));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/c"), QVariant(24));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/d"), QVariant(26));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/e"), QVariant(2147483647));
}

// Plain UTF-8, UTF-8 with its byte order mark, and UTF-16 in both byte orders with their marks
// must all give the same two values; the "ï" makes a wrong decoding show up in the string.
TEST(RegistryFormat, ReadsEveryEncodingWithByteOrderMark) {
    const QString text = "Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                         "\"Work Directory\"=\"/srv/vïstrel/\"\r\n"
                         "\"UDP Port\"=dword:00000018\r\n";
    QStringEncoder le(QStringEncoder::Utf16LE);
    QStringEncoder be(QStringEncoder::Utf16BE);
    // Each byte order mark is put by hand in front of the encoded text.
    const QList<QByteArray> files = {
        text.toUtf8(),
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        QByteArray("\xFF\xFE") + QByteArray(le.encode(text)),
        QByteArray("\xFE\xFF") + QByteArray(be.encode(text)),
    };
    for (const QByteArray& bytes : files) {
        const auto map = rf::parse(bytes);
        EXPECT_EQ(map.size(), 2);
        EXPECT_EQ(map.value(Section + "Work Directory"), QVariant(QString("/srv/vïstrel/")));
        EXPECT_EQ(map.value(Section + "UDP Port"), QVariant(24));
    }
}

// Bytes that are not valid UTF-8 are read as Windows-1252, so 0xE9 becomes é and 0x80 the euro
// sign.
TEST(RegistryFormat, TextThatIsNotUtf8IsWindows1252) {
    const auto map = rf::parse("[HKEY_CURRENT_USER\\K]\n\"a\"=\"caf\xE9 \x80\"\n");
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/a").toString(), QString("café €"));
}

// Value types other than string and dword are kept as the bytes of their text, type word included;
// a hex value continued by a trailing backslash is joined with the next line, its leading blanks
// dropped, and the line after it still parses; the result must also survive a round trip.
TEST(RegistryFormat, OtherValueTypesAreKeptAsWritten) {
    const auto map = parseText("[HKEY_CURRENT_USER\\K]\n"
                               "\"bin\"=hex:01,02,ff\n"
                               "\"multi\"=hex(7):41,00,00,00,\\\n"
                               "  00,00\n"
                               "\"after\"=\"x\"\n");
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/bin"), QVariant(QByteArray("hex:01,02,ff")));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/multi"), QVariant(QByteArray("hex(7):41,00,00,00,00,00")));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/K/after"), QVariant(QString("x")));
    expectSameMap(rf::parse(rf::format(map)), map);
}

// Section paths and value names compare without regard to case, so the second section merges into
// the first and the later Port replaces the earlier one.
TEST(RegistryFormat, NamesDifferingInCaseAreOneEntry) {
    const auto map = parseText("[HKEY_CURRENT_USER\\Software\\Vistrel]\n"
                               "\"Port\"=dword:00000001\n"
                               "[hkey_current_user\\SOFTWARE\\vistrel]\n"
                               "\"PORT\"=dword:00000002\n"
                               "\"Other\"=\"o\"\n");
    ASSERT_EQ(map.size(), 2);
    // The stored key keeps the spelling of the first section and name, while the value is the one
    // read last.
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/Software/Vistrel/Port"), QVariant(2));
    EXPECT_EQ(map.value("HKEY_CURRENT_USER/Software/Vistrel/Other"), QVariant(QString("o")));
}

// Each broken line sits between two good ones, and only the good ones may survive: a bad line must
// neither add a value nor disturb the line after it.
TEST(RegistryFormat, GarbledLinesAreSkipped) {
    // Unclosed quotes, text after the closing quote, a missing '=', empty, too long, prefixed or
    // signed dword data, bad or odd-length hex, unknown type words, the deletion marker '-', an
    // unquoted name other than '@', a comment and a leading NUL character.
    const QStringList garbled = {
        "garbage",
        "\"unterminated=\"x\"",
        "\"a\"=\"b\" trailing",
        "\"a\"=\"b",
        "\"a\"=\"b\\",
        "\"a\"",
        "\"a\"=",
        "\"a\" \"b\"",
        "=\"x\"",
        "\"a\"=dword:",
        "\"a\"=dword:123456789",
        "\"a\"=dword:0x12",
        "\"a\"=dword:-1",
        "\"a\"=dword:+1",
        "\"a\"=dword:zz",
        "\"a\"=hex:zz",
        "\"a\"=hex:123",
        "\"a\"=hexagon",
        "\"a\"=-",
        "\"a\"=string",
        "@x=\"y\"",
        "; a comment",
        QString(QChar(0)) + "\"a\"=\"b\"",
    };
    for (const QString& line : garbled) {
        const auto map =
            parseText("[HKEY_CURRENT_USER\\K]\n\"before\"=\"1\"\n" + line + "\n\"after\"=dword:00000002\n");
        EXPECT_EQ(map.keys(), QStringList({"HKEY_CURRENT_USER/K/after", "HKEY_CURRENT_USER/K/before"}))
            << line.toStdString();
    }
}

// A value needs a usable section above it: none at the start of the text, an unclosed bracket, an
// empty name, a name of only backslashes and a "[-" deletion section all make the values below
// them skipped until a good section comes.
TEST(RegistryFormat, ValuesOutsideAUsableSectionAreSkipped) {
    const auto map = parseText("\"top\"=\"x\"\n"
                               "[unclosed\n\"a\"=\"x\"\n"
                               "[]\n\"b\"=\"x\"\n"
                               "[\\\\]\n\"c\"=\"x\"\n"
                               "[-HKEY_CURRENT_USER\\Gone]\n\"d\"=\"x\"\n"
                               "[HKEY_CURRENT_USER\\Kept]\n\"e\"=\"x\"\n");
    EXPECT_EQ(map.keys(), QStringList({"HKEY_CURRENT_USER/Kept/e"}));
}

// "[-" deletes a key on import: a section whose first part begins with '-'
// is written after a backslash, which reads as an empty part and is skipped.
TEST(RegistryFormat, SectionsBeginningWithAMinusReadBackAsThemselves) {
    // Each case holds the input text, the one key it must yield, and the section line that format
    // must write for it.
    const struct {
        QByteArray file;
        QString key;
        QByteArray sectionLine;
    } cases[] = {
        {"[\\-]\n\"\"=hex:", "-/%", "[\\-]"},
        {"[\\-K\\Sub]\n\"a\"=dword:00000001", "-K/Sub/a", "[\\-K\\Sub]"},
        {"[\\\\--]\n\"a\"=\"x\"", "--/a", "[\\--]"},
        {"[HKEY_CURRENT_USER\\-K]\n\"a\"=\"x\"", "HKEY_CURRENT_USER/-K/a", "[HKEY_CURRENT_USER\\-K]"},
    };
    // Reading must give exactly one key; writing must put the leading backslash back, so the
    // section does not read as a deletion, and the written text must parse to the same map.
    for (const auto& c : cases) {
        const rf::SettingsMap read = rf::parse(c.file);
        EXPECT_EQ(read.keys(), QStringList{c.key}) << c.file.toStdString();
        const QByteArray written = rf::format(read);
        EXPECT_TRUE(written.contains("\r\n" + c.sectionLine + "\r\n")) << written.toStdString();
        expectSameMap(rf::parse(written), read);
    }
}

TEST(RegistryFormat, RandomTextNeitherCrashesNorChangesOnRewrite) {
    // Lines put together from pieces that the parser reacts to, often well
    // formed, sometimes broken, with bytes that are not text among them.
    const QList<QByteArray> starts = {"", "", "", " ", "[", ";", "\xFF", QByteArray(1, 0)};
    const QList<QByteArray> names = {"\"a\"", "\"A\"", "\"b\\\\c\"", "\"q\\\"\"", "\"n\\n\"",
                                     "@",     "\"\"",  "\"x",        "\"%2F/\"",  "\"\xE9\""};
    const QList<QByteArray> equals = {"=", "=", "=", " = ", "", "=="};
    const QList<QByteArray> data = {
        "\"v\"",           "\"\"",           "\"a\\\\b\"", "\"a\\\"b\"", "\"\\r\\n\"",      "\"open",
        "dword:00000018",  "DWORD:ffffffff", "dword:1",    "dword:",     "dword:123456789", "hex:01,02",
        "hex(7):41,00,\\", "  00,00",        "hex:zz",     "-",          "\"\xC3\xA9\"",    "\"\xC3\""};
    const QList<QByteArray> ends = {"", "", "", " ", "\"", "]", "\\", "\r"};
    const QList<QByteArray> sections = {"[HKEY_CURRENT_USER\\K]",
                                        "[hkey_current_user\\k]",
                                        "[HKEY_CURRENT_USER\\K\\Sub]",
                                        "[-HKEY_CURRENT_USER\\K]",
                                        "[]",
                                        "[HKEY_LOCAL_MACHINE\\X"};
    // Draws one element of the list, each equally likely.
    const auto pick = [](QRandomGenerator& random, const QList<QByteArray>& list) {
        return list[random.bounded(list.size())];
    };
    // A fixed seed makes every run build the same thousand inputs, so a failure repeats.
    QRandomGenerator random(20240611);
    int withValues = 0;
    for (int round = 0; round < 1000; ++round) {
        // One input in eight begins with the UTF-8 byte order mark.
        QByteArray bytes = random.bounded(8) == 0 ? "\xEF\xBB\xBF" : "";
        // Every input opens with a good section, so that well-formed value lines have somewhere to
        // land.
        bytes += "[HKEY_CURRENT_USER\\K]\n";
        const int lines = random.bounded(12);
        for (int i = 0; i < lines; ++i) {
            // About one line in six is a section line: good, differing only in case, deeper,
            // deleting, empty or unclosed.
            if (random.bounded(6) == 0)
                bytes += pick(random, sections);
            else
                bytes += pick(random, starts) + pick(random, names) + pick(random, equals) + pick(random, data) +
                         pick(random, ends);
            // Line ends mix LF and CRLF at random.
            bytes += random.bounded(2) ? "\n" : "\r\n";
        }
        const auto first = rf::parse(bytes);
        // Counts the rounds in which at least one value survived parsing.
        withValues += first.isEmpty() ? 0 : 1;
        // What was read is written so that it reads back the same.
        expectSameMap(rf::parse(rf::format(first)), first);
        // Checked after each round, so the hex dump of the first failing input is printed and FAIL
        // returns from the test there.
        if (HasFailure())
            FAIL() << "input: " << bytes.toHex().toStdString();
    }
    EXPECT_GT(withValues, 200); // the inputs do reach the value parser
}
