#include "common/language_file.h"

#include "platform/text_file.h"

#include <stdexcept>

namespace vistrel::common {

namespace {

// The file's text up to its first NUL character. Without a UTF-16 mark a NUL
// character is a single zero byte, so the bytes are cut there before they are
// decoded and what follows cannot decide the encoding either.
QString textBeforeNul(const QByteArray& bytes) {
    const platform::TextEncoding encoding = platform::detectEncoding(bytes);
    if (encoding == platform::TextEncoding::Utf16Bom || encoding == platform::TextEncoding::Utf16BeBom) {
        QString text = platform::decodeText(bytes);
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        return text;
    }
    const qsizetype nul = bytes.indexOf('\0');
    return platform::decodeText(nul >= 0 ? bytes.left(nul) : bytes);
}

bool holdsLineEnd(const QString& line) {
    return line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(0));
}

} // namespace

QStringList languageLines(const QByteArray& bytes) {
    return platform::splitLines(textBeforeNul(bytes));
}

QStringList readLanguageFile(const QString& path) {
    return languageLines(platform::readRegularFile(path, platform::FileKind::Language));
}

void writeLanguageFile(const QString& path, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (holdsLineEnd(lines[i]))
            throw std::invalid_argument("Line " + std::to_string(i) +
                                        " of a language file holds a line break or a NUL character");
    platform::writeLines(path, lines, platform::TextEncoding::Utf8Bom);
}

} // namespace vistrel::common
