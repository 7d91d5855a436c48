#include "console/core/script_memo_text.h"

namespace vistrel::console {

namespace {

bool withinBounds(const DesignText& script) {
    // CR LF line breaks included: no need to look at the lines.
    if (script.text().size() > ScriptMemoChars + 2 * ScriptMemoLines)
        return false;
    qsizetype lines = 0;
    qsizetype chars = 0;
    bool within = true;
    script.forEachLine([&](QStringView line) {
        ++lines;
        chars += line.size();
        if (line.size() > ScriptMemoLineChars)
            within = false;
    });
    return within && lines <= ScriptMemoLines && chars <= ScriptMemoChars;
}

// The line cut behind ScriptMemoLineChars characters (not between the two
// halves of a surrogate pair).
QStringView shownPart(QStringView line) {
    if (line.size() <= ScriptMemoLineChars)
        return line;
    qsizetype keep = ScriptMemoLineChars;
    if (line.at(keep - 1).isHighSurrogate())
        --keep;
    return line.first(keep);
}

} // namespace

ScriptMemoText scriptMemoText(const DesignText& script) {
    if (withinBounds(script))
        return {script.lines().join(u'\n'), true};
    QString text;
    qsizetype shown = 0;
    qsizetype total = 0;
    qsizetype chars = 0;
    script.forEachLine([&](QStringView line) {
        ++total;
        const QStringView part = shownPart(line);
        if (shown == total - 1 && shown < ScriptMemoLines && chars + part.size() <= ScriptMemoChars) {
            text.append(part);
            if (part.size() < line.size())
                text.append(QStringLiteral(" … %1 characters not shown").arg(line.size() - part.size()));
            text.append(u'\n');
            chars += part.size();
            ++shown;
        }
    });
    text.append(QStringLiteral("… the script is shown in part (%1 of %2 lines); it cannot be edited here, "
                               "Send Script and Save use all of it")
                    .arg(shown)
                    .arg(total));
    return {text, false};
}

} // namespace vistrel::console
