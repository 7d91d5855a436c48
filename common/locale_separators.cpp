#include "common/locale_separators.h"

namespace vistrel::common {

char separatorByte(QChar c, char fallback) {
    if (c.isNull() || c.unicode() > 0xFF)
        return fallback;
    return static_cast<char>(c.unicode());
}

char timeSeparatorFromFormat(const QString& format) {
    constexpr char defaultSeparator = ':';
    const qsizetype size = format.size();
    // Find the hour field outside quoted literal text.
    qsizetype i = 0;
    bool quoted = false;
    for (; i < size; ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'h' || c == u'H'))
            break;
    }
    while (i < size && (format.at(i) == u'h' || format.at(i) == u'H'))
        ++i;
    // Up to the minute field, the first character that is neither a letter
    // nor a quote is the separator.
    quoted = false;
    for (; i < size; ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == u'm')
            break;
        if (!c.isLetter())
            return separatorByte(c, defaultSeparator);
    }
    return defaultSeparator;
}

} // namespace vistrel::common
