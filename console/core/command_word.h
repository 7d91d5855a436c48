#pragma once
// Words of the console's command, design and project lines.
//
// The rule is the display engine's (display/command_words.h): the console
// keeps its own copy because it does not link the display engine, which
// brings the media and web-engine libraries with it. A test keeps the two
// in agreement.

#include <QString>
#include <QStringView>
#include <optional>

namespace vistrel::console {

// Word n (from 1) of a line split at single blanks: n - 1 times everything up
// to and including the first blank is removed (nothing when no blank is
// left), then the text up to the next blank. Two blanks in a row give an
// empty word; past the last word the last word is returned again; an empty
// line gives the empty text for every n.
QString GetCommandWord(const QString& line, int n);
// The same without copying, for the sender's hot path.
QStringView commandWordView(QStringView line, int n);

// The part of the line behind the first occurrence of the word followed by
// one blank ("Text " for "Text"); empty when the line holds no such
// occurrence.
QStringView valueBehind(QStringView line, QStringView word);

// A number word: optional sign and decimal digits, 32 bits; nullopt otherwise.
std::optional<int> numberWord(QStringView word);
// A number word, or fallback when the word is not a number.
int numberOr(QStringView word, int fallback);

// A label, image or entry number word: its value when it is a number, of any
// size (one beyond 32 bits lies outside every table and is kept outside
// them: +-LLONG_MAX), fallback when it is not a number at all.
long long indexWord(QStringView word, long long fallback);

} // namespace vistrel::console
