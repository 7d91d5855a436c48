/*
 * Tests the time texts of QeString. A time is counted in units of 1/10000 s and written as h:mm:ss
 * with up to 4 decimals. FormatTime takes the separators and a leading-zero flag, while
 * FormatTimeLocal and FormatTimeSigned use the separators last given to SetLocaleSeparators. That
 * setting outlives a test, so the signed tests set ':' and '.' again after the local test has set
 * '.' and ','.
 */
#include "common/qestring.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// One second is 10000 units, so 12345 reads as 1.2345 s.
constexpr int kSecond = 10000;
constexpr int kMinute = 60 * kSecond;
constexpr int kHour = 60 * kMinute;

// "␣" in the expected texts below is written as a plain blank.
struct ClockCase {
    int time;
    // -1 picks the number of decimals automatically.
    int decimals;
    // A text longer than the width loses characters at the front: 1:23:45 at width 4 gives "3:45",
    // and "-59:39:08" at width 8 loses its sign.
    int width;
    // Fills the width with zeros and separators instead of blanks: 1:05.4 at width 8 gives
    // ":01:05.4", and 20 s at width 4 gives "0:20".
    bool leadingZeros;
    const char* expected;
};

TEST(FormatTime, Table) {
    // 60 × 10000 + 54321 = 654321 units.
    const int t1m5 = kMinute + 54321;                         // 1 min 5.4321 s
    const int t1h23m45 = kHour + 23 * kMinute + 45 * kSecond; // 1 h 23 min 45 s
    const int t11h6m40 = 11 * kHour + 6 * kMinute + 40 * kSecond;
    // INT_MIN is 2147483648 units, or 214748.3648 s. That is 59 h (212400 s), then 39 min (2340
    // s), leaving 8.3648 s. For negative times the sign stays first and the padding goes after it,
    // as in "-   5.3". -5 units still shows "-" before "0.00".
    const std::vector<ClockCase> cases = {
        {0, -1, 0, false, "0"},
        {0, 2, 0, false, "0.00"},
        {0, -1, 5, false, "    0"},
        {10000, -1, 0, false, "1"},
        {15000, -1, 0, false, "1.5"},
        {12345, -1, 0, false, "1.2345"},
        {123456, 2, 0, false, "12.34"},
        {t1m5, 1, 0, false, "1:05.4"},
        {t1m5, 1, 8, false, "  1:05.4"},
        {t1m5, 1, 8, true, ":01:05.4"},
        {53000, 1, 5, false, "  5.3"},
        {53000, 1, 6, false, "   5.3"},
        {t1h23m45, 2, 0, false, "1:23:45.00"},
        {t11h6m40, 0, 0, false, "11:06:40"},
        {200000, 0, 4, true, "0:20"},
        {2400000, 0, 4, true, "4:00"},
        {t1h23m45, 0, 4, true, "3:45"},
        {-53000, 1, 0, false, "-5.3"},
        {-53000, 1, 7, false, "-   5.3"},
        {-5, 2, 6, false, "- 0.00"},
        {-t1m5, 1, 6, false, "1:05.4"},
        // Automatic decimals drop trailing zeros only.
        {12340, -1, 0, false, "1.234"},
        {12300, -1, 0, false, "1.23"},
        {5, -1, 0, false, "0.0005"},
        // Decimals above 4 act as 4.
        {12345, 5, 0, false, "1.2345"},
        {12345, INT_MAX, 0, false, "1.2345"},
        // Leading zeros with free width: nothing is added in front.
        {53000, 1, 0, true, "5.3"},
        {0, 0, 0, false, "0"},
        // Negative width acts as free width.
        {-53000, 1, -3, false, "-5.3"},
        {0, -1, -1, false, "0"},
        // Extremes: the magnitude of the lowest value is worked in 64 bits.
        {INT_MIN, 0, 0, false, "-59:39:08"},
        {INT_MIN, -1, 0, false, "-59:39:08.3648"},
        {INT_MAX, -1, 0, false, "59:39:08.3647"},
        {INT_MAX, 0, 0, true, "59:39:08"},
        {INT_MIN, 0, 8, false, "59:39:08"},
        {INT_MIN, 0, 9, false, "-59:39:08"},
        {INT_MIN, 0, 10, false, "- 59:39:08"},
    };
    // The trace names every input, so a failing row can be found; comparing std::string prints
    // both texts.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " decimals " << c.decimals << " width " << c.width
                                        << " leading zeros " << c.leadingZeros);
        EXPECT_EQ(QeString::FormatTime(c.time, c.decimals, c.width, ':', '.', c.leadingZeros).toStdString(),
                  c.expected);
    }
}

TEST(FormatTime, HugeWidthPadsWithBlanks) {
    // The sign comes first, then 996 blanks, then "5.3": 1 + 996 + 3 = 1000.
    const QString text = QeString::FormatTime(-53000, 1, 1000, ':', '.', false);
    ASSERT_EQ(text.size(), 1000);
    EXPECT_EQ(text.front(), u'-');
    EXPECT_TRUE(text.endsWith(u"5.3"));
    EXPECT_EQ(text.count(u' '), 1000 - 4);

    // Only the length and the last characters are checked for the zero-filled text.
    const QString zeros = QeString::FormatTime(kMinute, 0, 1000, ':', '.', true);
    ASSERT_EQ(zeros.size(), 1000);
    EXPECT_TRUE(zeros.endsWith(u"0:01:00"));
}

TEST(FormatTime, UsesTheGivenSeparators) {
    EXPECT_EQ(QeString::FormatTime(kHour + 23 * kMinute + 45 * kSecond + 1200, 2, 0, '.', ',', false),
              QString("1.23.45,12"));
}

// FormatTimeLocal takes no separators or leading-zero flag; it pads with blanks, as "  1.05,4"
// shows.
TEST(FormatTimeLocal, UsesLocaleSeparatorsWithoutLeadingZeros) {
    QeString::SetLocaleSeparators('.', ',');
    EXPECT_EQ(QeString::FormatTimeLocal(kMinute + 54321, 1, 8), QString("  1.05,4"));
    EXPECT_EQ(QeString::FormatTimeLocal(-53000, -1, 0), QString("-5,3"));
}

// A sign always leads: '+' for a positive time, a blank for zero or for a value cut to zero, as
// with -99 at 2 decimals. Digits are cut toward zero, not rounded, so 12399 gives "+1.23". Blanks
// of the width go in front of the sign, as in "   -59:39:08".
TEST(FormatTimeSigned, Table) {
    QeString::SetLocaleSeparators(':', '.');
    const int t1m5 = kMinute + 54321;
    const std::vector<ClockCase> cases = {
        {12345, 2, 0, false, "+1.23"},
        {12399, 2, 0, false, "+1.23"},
        {-12345, 2, 0, false, "-1.23"},
        {-99, 2, 0, false, " 0.00"},
        {0, 2, 0, false, " 0.00"},
        {5, -1, 0, false, "+0.0005"},
        {t1m5, 1, 8, false, " +1:05.4"},
        {t1m5, 1, 4, false, "05.4"},
        // Cut toward zero at every precision up to 3 decimals.
        {-9999, 0, 0, false, " 0"},
        {-10000, 0, 0, false, "-1"},
        {-9, 3, 0, false, " 0.000"},
        {-10, 3, 0, false, "-0.001"},
        // With 4 decimals or more nothing is cut.
        {-1, 4, 0, false, "-0.0001"},
        {-1, 9, 0, false, "-0.0001"},
        {0, -1, 0, false, " 0"},
        {-5, -1, 0, false, "-0.0005"},
        {-53000, 1, -2, false, "-5.3"},
        {INT_MIN, 0, 0, false, "-59:39:08"},
        {INT_MIN, 2, 0, false, "-59:39:08.36"},
        {INT_MAX, 0, 0, false, "+59:39:08"},
        {INT_MIN, 0, 12, false, "   -59:39:08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " decimals " << c.decimals << " width " << c.width);
        EXPECT_EQ(QeString::FormatTimeSigned(c.time, c.decimals, c.width).toStdString(), c.expected);
    }
}

TEST(FormatTimeSigned, HugeWidth) {
    QeString::SetLocaleSeparators(':', '.');
    // The padding stays in front of the sign, so the text ends in " +1.23".
    const QString text = QeString::FormatTimeSigned(12345, 2, 1000);
    ASSERT_EQ(text.size(), 1000);
    EXPECT_TRUE(text.endsWith(u" +1.23"));
}

} // namespace
