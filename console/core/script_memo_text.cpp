/*
 * Decides how much of a script the memo shows. withinBounds checks the three bounds, and
 * scriptMemoText either joins every line or builds the leading lines that fit, followed by a
 * notice line; the whole flag tells the caller which of the two it got.
 */
#include "console/core/script_memo_text.h"

#include "platform/text_file.h"

namespace vistrel::console {

namespace {

// A text longer than ScriptMemoChars plus two break characters for each allowed line cannot fit,
// so it is rejected without walking its lines; otherwise all three bounds are counted line by
// line.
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
        const qsizetype part = platform::cutLength(line, ScriptMemoLineChars);
        // A line is taken only while every earlier line was taken (shown == total - 1), so the
        // shown part is always an unbroken prefix and no shorter later line slips in after a
        // refusal; total still counts every line for the notice.
        if (shown == total - 1 && shown < ScriptMemoLines && chars + part <= ScriptMemoChars) {
            if (part < line.size())
                text.append(platform::cutLine(line, ScriptMemoLineChars));
            else
                text.append(line);
            text.append(u'\n');
            chars += part;
            ++shown;
        }
    });
    // The notice gives the shown and total counts, for example "(20000 of 1000000 lines)" for a
    // script that stops at the line bound.
    text.append(QStringLiteral("… the script is shown in part (%1 of %2 lines); it cannot be edited here, "
                               "Send Script and Save use all of it")
                    .arg(shown)
                    .arg(total));
    return {text, false};
}

} // namespace vistrel::console
