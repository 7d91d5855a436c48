/*
 * Parses project-file lines into the design table one line at a time. Each line is routed first by
 * its index word and then by its key word. classifyIndex decides whether a line addresses a real
 * entry, is skipped, or overflows the table. An overflow stops the reading.
 */
#include "console/core/project_reader.h"

#include "console/core/command_word.h"
#include "console/core/console_paths.h"
#include "platform/message_box.h"

#include <limits>

namespace vistrel::console {

namespace {

enum class IndexKind { Entry, Ignored, TooMany };

// A negative number, or one too large for 32 bits (the class library would
// read it as 0 and overwrite entry 0), is passed over; a word that is not a
// number at all is entry 0.
IndexKind classifyIndex(QStringView word, int& index) {
    // A word that is not a number falls back to 0, so such a line writes into entry 0.
    const long long value = indexWord(word, 0);
    index = 0;
    if (value < 0 || value > std::numeric_limits<int>::max())
        return IndexKind::Ignored;
    if (value >= DesignCount)
        return IndexKind::TooMany;
    index = int(value);
    return IndexKind::Entry;
}

} // namespace

void ReadProjectLines(const QStringList& lines, const QString& workDir, DesignTableArray& table,
                      const ProjectTexts& texts, ProjectHost& host) {
    for (const QString& line : lines) {
        int index = 0;
        switch (classifyIndex(commandWordView(line, 2), index)) {
        case IndexKind::Ignored:
            continue;
        case IndexKind::TooMany:
            // Returns at once: entries filled by earlier lines are kept, and the lines after this
            // one are never read.
            host.showMessage(texts.TooManyScripts);
            return;
        case IndexKind::Entry:
            break;
        }
        TScriptProp& entry = table[index];
        const QStringView key = commandWordView(line, 3);
        if (key == u"FileName") {
            // The name is everything after "FileName", so it is not split on spaces as the other
            // words are.
            const QString full = expandPath(valueBehind(line, u"FileName").toString(), workDir);
            if (isExistingFile(full))
                entry.FileName = full;
            else
                host.showMessageBox(texts.CouldNotLoadDesign + QStringLiteral(": ") + full,
                                    texts.ErrorLoadingDesignFile, platform::MbOk);
            continue;
        }
        // A missing or non-numeric fourth word stores 0; for example, "Design 2 StartTimer x" sets
        // entry 2's StartTimer to 0. Unknown keys match no branch and change nothing.
        const int value = numberOr(commandWordView(line, 4), 0);
        if (key == u"StartEvent")
            entry.StartEvent = value;
        else if (key == u"StartTimer")
            entry.StartTimer = value;
        else if (key == u"StopEvent")
            entry.StopEvent = value;
        else if (key == u"StopTimer")
            entry.StopTimer = value;
    }
}

} // namespace vistrel::console
