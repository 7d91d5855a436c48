#pragma once
// Language files: plain text, one value per line, nothing else. A line's
// whole text is its value: blanks and tabs stay as they are, and no line is
// ever a comment or holds a key. A NUL character ends the text: nothing after
// it is read.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vistrel::common {

// The lines of a language file's bytes. A byte-order mark selects UTF-8,
// UTF-16 LE or UTF-16 BE and belongs to no line; without one, valid UTF-8 is
// read as UTF-8 and anything else as Windows-1252. Lines end at CR LF, a lone
// CR or a lone LF; a line break at the very end starts no further line. The
// text ends at its first NUL character; without a UTF-16 mark the bytes after
// a NUL byte do not decide the encoding either.
QStringList languageLines(const QByteArray& bytes);

// The lines of the file at path, as languageLines reads them. Raises
// platform::FileError when the file cannot be opened or read.
QStringList readLanguageFile(const QString& path);

// Writes lines as a language file: UTF-8 with byte-order mark, each line
// followed by CR LF, so that readLanguageFile gives the same lines back.
// A line holding CR, LF or NUL cannot be a value: std::invalid_argument. Raises
// platform::FileError when the file cannot be written.
void writeLanguageFile(const QString& path, const QStringList& lines);

} // namespace vistrel::common
