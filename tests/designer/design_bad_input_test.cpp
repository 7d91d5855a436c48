/*
 * Feeds the design reader damaged, huge, wrongly encoded and out-of-range files, files that are
 * not regular files and one above the size limit. Each bad read must end with a result. After each
 * one, the golden design must still come back byte for byte. goldenBytes, open, writeFile, reSaved
 * and the lines list come from the DesignTest fixture. reSaved runs after every bad case, so
 * anything a bad file leaves on the canvas would show up as a difference from golden.
 */
#include "design_fixture.h"

#include "tests/support/bad_files.h"

#include <QRandomGenerator>

namespace vistrel::designer::test {
namespace {

QByteArray randomBytes(qsizetype size) {
    // Seeded with 21, so the "binary" case holds the same 64 KiB on every run.
    QRandomGenerator random(21);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray repeated(const QByteArray& line, int times) {
    QByteArray bytes;
    // Reserving the full size avoids regrowth for the 10 MB case.
    bytes.reserve(line.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

// Whatever a design file holds, reading it ends with a clear result and
// leaves a canvas that reads and writes the next design exactly.
TEST_F(DesignTest, BadDesignFilesLeaveAUsableCanvas) {
    const QByteArray golden = goldenBytes(false);
    // Numbers past the 32-bit range, negative sizes, style values outside their sets and object
    // numbers outside the tables, each in the design's line form.
    const QByteArray outOfRange =
        "Label 0 Visible 1\r\nLabel 0 X 99999999999\r\nLabel 0 Y -2147483649\r\nLabel 0 Stretch 0\r\n"
        "Label 0 Width 2147483647\r\nLabel 0 Height -7\r\nLabel 0 FontSize 2147483647\r\n"
        "Label 0 FontSize -2147483648\r\nLabel 0 Settings 99999999999 -1 2147483647 x\r\n"
        "Label 0 Color -2147483648\r\nLabel 0 FontCharset 4294967296\r\nShape 0 PWidth -5\r\n"
        "Shape 0 BStyle 9\r\nShape 0 PMode -1\r\nShape 0 Shape 6\r\nShape 0 Visible 1\r\n"
        "Client Width 2147483647\r\nClient Height -1\r\nImage 0 ReloadTime -1\r\nImage 0 ReloadTime 2147483647\r\n"
        "Image 0 Visible 1\r\nLabel 2147483648 Visible 1\r\nShape -1 Visible 1\r\nImage 99 Settings 1 2 3 4\r\n";
    // Every case is expected to read as ok; readable keeps that expectation per case.
    const struct {
        const char* name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"empty", QByteArray(), true},
        {"binary", randomBytes(64 * 1024), true},
        {"truncated", golden.left(golden.size() / 2 + 3), true},
        {"NUL bytes", QByteArray("Label 0 Text a\0b\r\nLabel 0 Visible 1\r\n", 36), true},
        {"10 MB line of one word", repeated("x", 10 * 1024 * 1024), true},
        {"1 MB label text", "Label 0 Visible 1\r\nLabel 0 Text " + repeated("ab ", 350 * 1024), true},
        {"a million lines", repeated("Label 1 Y 5\nx\n", 500 * 1000), true},
        {"numbers out of range", outOfRange, true},
        {"odd UTF-16",
         QByteArray("\xFF\xFE"
                    "L\0a\0b\0\x00\xD8\r\0\n\0X",
                    16),
         true},
        {"UTF-16 BE lone surrogate", QByteArray("\xFE\xFF\xDC\x00\0L\0\r", 8), true},
        {"mixed line ends", "Label 0 Visible 1\rLabel 0 Text a\n\nLabel 0 Y 4\r\n\r\rLabel 0 X 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignRead read = open(writeFile(QStringLiteral("bad.txt"), c.bytes));
        EXPECT_EQ(read.ok(), c.readable) << read.error.toStdString();
        // The golden design must come back unchanged after each bad read, so nothing the bad file
        // left behind may leak into the next save.
        EXPECT_EQ(reSaved(golden, false), golden);
    }
}

TEST_F(DesignTest, FilesThatAreNoDesignFilesAreRefused) {
    // Files that are not regular files are refused with a message, and the oversized one is
    // refused as well and leaves lines empty.
    vistrel::test::BadFiles bad;
    for (const vistrel::test::BadFile& file : bad.nonRegular(QStringLiteral(".txt"))) {
        SCOPED_TRACE(file.name);
        const DesignRead read = open(file.path);
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.error.isEmpty());
    }
    const DesignRead read = open(bad.oversized(platform::FileKind::Design, QStringLiteral(".txt")));
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
} // namespace vistrel::designer::test
