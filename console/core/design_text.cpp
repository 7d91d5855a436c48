/*
 * Counts lines and rebuilds the text with CR LF after every line, each by walking the views
 * forEachLine gives.
 */
#include "console/core/design_text.h"

namespace vistrel::console {

qsizetype DesignText::lineCount() const {
    qsizetype count = 0;
    forEachLine([&](QStringView) { ++count; });
    return count;
}

QString DesignText::crLfText() const {
    QString text;
    // The size plus two per line bounds the result, since each line's own break is left out.
    text.reserve(m_text.size() + 2 * lineCount());
    forEachLine([&](QStringView line) {
        text.append(line);
        text.append(QLatin1String("\r\n"));
    });
    return text;
}

} // namespace vistrel::console
