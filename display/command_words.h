#pragma once
// Reading the words and values of a display command line. A command is a
// line of words separated by single blanks; keywords compare exactly.

#include <QString>
#include <QStringView>

namespace vistrel::display {

// Word n (from 1): n - 1 times everything up to and including the first
// blank is removed (nothing when no blank is left), then the text up to the
// next blank. Two blanks in a row make an empty word, a leading blank an
// empty first word, and a word past the last one repeats the last word.
QStringView commandWord(QStringView line, int n);
QString GetWord(const QString& line, int n);

// "Application ..." and "Client Visible ...": lines that show, hide or end
// the program's own window rather than draw on the display.
bool namesProgramWindow(QStringView line);

// The value of "Text", "FontName" and "File": everything behind the first
// occurrence of the property word followed by one blank, blanks included;
// empty when the line has no such occurrence (it ends with the word).
QStringView restOfLine(QStringView line, QStringView property);

// A signed 32-bit decimal number; anything else (a missing word too) is 0.
qint32 integerValue(QStringView word);
// Any number other than 0 is on.
bool switchValue(QStringView word);
// A colour number (see colors.h); read as an integer.
inline qint32 colorValue(QStringView word) {
    return integerValue(word);
}

// Sizes that come from a command, clamped to 0..MaxControlSize.
int clampSize(qint64 value);
// Positions clamped to the range the display objects accept.
int clampPosition(qint64 value);
// A font size as the language gives it (points; 0 the default size, below 0 a
// pixel height), bounded so that its pixel size cannot exceed
// MaxFontPixelSize. 0 and negative sizes are kept: fontPixelSize reads them.
int clampFontPoints(qint64 points);

// A file path of a command: a path without a colon is resolved against the
// current folder (either separator, case-insensitive match when not found
// as written); a path with a colon is used unchanged.
QString resolveCommandPath(const QString& path);
// True when the path names an existing file (not a folder).
bool fileExists(const QString& path);

// Result codes of a display command and their texts.
enum ResultCode {
    ResultOk = 0,
    WrongClientCommand = 1,
    WrongAlignmentCommand = 2,
    WrongLabelCommand = 3,
    LabelSettingsIgnored = 4,
    WrongLabelParameter = 5,
    WrongShapeCommand = 6,
    WrongShapeParameter = 7,
    WrongImageCommand = 8,
    WrongImageParameter = 9,
    WrongVideoCommand = 10,
    WrongWebpageCommand = 11,
    WrongApplicationCommand = 12,
    WrongWindowStateCommand = 13,
    CouldNotLoadFile = 14,
    FileNotFound = 15,
    WrongLineCommand = 16,
    UnknownObject = 17,
};

// The text of a result code; "Unknown Error" for any other number.
QString GetResultText(int code);

} // namespace vistrel::display
