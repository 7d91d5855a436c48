/*
 * Checks the helpers that take a display command line apart: words by position, the text after a
 * property word, integers and switches, size and font clamps, the text for each result code, and
 * how a path from a command is found on disk.
 */
#include "display/command_words.h"
#include "display/evaluation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::display;

// Words are counted from 1 and split at every single blank, so leading, trailing or doubled blanks
// give empty words. A position past the end gives the last word, and a position at or below 0
// gives the first.
TEST(CommandWords, GetWordTable) {
    struct Case {
        const char* line;
        int n;
        const char* word;
    };
    const Case cases[] = {
        {"Label 3 Text Hi", 1, "Label"},
        {"Label 3 Text Hi", 2, "3"},
        {"Label 3 Text Hi", 3, "Text"},
        {"Label 3 Text Hi", 4, "Hi"},
        {"Label 3 Text Hi", 5, "Hi"}, // past the end: last word again
        {"Label 3 Text Hi", 9, "Hi"},
        {"Label 3 X", 4, "X"},
        {"Label 3 Text", 4, "Text"},
        {"Label  3", 2, ""}, // two blanks make an empty word
        {"Label  3", 3, "3"},
        {" Label 3", 1, ""}, // leading blank: empty first word
        {" Label 3", 2, "Label"},
        {"Label 3 ", 4, ""}, // trailing blank: empty last word
        {"", 1, ""},
        {"", 3, ""},
        {"Client", 2, "Client"},
        {"Line 0 Draw 10 10 100", 7, "100"},
        {"a b", 0, "a"},
        {"a b", -3, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEvaluation::GetWord(QString::fromUtf8(c.line), c.n), QString::fromUtf8(c.word))
            << c.line << " word " << c.n;
}

// The value begins after the first whole word equal to the property that is followed by a blank.
// It takes everything after that one blank, including further blanks and later repeats of the
// word. A property found only inside a longer word, or only at the end of the line, gives an empty
// value.
TEST(CommandWords, RestOfLineTable) {
    struct Case {
        const char* line;
        const char* property;
        const char* value;
    };
    const Case cases[] = {
        {"Label 3 Text Hello World", "Text", "Hello World"},
        {"Label 3 Text", "Text", ""}, // ends with the word
        {"Label 3 Text ", "Text", ""},
        {"Label 3 Text  two blanks", "Text", " two blanks"},
        {"Label 3 Text Text again", "Text", "Text again"},
        {"Label 3 FontName Times New Roman", "FontName", "Times New Roman"},
        {"Client File designs\\a b.txt", "File", "designs\\a b.txt"},
        {"Label 3 Texts x", "Text", ""}, // no word followed by a blank
        {"Label 3 TextX Text y", "Text", "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restOfLine(QString::fromUtf8(c.line), QString::fromUtf8(c.property)).toString(),
                  QString::fromUtf8(c.value))
            << c.line;
}

// Only plain decimal with an optional sign counts as a number. Leading blanks, hex and values
// beyond the 32-bit range give 0, like an unreadable word does, but the lowest int itself is read.
TEST(CommandWords, IntegerValues) {
    EXPECT_EQ(integerValue(u"123"), 123);
    EXPECT_EQ(integerValue(u"-16777201"), -16777201);
    EXPECT_EQ(integerValue(u"+5"), 5);
    EXPECT_EQ(integerValue(u"abc"), 0);
    EXPECT_EQ(integerValue(u""), 0);
    EXPECT_EQ(integerValue(u" 5"), 0);
    EXPECT_EQ(integerValue(u"0x10"), 0);
    EXPECT_EQ(integerValue(u"2147483648"), 0); // overflow is not a number
    EXPECT_EQ(integerValue(u"-2147483648"), -2147483647 - 1);
    // -1 switches on, while 0 and a word such as on do not.
    EXPECT_TRUE(switchValue(u"-1"));
    EXPECT_FALSE(switchValue(u"0"));
    EXPECT_FALSE(switchValue(u"on"));
}

TEST(CommandWords, Clamps) {
    EXPECT_EQ(clampSize(-5), 0);
    EXPECT_EQ(clampSize(100000), MaxControlSize);
    EXPECT_EQ(clampSize(300), 300);
    // 0 (the default size) and pixel heights (below 0) are kept for the font rules.
    EXPECT_EQ(clampFontPoints(0), 0);
    EXPECT_EQ(clampFontPoints(-20), -20);
    // Both ends of the int range are cut to the font cap: as 3000 points for a positive size, and
    // as a negative pixel count for a negative size.
    EXPECT_EQ(clampFontPoints(2147483647), 3000);            // 4000 px
    EXPECT_EQ(clampFontPoints(-2147483647 - 1), -MaxFontPixelSize); // 4000 px
    EXPECT_EQ(clampFontPoints(72), 72);
}

TEST(CommandWords, ResultTexts) {
    const char* texts[] = {"Ok, no Error",
                           "Wrong Client Command",
                           "Wrong Alignment Command",
                           "Wrong Label Command",
                           "Wrong Label Command: Seetings ignored by Client",
                           "Wrong Label Parmeter",
                           "Wrong Shape Command",
                           "Wrong Shape Parmeter",
                           "Wrong Image Command",
                           "Wrong Image Parmeter",
                           "Wrong Video Command",
                           "Wrong Webpage Command",
                           "Wrong Application Command",
                           "Wrong Application Window State Command",
                           "Could not load file. wrong format?",
                           "File not found",
                           "Wrong Line Command",
                           "Command Error: Unknown Object"};
    // Codes 0 to 17 each have their own text; any code below or above that range gives Unknown
    // Error.
    for (int code = 0; code <= 17; ++code)
        EXPECT_EQ(TEvaluation::GetResultText(code), QString::fromUtf8(texts[code])) << code;
    EXPECT_EQ(TEvaluation::GetResultText(18), "Unknown Error");
    EXPECT_EQ(TEvaluation::GetResultText(-1), "Unknown Error");
}

TEST(CommandWords, CommandPaths) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/pics"));
    QFile f(dir.path() + "/pics/logo.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString old = QDir::currentPath();
    // Command paths resolve against the current folder, so the test moves into the temporary
    // folder and moves back at its end so that later tests are not affected.
    QDir::setCurrent(dir.path());
    // Backslashes work as separators, and the letter case need not match the names on disk.
    EXPECT_TRUE(fileExists(resolveCommandPath("pics\\logo.png")));
    EXPECT_TRUE(fileExists(resolveCommandPath("pics/logo.png")));
    EXPECT_TRUE(fileExists(resolveCommandPath("PICS\\Logo.PNG")));
    EXPECT_FALSE(fileExists(resolveCommandPath("pics"))); // a folder is no file
    // A path with a drive letter is returned unchanged and, when no such file exists, is not
    // found.
    EXPECT_EQ(resolveCommandPath("C:\\pics\\logo.png"), "C:\\pics\\logo.png");
    EXPECT_FALSE(fileExists(resolveCommandPath("C:\\pics\\logo.png")));
    QDir::setCurrent(old);
}

TEST(CommandWords, PathWithNulIsNotFound) {
    // A path that holds a NUL character counts as not found.
    const QString path = QStringLiteral("a") + QChar(0) + QStringLiteral("b.txt");
    EXPECT_FALSE(fileExists(resolveCommandPath(path)));
}
