#include "common/language_file.h"

#include "platform/text_file.h"

#include <stdexcept>

namespace vistrel::common {

QStringList languageLines(const QByteArray& bytes) {
    return platform::splitLines(platform::decodeText(bytes));
}

QStringList readLanguageFile(const QString& path) {
    return platform::readLines(path, platform::FileKind::Language);
}

void writeLanguageFile(const QString& path, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(u'\r') || lines[i].contains(u'\n'))
            throw std::invalid_argument("Line " + std::to_string(i) + " of a language file holds a line break");
    platform::writeLines(path, lines, platform::TextEncoding::Utf8Bom);
}

} // namespace vistrel::common
