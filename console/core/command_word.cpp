#include "console/core/command_word.h"

#include "platform/numbers.h"

#include <limits>

namespace vistrel::console {

QStringView commandWordView(QStringView line, int n) {
    for (int i = 1; i < n; ++i) {
        const qsizetype blank = line.indexOf(u' ');
        if (blank < 0)
            break; // no blank left: the last word repeats
        line = line.mid(blank + 1);
    }
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? line : line.left(blank);
}

QString GetCommandWord(const QString& line, int n) {
    return commandWordView(line, n).toString();
}

QStringView valueBehind(QStringView line, QStringView word) {
    // The first occurrence of word + blank, found without building that
    // text. Commands are short: a plain scan beats a general substring
    // search here (the sender runs this for every label command).
    const qsizetype length = word.size();
    if (length == 0) {
        const qsizetype blank = line.indexOf(u' ');
        return blank < 0 ? QStringView() : line.mid(blank + 1);
    }
    const QChar first = word.front();
    for (qsizetype at = 0; at + length < line.size(); ++at) {
        if (line[at] == first && line[at + length] == u' ' && line.sliced(at, length) == word)
            return line.mid(at + length + 1);
    }
    return {};
}

std::optional<int> numberWord(QStringView word) {
    return platform::parseInt(word);
}

int numberOr(QStringView word, int fallback) {
    return platform::parseInt(word).value_or(fallback);
}

long long indexWord(QStringView word, long long fallback) {
    if (const auto value = platform::parseInt64(word))
        return *value;
    const bool negative = word.startsWith(u'-');
    const QStringView digits = word.startsWith(u'-') || word.startsWith(u'+') ? word.mid(1) : word;
    if (digits.isEmpty())
        return fallback;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return fallback;
    return negative ? -std::numeric_limits<long long>::max() : std::numeric_limits<long long>::max();
}

} // namespace vistrel::console
