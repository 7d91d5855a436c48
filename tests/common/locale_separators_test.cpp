/*
 * Checks the helpers that reduce locale texts to single separator bytes. The table expects
 * timeSeparatorFromFormat to return the character right after the hour letters of a time format,
 * and ':' when that character is a field letter, is missing or lies beyond Latin-1. separatorByte
 * keeps a character up to 0xFF and otherwise returns its fallback. Real QLocale formats are then
 * run through both helpers, and QeString's separator override is checked through a formatted time.
 */
#include "common/locale_separators.h"
#include "common/qestring.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <vector>

using vistrel::common::separatorByte;
using vistrel::common::timeSeparatorFromFormat;

TEST(LocaleSeparators, TimeSeparatorFromFormat) {
    const std::vector<std::pair<QString, char>> cases = {
        {"HH:mm:ss", ':'},
        {"h:mm AP", ':'},
        {"AP h:mm", ':'},
        {"H.mm", '.'},
        {"HH.mm", '.'},
        {"HH 'h' mm", ' '},
        {"'kl'. HH.mm", '.'},
        {"H:mm '\u0447'.", ':'},
        {"HHmm", ':'},
        {"mm:ss", ':'},
        {"", ':'},
        {"HH", ':'},
        {QString::fromUtf8("HH\u2236mm"), ':'}, // beyond Latin-1: the default
    };
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(format.toStdString());
        EXPECT_EQ(timeSeparatorFromFormat(format), expected);
    }
}

TEST(LocaleSeparators, SeparatorByteKeepsLatin1Only) {
    EXPECT_EQ(separatorByte(u',', '.'), ',');
    // 0xB7 lies within Latin-1, so its 8-bit value comes back as a char, which is negative where
    // char is signed.
    EXPECT_EQ(separatorByte(QChar(0xB7), '.'), static_cast<char>(0xB7));
    EXPECT_EQ(separatorByte(QChar(0x066B), '.'), '.'); // Arabic decimal separator
    // A null QChar also yields the fallback.
    EXPECT_EQ(separatorByte(QChar(), '.'), '.');
}

TEST(LocaleSeparators, RealLocaleFormats) {
    struct Case {
        const char* locale;
        char time;
        char decimal;
    };
    const std::vector<Case> cases = {
        {"C", ':', '.'},     {"en_US", ':', '.'}, {"de_DE", ':', ','}, {"fi_FI", '.', ','},
        {"da_DK", '.', ','}, {"fr_CA", ' ', ','}, {"ko_KR", ':', '.'}, {"ar_EG", ':', '.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(timeSeparatorFromFormat(locale.timeFormat(QLocale::ShortFormat)), c.time);
        // Only the first character of decimalPoint() is passed on.
        EXPECT_EQ(separatorByte(locale.decimalPoint().at(0), '.'), c.decimal);
    }
}

TEST(LocaleSeparators, OverrideForTests) {
    QeString::SetLocaleSeparators('.', ',');
    EXPECT_EQ(QeString::LocaleTimeSeparator(), '.');
    EXPECT_EQ(QeString::LocaleDecimalSeparator(), ',');
    // A separator beyond ASCII keeps its 8-bit value in the text.
    QeString::SetLocaleSeparators(':', static_cast<char>(0xB7));
    // The expected text puts the decimal byte between 1 and 5.
    EXPECT_EQ(QeString::FormatTimeLocal(15000, -1, 0), QString::fromUtf8("1\u00B75"));
}
