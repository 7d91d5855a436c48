// Words of command, design and project lines.
#include "console/core/command_word.h"
#include "display/command_words.h"
#include "qstring_print.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vistrel::console;

// Words count from 1 and split at every single blank, so a double or leading blank yields an empty
// word. A number past the end repeats the last word, which is empty after a trailing blank. A
// number of 0 or less gives the first word.
TEST(GetCommandWord, SplitsAtSingleBlanksAndRepeatsTheLastWord) {
    struct Case {
        const char* line;
        int n;
        const char* word;
    };
    const Case cases[] = {
        {"Label 3 Text Home Team", 1, "Label"},
        {"Label 3 Text Home Team", 2, "3"},
        {"Label 3 Text Home Team", 4, "Home"},
        {"Label 3 Text Home Team", 5, "Team"},
        {"Label 3 Text Home Team", 9, "Team"},
        {"Client Clear", 2, "Clear"},
        {"Client Clear", 7, "Clear"},
        {"Label  3", 2, ""},
        {"Label  3", 3, "3"},
        {" Label", 1, ""},
        {"", 1, ""},
        {"", 5, ""},
        {"Design 3 StartEvent", 4, "StartEvent"},
        {"Design 3", 3, "3"},
        {"Label 3 Text ", 4, ""},
        {"Label 3 Text ", 5, ""},
        {"one", 0, "one"},
        {"a b", -2, "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCommandWord(c.line, c.n), c.word) << c.line << " / " << c.n;
        // The display client splits words by the same rule.
        EXPECT_EQ(GetCommandWord(c.line, c.n), vistrel::display::GetWord(c.line, c.n)) << c.line << " / " << c.n;
    }
}

// Only a whole word equal to the property matches, wherever it stands: TextX is skipped, and in
// "Label Text Text 5" word 2 matches. The value is everything after that word and one blank, with
// inner blanks and backslashes kept; nothing after it gives an empty value.
TEST(GetCommandWord, ValueIsTheRestBehindTheFirstPropertyWordAndBlank) {
    EXPECT_EQ(valueBehind(u"Label 3 Text Home Team", u"Text"), u"Home Team");
    EXPECT_EQ(valueBehind(u"Label 3 Text Text 5", u"Text"), u"Text 5");
    EXPECT_EQ(valueBehind(u"Label Text Text 5", u"Text"), u"Text 5");
    EXPECT_EQ(valueBehind(u"Label 3 TextX Text 5", u"Text"), u"5");
    EXPECT_EQ(valueBehind(u"Label 3 Text", u"Text"), u"");
    EXPECT_EQ(valueBehind(u"Label 3 Text ", u"Text"), u"");
    EXPECT_EQ(valueBehind(u"Client File My Designs\\a b.txt", u"File"), u"My Designs\\a b.txt");
}

// A word that is not a plain integer, including one with a trailing blank, returns the fallback.
// Overflow clamps to the largest long long, and to its negation rather than the minimum. numberOr
// rejects a hex prefix but accepts a leading plus.
TEST(GetCommandWord, IndexWordsKeepNumbersBeyond32BitsOutsideTheTables) {
    EXPECT_EQ(indexWord(u"12", 149), 12);
    EXPECT_EQ(indexWord(u"-1", 149), -1);
    EXPECT_EQ(indexWord(u"x", 149), 149);
    EXPECT_EQ(indexWord(u"", 0), 0);
    EXPECT_EQ(indexWord(u"1 ", 0), 0);
    EXPECT_EQ(indexWord(u"99999999999", 0), 99999999999LL);
    EXPECT_EQ(indexWord(u"99999999999999999999999", 0), std::numeric_limits<long long>::max());
    EXPECT_EQ(indexWord(u"-99999999999999999999999", 0), -std::numeric_limits<long long>::max());
    EXPECT_EQ(numberOr(u"0x10", 7), 7);
    EXPECT_EQ(numberOr(u"+5", 7), 5);
}
