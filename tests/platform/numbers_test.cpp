/*
 * Table tests for the number parsers parseInt, parseInt64, strToIntDef and parseDottedAddress.
 * They accept only ASCII decimal digits with at most one leading sign. No whitespace, no prefixes
 * and no other Unicode digits or signs are allowed, and range is checked at the 32-bit and 64-bit
 * limits. Every text lists the result of both integer parsers side by side, so a text valid for 64
 * bits but not for 32 shows exactly where the two differ.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace vistrel::platform;

namespace {

// Both expectations are stored as qint64 so one table can hold values that only parseInt64
// accepts.
struct IntCase {
    QString text;
    std::optional<qint64> value32; // parseInt
    std::optional<qint64> value64; // parseInt64
};

// Used in SCOPED_TRACE so a failure shows the quoted text, including leading or trailing
// whitespace.
std::string describe(const QString& text) {
    return "text \"" + text.toStdString() + "\"";
}

} // namespace

TEST(Numbers, ParseIntTable) {
    // The cases sit on both sides of plus and minus 2^31 and 2^63. The 32-digit text of zeros
    // followed by 42 shows that leading zeros are accepted however many there are, so length alone
    // does not count as overflow.
    const std::vector<IntCase> cases = {
        {"0", 0, 0},
        {"5", 5, 5},
        {"+5", 5, 5},
        {"-5", -5, -5},
        {"-0", 0, 0},
        {"007", 7, 7},
        {"2147483647", 2147483647LL, 2147483647LL},
        {"-2147483648", -2147483648LL, -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"-2147483649", std::nullopt, -2147483649LL},
        {"9223372036854775807", std::nullopt, 9223372036854775807LL},
        {"-9223372036854775808", std::nullopt, std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"18446744073709551616", std::nullopt, std::nullopt},
        {QString(200, u'9'), std::nullopt, std::nullopt},
        {"00000000000000000000000000000042", 42, 42},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"- 5", std::nullopt, std::nullopt},
        {"\t5", std::nullopt, std::nullopt},
        {"5\n", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {QString::fromUtf8("\uFF15"), std::nullopt, std::nullopt},         // full-width 5
        {QString::fromUtf8("1\uFF12"), std::nullopt, std::nullopt},        // 1 and full-width 2
        {QString::fromUtf8("\u0665"), std::nullopt, std::nullopt},         // Arabic-Indic 5
        {QString::fromUtf8("\u00B2"), std::nullopt, std::nullopt},         // superscript 2
        {QString::fromUtf8("\uFF0B5"), std::nullopt, std::nullopt},        // full-width plus
        {QString::fromUtf8("\u22125"), std::nullopt, std::nullopt},        // minus sign U+2212
        {QString(QChar(u'5')) + QChar(u'\0'), std::nullopt, std::nullopt}, // embedded NUL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.text));
        const auto v32 = parseInt(c.text);
        // parseInt's result is widened to optional<qint64> so that it compares with value32 in one
        // type.
        EXPECT_EQ(v32 ? std::optional<qint64>(*v32) : std::nullopt, c.value32);
        EXPECT_EQ(parseInt64(c.text), c.value64);
    }
}

// The default is returned for every text parseInt rejects: out of range as in 2147483648, empty,
// with a leading space, or hex.
TEST(Numbers, StrToIntDefFallsBackOnlyForNonNumbers) {
    EXPECT_EQ(strToIntDef(u"12", -1), 12);
    EXPECT_EQ(strToIntDef(u"-2147483648", 7), -2147483648LL);
    EXPECT_EQ(strToIntDef(u"2147483648", 7), 7);
    EXPECT_EQ(strToIntDef(u"", 7), 7);
    EXPECT_EQ(strToIntDef(u" 12", 7), 7);
    EXPECT_EQ(strToIntDef(u"0x0C", 7), 7);
}

// An address needs exactly four decimal parts, each from 0 to 255. Leading zeros are read as
// decimal, so 010 gives 10 and 008 gives 8, and any number of them is allowed, as 0000255 shows.
// Signs, spaces, hex, non-ASCII digits and the single-number form 2130706433 are rejected.
TEST(Numbers, ParseDottedAddressTable) {
    using Address = std::array<int, 4>;
    const std::vector<std::pair<QString, std::optional<Address>>> cases = {
        {"010.255.255.255", Address{10, 255, 255, 255}},
        {"192.168.001.023", Address{192, 168, 1, 23}},
        {"0.0.0.0", Address{0, 0, 0, 0}},
        {"255.255.255.255", Address{255, 255, 255, 255}},
        {"127.0.0.1", Address{127, 0, 0, 1}},
        {"008.009.000.077", Address{8, 9, 0, 77}},
        {"0000255.1.1.1", Address{255, 1, 1, 1}},
        {"256.1.1.1", std::nullopt},
        {"1.1.1.256", std::nullopt},
        {"1.1.1", std::nullopt},
        {"1.1.1.1.1", std::nullopt},
        {"1.1.1.", std::nullopt},
        {".1.1.1", std::nullopt},
        {"1..1.1", std::nullopt},
        {"", std::nullopt},
        {"...", std::nullopt},
        {"1.1.1.1 ", std::nullopt},
        {" 1.1.1.1", std::nullopt},
        {"1. 1.1.1", std::nullopt},
        {"+1.1.1.1", std::nullopt},
        {"-1.1.1.1", std::nullopt},
        {"0x7f.0.0.1", std::nullopt},
        {"localhost", std::nullopt},
        {"99999999999999999999999.1.1.1", std::nullopt},
        {QString::fromUtf8("\uFF11.1.1.1"), std::nullopt},
        {"2130706433", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(describe(text));
        // std::optional<std::array> compares presence first and then all four parts.
        EXPECT_EQ(parseDottedAddress(text), expected);
    }
}
