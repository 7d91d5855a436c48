/*
 * Moves texts between a language block's rows and their targets. loadLanguageBlock assigns file
 * lines to components and messages in row order, and applyBuiltInTexts assigns the rows' English
 * texts. The two lines functions give the lines a file should hold, from the built-in texts or
 * from what the targets show now. Loading returns -1 for a short file before changing anything; a
 * row table that does not match its block throws std::logic_error.
 */
#include "common/language_loader.h"

#include "common/language_file.h"

#include <QHash>
#include <stdexcept>

namespace vistrel::common {

namespace {

[[noreturn]] void badRow(const LanguageRow& row, const char* what) {
    throw std::logic_error(std::string(what) + ": line " + std::to_string(row.line) + " " + row.component + " " +
                           entryName(row.entry));
}

QString& messageOf(const LanguageRow& row, std::span<QString> messages) {
    // Checked on each use, so a Message row whose arg lies outside the span throws instead of
    // indexing past it.
    if (row.arg < 0 || std::size_t(row.arg) >= messages.size())
        badRow(row, "No message table entry");
    return messages[std::size_t(row.arg)];
}

} // namespace

int loadLanguageBlock(const LanguageBlock& block, LanguageTargets* targets, std::span<QString> messages,
                      const QStringList& lines) {
    // Both checks come before any apply, so a short file or missing targets leave everything as it
    // was.
    if (targets == nullptr || lines.size() < block.needs)
        return -1;
    int i = block.firstLine;
    for (const LanguageRow& row : block.rows) {
        if (!takesLine(row.entry)) {
            // Action rows consume no line and are passed an empty text.
            targets->apply(row, QString());
            continue;
        }
        // The rows carry their lines; a row out of place is a broken table.
        if (block.fileLine(row) != i)
            badRow(row, "Language row out of place");
        const QString& text = lines.at(i++);
        if (row.entry == Entry::Message)
            messageOf(row, messages) = text;
        else
            targets->apply(row, text);
    }
    // A needs value beyond the last line row also counts as a broken table.
    if (i != block.needs)
        throw std::logic_error("Language block ends before its last line");
    // The result equals needs, such as 895 for the console's dialog block.
    return i;
}

int loadLanguageBlock(const LanguageBlock& block, LanguageTargets* targets, std::span<QString> messages,
                      const QString& path) {
    return loadLanguageBlock(block, targets, messages, readLanguageFile(path));
}

void applyBuiltInTexts(const LanguageBlock& block, LanguageTargets& targets) {
    for (const LanguageRow& row : block.rows)
        if (row.entry != Entry::Message)
            targets.apply(row, row.text != nullptr ? QString::fromUtf8(row.text) : QString());
}

QStringList builtInMessageTexts(const LanguageBlock& block) {
    QStringList texts;
    for (const LanguageRow& row : block.rows)
        if (row.entry == Entry::Message)
            texts << QString::fromUtf8(row.text);
    return texts;
}

QStringList builtInLanguageLines(const LanguageBlock& block) {
    QStringList lines;
    for (const LanguageRow& row : block.rows)
        if (takesLine(row.entry))
            lines << (row.text != nullptr ? QString::fromUtf8(row.text) : QString());
    return lines;
}

QStringList currentLanguageLines(const LanguageBlock& block, const LanguageTargets& targets,
                                 std::span<const QString> messages) {
    QStringList lines;
    // The place of the next item or memo line of each list.
    QHash<QString, int> nextIndex;
    // Each list counts from 0, again after each ListClear row, and every item or memo line reads
    // the next place, so two items read places 0 and 1.
    for (const LanguageRow& row : block.rows) {
        switch (row.entry) {
        case Entry::Message:
            if (row.arg < 0 || std::size_t(row.arg) >= messages.size())
                badRow(row, "No message table entry");
            lines << messages[std::size_t(row.arg)];
            break;
        case Entry::ListClear:
            nextIndex[QString::fromLatin1(row.component)] = 0;
            break;
        case Entry::Item:
        case Entry::MemoLine:
            lines << targets.read(row, nextIndex[QString::fromLatin1(row.component)]++);
            break;
        default:
            // Other line rows read place 0 and actions add no line, so the result lines up with
            // builtInLanguageLines.
            if (takesLine(row.entry))
                lines << targets.read(row, 0);
            break;
        }
    }
    return lines;
}

} // namespace vistrel::common
