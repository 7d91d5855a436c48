/*
 * Tests for the text-file helpers: decoding bytes by leading mark, then as UTF-8, then as cp1252;
 * encoding with a fallback to UTF-8 with a mark; the OEM code page; splitting and joining lines;
 * reading and writing files; and FileError messages. The helpers build exact byte strings and
 * touch files through QFile directly, so every expectation is checked apart from the code under
 * test. Table tests stream each case name into the failure message so a failing row can be found.
 */
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using namespace vistrel::platform;
using ::testing::HasSubstr;

namespace {

// Bytes of a literal, embedded NULs included.
template <std::size_t N> QByteArray raw(const char (&data)[N]) {
    // N counts the literal's closing NUL, so N - 1 keeps every byte, embedded NULs included:
    // raw("a\0b") has N = 4 and gives 3 bytes, where a plain const char* would stop after "a".
    return QByteArray(data, qsizetype(N - 1));
}

// Expected strings are written as UTF-8 literals and built with fromUtf8, never with decodeText,
// so the code under test does not check itself.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Returns the bytes exactly as stored. A file that cannot be opened yields a marker that equals no
// expected value in these tests, so the comparison fails visibly instead of passing as empty.
QByteArray readRaw(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// A failed open or short write records a fatal failure but returns only from this helper; the
// calling test goes on.
void writeRaw(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

} // namespace

// The out-string is preset to non-empty so the test proves checkCodecs clears it on success; a
// null pointer must also be accepted.
TEST(TextFile, CodecsAreAvailable) {
    QString missing = QStringLiteral("unset");
    EXPECT_TRUE(checkCodecs(&missing));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_TRUE(checkCodecs(nullptr));
}

// With a UTF-8 mark, only the first mark is stripped. UTF-16 marks pick the byte order, and an odd
// last byte or an unpaired surrogate becomes U+FFFD. Without a mark, valid UTF-8 is taken as
// UTF-8. Otherwise every byte is cp1252, and a byte cp1252 leaves undefined, such as 0x81, keeps
// its own code point.
TEST(TextFile, DecodeTable) {
    struct Case {
        const char* name;
        QByteArray input;
        QString expected;
    };
    const QString replacement(QChar::ReplacementCharacter);
    const std::vector<Case> cases = {
        {"empty", QByteArray(), QString()},
        {"ascii", "abc", "abc"},
        {"utf8 bom", raw("\xEF\xBB\xBFh\xC3\xA9"), u("hé")},
        {"utf8 bom only", raw("\xEF\xBB\xBF"), QString()},
        {"only the first mark is removed",
         raw("\xEF\xBB\xBF\xEF\xBB\xBF"
             "a"),
         QString(QChar(0xFEFF)) + "a"},
        {"utf16le bom", raw("\xFF\xFEh\0\xE9\0"), u("hé")},
        {"utf16be bom", raw("\xFE\xFF\0h\0\xE9"), u("hé")},
        {"utf16le bom only", raw("\xFF\xFE"), QString()},
        {"utf16le surrogate pair", raw("\xFF\xFE\x3D\xD8\x00\xDE"), u("😀")},
        {"utf16le odd length", raw("\xFF\xFEh\0i"), "h" + replacement},
        {"utf16be odd length", raw("\xFE\xFF\0"), replacement},
        {"utf16le lone high surrogate",
         raw("\xFF\xFE\x00\xD8"
             "A\0"),
         replacement + "A"},
        {"utf16le lone low surrogate", raw("\xFF\xFE\x00\xDC"), replacement},
        {"utf16le high surrogate at end",
         raw("\xFF\xFE"
             "A\0\x3D\xD8"),
         "A" + replacement},
        {"utf8 without bom", raw("caf\xC3\xA9 \xE2\x82\xAC"), u("café €")},
        {"cp1252 euro", raw("\x80"), u("€")},
        {"cp1252 e acute", raw("caf\xE9"), u("café")},
        {"cp1252 Y diaeresis", raw("\x9F"), u("Ÿ")},
        {"cp1252 undefined byte kept", raw("\x81"), QString(QChar(0x81))},
        {"cp1252 single FF", raw("\xFF"), u("ÿ")},
        {"invalid utf8 truncated", raw("a\xC3"), u("aÃ")},
        {"invalid utf8 continuation", raw("\xC3\x28"), u("Ã(")},
        {"invalid utf8 overlong", raw("\xC0\xAF"), u("À¯")},
        {"invalid utf8 surrogate", raw("\xED\xA0\x80"), u("í\u00A0€")},
        {"nul kept", raw("a\0b"), QString::fromUtf16(u"a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeText(c.input), c.expected) << c.name;
}

// Ansi gives cp1252 only when every character fits and the bytes would decode back unchanged.
// Otherwise the whole text becomes UTF-8 with a mark. For example, "Ã©" is C3 A9 in cp1252, which
// decodeText would read as UTF-8 "é", so it falls back. Plain Utf8 adds a mark only before a
// leading U+FEFF, which decoding then strips, keeping the original.
TEST(TextFile, EncodeTable) {
    struct Case {
        const char* name;
        QString text;
        TextEncoding encoding;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"ansi ascii", "abc", TextEncoding::Ansi, "abc"},
        {"ansi empty", QString(), TextEncoding::Ansi, QByteArray()},
        {"ansi cp1252", u("café €Ÿ"), TextEncoding::Ansi, raw("caf\xE9 \x80\x9F")},
        {"ansi omega falls back", u("Ωmega"), TextEncoding::Ansi, raw("\xEF\xBB\xBF\xCE\xA9mega")},
        {"ansi cjk falls back", u("日本"), TextEncoding::Ansi, raw("\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC")},
        // cp1252 bytes C3 A9 would be read back as UTF-8 "é".
        {"ansi that reads as utf8 falls back", u("Ã©"), TextEncoding::Ansi, raw("\xEF\xBB\xBF\xC3\x83\xC2\xA9")},
        // cp1252 bytes FF FE would be read back as a byte-order mark.
        {"ansi that reads as bom falls back", u("ÿþx"), TextEncoding::Ansi, raw("\xEF\xBB\xBF\xC3\xBF\xC3\xBEx")},
        {"utf16 bom", u("hé"), TextEncoding::Utf16Bom, raw("\xFF\xFEh\0\xE9\0")},
        {"utf16 bom empty", QString(), TextEncoding::Utf16Bom, raw("\xFF\xFE")},
        {"utf16 lone surrogate", QString(QChar(0xD800)), TextEncoding::Utf16Bom, raw("\xFF\xFE\xFD\xFF")},
        {"utf8 bom", u("é"), TextEncoding::Utf8Bom, raw("\xEF\xBB\xBF\xC3\xA9")},
        {"utf8 bom empty", QString(), TextEncoding::Utf8Bom, raw("\xEF\xBB\xBF")},
        {"utf16 be bom", u("hé"), TextEncoding::Utf16BeBom, raw("\xFE\xFF\0h\0\xE9")},
        {"utf16 be surrogate pair", u("😀"), TextEncoding::Utf16BeBom, raw("\xFE\xFF\xD8\x3D\xDE\x00")},
        {"utf8 without bom", u("é Ω"), TextEncoding::Utf8, raw("\xC3\xA9 \xCE\xA9")},
        {"utf8 without bom empty", QString(), TextEncoding::Utf8, QByteArray()},
        // Without a mark of its own, a leading U+FEFF would be read as one.
        {"utf8 leading feff keeps it", QChar(0xFEFF) + QString("x"), TextEncoding::Utf8, raw("\xEF\xBB\xBF\xEF\xBB\xBFx")},
    };
    // Comparing hex dumps makes a failure show the differing bytes rather than unprintable
    // characters.
    for (const Case& c : cases)
        EXPECT_EQ(encodeText(c.text, c.encoding).toHex(' '), c.expected.toHex(' ')) << c.name;
}

// Every text must survive encode then decode in every encoding. The set includes texts chosen to
// collide with mark detection or UTF-8 detection, a CRLF, and U+0081, which cp1252 leaves
// undefined.
TEST(TextFile, EncodeDecodeRoundTrip) {
    const QStringList texts = {QString(),  "plain", u("café € Ÿ"), u("Ωmega"),     u("日本"),
                               u("a 😀 b"), u("Ã©"), u("ï»¿x"),     "line\r\nnext", QString(QChar(0x81))};
    for (TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf16Bom, TextEncoding::Utf8Bom,
                                  TextEncoding::Utf16BeBom, TextEncoding::Utf8}) {
        // Each loop also adds a lone U+FEFF and U+FEFF followed by "a", the cases where a written
        // mark and a text character could be confused.
        for (const QString& text : texts + QStringList{QString(QChar(0xFEFF)), QChar(0xFEFF) + QString("a")})
            EXPECT_EQ(decodeText(encodeText(text, encoding)), text) << text.toStdString() << " " << int(encoding);
    }
}

// A file is written back in the encoding it was read in, byte for byte.
TEST(TextFile, ReadEncodingWritesTheSameBytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // Pure ASCII and invalid UTF-8 are both expected as Ansi; only valid non-ASCII UTF-8 without a
    // mark counts as Utf8.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), TextEncoding::Ansi},
        {"ascii is 8-bit", "a\r\nb\r\n", TextEncoding::Ansi},
        {"cp1252", raw("G\xE4ste \x80\r\n"), TextEncoding::Ansi},
        {"utf8 without bom", raw("G\xC3\xA4ste \xCE\xA9\r\n"), TextEncoding::Utf8},
        {"utf8 bom", raw("\xEF\xBB\xBFG\xC3\xA4ste\r\n"), TextEncoding::Utf8Bom},
        {"utf8 bom ascii", raw("\xEF\xBB\xBF"
                                "abc\r\n"), TextEncoding::Utf8Bom},
        {"utf16 le", raw("\xFF\xFEG\0\xE4\0\r\0\n\0"), TextEncoding::Utf16Bom},
        {"utf16 be", raw("\xFE\xFF\0G\0\xE4\0\r\0\n"), TextEncoding::Utf16BeBom},
        {"invalid utf8 is 8-bit", raw("\xC3\x28\r\n"), TextEncoding::Ansi},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("script.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectEncoding(c.bytes), c.encoding);
        writeRaw(path, c.bytes);
        // Preset to a value most cases do not expect, so a readLines that leaves the out-parameter
        // untouched is caught.
        TextEncoding encoding = TextEncoding::Utf8Bom;
        const QStringList lines = readLines(path, &encoding);
        EXPECT_EQ(encoding, c.encoding);
        // Byte-for-byte equality holds because every non-empty case ends in CRLF, which writeLines
        // puts after each line; the empty case reads as no lines and writes nothing.
        writeLines(path, lines, encoding);
        EXPECT_EQ(readRaw(path).toHex(' '), c.bytes.toHex(' '));
    }
    // A character the loaded encoding lacks: UTF-8 with a mark for 8-bit
    // text, the loaded encoding otherwise.
    writeLines(path, {u("Ω")}, TextEncoding::Ansi);
    // Ω has no cp1252 byte, so Ansi output switches to UTF-8 with a mark.
    EXPECT_EQ(readRaw(path), raw("\xEF\xBB\xBF\xCE\xA9\r\n"));
    writeLines(path, {u("Ω")}, TextEncoding::Utf8);
    // Utf8 stays without a mark, since the text does not start with U+FEFF.
    EXPECT_EQ(readRaw(path), raw("\xCE\xA9\r\n"));
}

TEST(TextFile, OemCodePage) {
    EXPECT_EQ(fromOem(raw("\x80\x81\x82\xE1")), u("Çüéß"));
    // Control codes stay ASCII both ways (ICU's IBM table swaps them).
    EXPECT_EQ(fromOem(raw("\x1A\x1C\x7F")), QString::fromLatin1("\x1A\x1C\x7F"));
    EXPECT_EQ(toOem(QString::fromLatin1("\x1A\x1C\x7F")), raw("\x1A\x1C\x7F"));
    EXPECT_EQ(toOem(u("Çüéß")), raw("\x80\x81\x82\xE1"));
    EXPECT_EQ(toOem(u("€日😀x")), "???x");
    EXPECT_EQ(toOem(QString()), QByteArray());
    EXPECT_EQ(fromOem(QByteArray()), QString());

    // All 256 byte values must survive fromOem then toOem.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toOem(fromOem(all)), all);
}

// CR, LF and CRLF each end one line, and a final break adds no empty line. "\n\r" is LF then CR,
// two breaks rather than one CRLF, so it gives two empty lines. Blanks inside lines are kept.
TEST(TextFile, SplitLinesTable) {
    struct Case {
        const char* name;
        QString text;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"empty", QString(), {}},
        {"one line", "a", {"a"}},
        {"final break makes no empty line", "a\r\n", {"a"}},
        {"two lines", "a\r\nb", {"a", "b"}},
        {"every break kind", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"empty line kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"trailing empty line", "a\r\n\r\n", {"a", ""}},
        {"only a break", "\r\n", {""}},
        {"LF then CR are two breaks", "\n\r", {"", ""}},
        {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"blanks kept", " a \r\n ", {" a ", " "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.text), c.expected) << c.name;
}

// CRLF follows every line, the last included. An empty list gives an empty string, but a list
// holding one empty line gives "\r\n", which is exactly the text splitLines turns back into {""}.
TEST(TextFile, JoinLinesEndsEveryLineWithCrLf) {
    EXPECT_EQ(joinLines({}), QString());
    EXPECT_EQ(joinLines({""}), "\r\n");
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines(splitLines("x\ny\rz")), "x\r\ny\r\nz\r\n");
}

TEST(TextFile, WriteLinesUsesCrLfAndReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.txt");
    const QStringList lines = {u("Heim €"), "", u("Gäste")};

    writeLines(path, lines, TextEncoding::Ansi);
    EXPECT_EQ(readRaw(path), raw("Heim \x80\r\n\r\nG\xE4ste\r\n"));
    EXPECT_EQ(readLines(path), lines);

    writeLines(path, {u("Ωmega")}, TextEncoding::Ansi);
    EXPECT_EQ(readRaw(path), raw("\xEF\xBB\xBF\xCE\xA9mega\r\n"));
    EXPECT_EQ(readLines(path), QStringList{u("Ωmega")});

    writeLines(path, lines, TextEncoding::Utf16Bom);
    // Only the little-endian mark and the first code unit are checked here; the full content is
    // covered by reading it back.
    EXPECT_TRUE(readRaw(path).startsWith(raw("\xFF\xFEH\0")));
    EXPECT_EQ(readLines(path), lines);
}

TEST(TextFile, WriteReplacesLongerFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("replace.txt");
    // The old file is longer than the new text, so a write that did not truncate would leave
    // trailing bytes behind "short".
    writeRaw(path, QByteArray(1000, 'x'));
    writeTextFile(path, "short", TextEncoding::Ansi);
    EXPECT_EQ(readRaw(path), "short");
}

TEST(TextFile, ReadMixedLineBreaksFromFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("mixed.txt");
    writeRaw(path, raw("eins\nzwei\rdrei\r\n\xE9"));
    EXPECT_EQ(readLines(path), (QStringList{"eins", "zwei", "drei", u("é")}));
}

TEST(TextFile, FileErrorsNameThePath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath("missing.txt");
    const QString regular = dir.filePath("regular.txt");
    writeRaw(regular, "data");
    // A path below a regular file can be neither read nor created, because "regular.txt" is not a
    // folder.
    const QString belowRegular = regular + "/sub.txt";
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Case {
        const char* name;
        std::function<void()> action;
        QString path;
    };
    const std::vector<Case> cases = {
        {"read missing", [&] { readTextFile(missing); }, missing},
        {"read lines missing", [&] { readLines(missing); }, missing},
        {"read folder", [&] { readTextFile(folder); }, folder},
        {"read below regular file", [&] { readTextFile(belowRegular); }, belowRegular},
        {"write below regular file", [&] { writeTextFile(belowRegular, "x", TextEncoding::Ansi); }, belowRegular},
        {"write lines below regular file", [&] { writeLines(belowRegular, {"x"}, TextEncoding::Ansi); }, belowRegular},
        {"write folder", [&] { writeTextFile(folder, "x", TextEncoding::Utf8Bom); }, folder},
        {"write into missing folder", [&] { writeTextFile(dir.filePath("no/such.txt"), "x", TextEncoding::Ansi); },
         dir.filePath("no/such.txt")},
    };
    // Each action must throw FileError whose message contains the path involved. Reaching the line
    // after the action means nothing was thrown.
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << ": no FileError";
        } catch (const FileError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.path.toStdString())) << c.name;
        }
    }
    // Failed writes must leave the existing file and folder as they were.
    EXPECT_EQ(readRaw(regular), "data");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
