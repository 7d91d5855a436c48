/*
 * Table tests for QeString's number and field texts. IntToStrWidth pads to a width, with zeros
 * after the sign or with blanks in front, and keeps only the rightmost characters when the text is
 * longer. IntToStrAligned takes any pad character. ByteToHex and BytesToHex write 0x and two
 * upper-case digits per byte. ExtractField picks one field of a separated text, counting from 1.
 */
#include "common/qestring.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A width of zero or below leaves the text at its natural length.
struct WidthCase {
    int value;
    int width;
    bool zeroFill;
    const char* expected;
};

// Traced: -123 at width 3 with zero fill keeps the sign and the last two digits, giving "-23". In
// blank mode at width 2 it keeps the rightmost two characters, giving "23". Zero in blank mode at
// a fixed width shows as blanks only.
TEST(IntToStrWidth, Table) {
    const std::vector<WidthCase> cases = {
        {5, 3, true, "005"},
        {-5, 3, true, "-05"},
        {-123, 3, true, "-23"},
        {-123, 4, true, "-123"},
        {1234, 3, true, "234"},
        {0, 2, false, "  "},
        {0, 2, true, "00"},
        {-5, 3, false, " -5"},
        {12, 3, false, " 12"},
        {42, 1, false, "2"},
        {7, 0, true, "7"},
        // Free width keeps the plain text, zero included.
        {0, 0, false, "0"},
        {-7, 0, false, "-7"},
        {-7, -4, true, "-7"},
        {0, 1, false, " "},
        // Blank mode cuts the sign away with the higher digits.
        {-123, 2, false, "23"},
        {-5, 1, true, "-"},
        // Extremes: the magnitude of the lowest value is worked in 64 bits.
        {INT_MIN, 0, true, "-2147483648"},
        {INT_MIN, 0, false, "-2147483648"},
        {INT_MIN, 11, true, "-2147483648"},
        {INT_MIN, 12, true, "-02147483648"},
        {INT_MIN, 3, true, "-48"},
        {INT_MIN, 12, false, " -2147483648"},
        {INT_MAX, 12, true, "002147483647"},
        {INT_MAX, 2, false, "47"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " width " << c.width << " zero fill " << c.zeroFill);
        EXPECT_EQ(QeString::IntToStrWidth(c.value, c.width, c.zeroFill).toStdString(), c.expected);
    }
}

TEST(IntToStrAligned, OtherPadCharacters) {
    EXPECT_EQ(QeString::IntToStrAligned(5, 4, '*'), QString("***5"));
    // The pad character goes between the sign and the digits, as zeros do.
    EXPECT_EQ(QeString::IntToStrAligned(-5, 4, '*'), QString("-**5"));
    // A blank as pad character is pad mode, not blank mode.
    EXPECT_EQ(QeString::IntToStrAligned(0, 2, ' '), QString(" 0"));
    // A blank pad keeps the sign first and gives "- 5", where blank mode gives " -5".
    EXPECT_EQ(QeString::IntToStrAligned(-5, 3, ' '), QString("- 5"));
}

TEST(IntToStrAligned, HugeWidth) {
    const QString text = QeString::IntToStrAligned(-42, 1000, '0');
    ASSERT_EQ(text.size(), 1000);
    EXPECT_EQ(text.front(), u'-');
    EXPECT_TRUE(text.endsWith(u"042"));
    // A pad character of 0 is expected to act as blank mode, so the zero value becomes 1000
    // blanks.
    EXPECT_EQ(QeString::IntToStrAligned(0, 1000, 0), QString(1000, u' '));
}

TEST(HexTexts, ByteToHex) {
    EXPECT_EQ(QeString::ByteToHex(0xD1), QString("0xD1"));
    EXPECT_EQ(QeString::ByteToHex(0x05), QString("0x05"));
    EXPECT_EQ(QeString::ByteToHex(0), QString("0x00"));
    EXPECT_EQ(QeString::ByteToHex(0xFF), QString("0xFF"));
    // Only the low 8 bits count.
    EXPECT_EQ(QeString::ByteToHex(0x1AB), QString("0xAB"));
    // -1 has all of its low bits set, and INT_MIN has none.
    EXPECT_EQ(QeString::ByteToHex(-1), QString("0xFF"));
    EXPECT_EQ(QeString::ByteToHex(INT_MIN), QString("0x00"));
}

TEST(HexTexts, BytesToHexJoinsWithSingleBlanks) {
    const unsigned char bytes[] = {0xD1, 0x05, 0x00, 0xAA};
    EXPECT_EQ(QeString::BytesToHex(bytes, 4), QString("0xD1 0x05 0x00 0xAA"));
    EXPECT_EQ(QeString::BytesToHex(bytes, 2), QString("0xD1 0x05"));
    EXPECT_EQ(QeString::BytesToHex(bytes, 1), QString("0xD1"));
    EXPECT_EQ(QeString::BytesToHex(bytes, 0), QString());
    // A count of zero or below, or a null pointer, gives empty text.
    EXPECT_EQ(QeString::BytesToHex(bytes, -1), QString());
    EXPECT_EQ(QeString::BytesToHex(bytes, INT_MIN), QString());
    EXPECT_EQ(QeString::BytesToHex(nullptr, 3), QString());
    for (int count : {-1, 0, 1, 2, 4})
        EXPECT_EQ(QeString::BytesToHexText(bytes, count), QeString::BytesToHex(bytes, count)) << count;
}

struct FieldCase {
    const char* text;
    int n;
    const char* separator;
    const char* expected;
};

TEST(ExtractField, Table) {
    // Field numbers of 1 and below give the first field, and numbers past the last field give
    // empty text. Empty fields between adjacent separators still count. With "::" in "a:::b" the
    // first match splits, so field 2 is ":b".
    const std::vector<FieldCase> cases = {
        {"192.168.1.23", 2, ".", "168"},
        {"192.168.1.23", 4, ".", "23"},
        {"192.168.1.23", 5, ".", ""},
        {"a..b", 3, ".", "b"},
        {"abc", 1, ".", "abc"},
        {"a..b", 2, ".", ""},
        {"192.168.1.23", 1, ".", "192"},
        {"192.168.1.23", 0, ".", "192"},
        {"192.168.1.23", -5, ".", "192"},
        {"192.168.1.23", INT_MAX, ".", ""},
        {"", 1, ".", ""},
        {".", 1, ".", ""},
        {".", 2, ".", ""},
        {"a.", 3, ".", ""},
        {"a::b::c", 2, "::", "b"},
        {"a::b::c", 3, "::", "c"},
        {"a:::b", 2, "::", ":b"},
        {"x\ty", 2, "\t", "y"},
        // An empty separator is never found: the text is one field.
        {"abc", 1, "", "abc"},
        {"abc", 2, "", ""},
        {"abc", INT_MAX, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" field " << c.n << " separator \"" << c.separator
                                        << "\"");
        EXPECT_EQ(QeString::ExtractField(QString::fromUtf8(c.text), c.n, QString::fromUtf8(c.separator)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ExtractField, KeepsUtf16Text) {
    // The separator and the text hold characters beyond ASCII, and the third field comes back
    // unchanged.
    EXPECT_EQ(QeString::ExtractField(QString::fromUtf8("Müller\u00A0Jörg\u00A0\u4E2D"), 3, QString(QChar(0xA0))),
              QString::fromUtf8("\u4E2D"));
}

} // namespace
