#pragma once
// Text files as the class library's string lists read and write them.

#include "platform/regular_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <stdexcept>

namespace vistrel::platform {

// Raised when a file cannot be opened, read or written.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TextEncoding {
    Utf16Bom,   // UTF-16 little endian with byte-order mark
    Ansi,       // Windows-1252; UTF-8 with byte-order mark when a character is missing from it
    Utf8Bom,    // UTF-8 with byte-order mark
    Utf16BeBom, // UTF-16 big endian with byte-order mark
    Utf8,       // UTF-8 without byte-order mark
};

// True when the named converters this system needs ("windows-1252" for
// files, "IBM850" for serial devices) are available; otherwise false with
// their names in *missing. Start-up calls it and refuses to run without them.
bool checkCodecs(QString* missing = nullptr);

// A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one, valid
// UTF-8 is read as UTF-8 and anything else as Windows-1252.
QString decodeText(const QByteArray& bytes);

// The encoding decodeText reads the bytes in, to write the text back the
// same way: the byte-order mark's; without one Utf8 for valid UTF-8 that
// holds a non-ASCII character, Ansi otherwise (plain ASCII included).
TextEncoding detectEncoding(const QByteArray& bytes);

// Encodes text for writing; Ansi falls back to UTF-8 with BOM when the text
// holds characters that Windows-1252 lacks, and Utf8 when the text begins
// with U+FEFF (read back as a mark otherwise), so nothing is lost.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// The OEM code page of serial devices (CP850). Characters it lacks are sent
// as '?'.
QByteArray toOem(const QString& text);
QString fromOem(const QByteArray& bytes);

// Whole-file read with decodeText; *encoding (when given) receives
// detectEncoding of the file. The file is opened as a file of its kind by
// openRegularFile (a design without a kind). Raises FileError when the file
// cannot be read, is no regular file or is larger than the kind's limit.
QString readTextFile(const QString& path, FileKind kind, TextEncoding* encoding = nullptr);
QString readTextFile(const QString& path, TextEncoding* encoding = nullptr);

// Replaces the file through replaceFile (file_replace.h): on the disk
// before it takes the old file's place, the old file kept when anything
// fails. Raises FileError when it cannot be written.
void writeTextFile(const QString& path, const QString& text, TextEncoding encoding);

// Calls f(QStringView line) for every line of text, first to last, split
// as splitLines splits: without a string per line, for texts of many lines.
template <typename F> void forEachLine(QStringView text, F&& f) {
    const qsizetype n = text.size();
    const QChar* const data = text.data();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = data[i].unicode();
        if (c == u'\r' || c == u'\n') {
            f(text.sliced(start, i - start));
            ++i;
            if (c == u'\r' && i < n && data[i] == u'\n')
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        f(text.sliced(start));
}

// Splits text into lines at CR LF, LF or CR, as a string list does; a final
// line break does not make an empty last line.
QStringList splitLines(const QString& text);

// Every line followed by CR LF (the string list's Text).
QString joinLines(const QStringList& lines);

// The characters of line that show when it is cut behind max characters:
// all of a line of no more, else max, or one fewer where the cut would
// fall between the two halves of a surrogate pair.
qsizetype cutLength(QStringView line, qsizetype max);
// A line as a log shows it: cut behind max characters (cutLength), the rest
// told as " … N characters not shown".
QString cutLine(QStringView line, qsizetype max);

// Convenience: a string list's LoadFromFile and SaveToFile.
QStringList readLines(const QString& path, FileKind kind, TextEncoding* encoding = nullptr);
QStringList readLines(const QString& path, TextEncoding* encoding = nullptr);
void writeLines(const QString& path, const QStringList& lines, TextEncoding encoding);

} // namespace vistrel::platform
