#include "console/core/project_reader.h"

#include "console/core/command_word.h"
#include "console/core/console_paths.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

#include <algorithm>

namespace vistrel::console {

namespace {

enum class IndexKind { Entry, Ignored, TooMany };

// Sign and digits only make a number word; one that does not fit is passed
// over rather than read as 0 (which would overwrite entry 0).
IndexKind classifyIndex(QStringView word, int& index) {
    index = 0;
    if (const auto value = platform::parseInt(word)) {
        index = *value;
        if (index < 0)
            return IndexKind::Ignored;
        return index >= DesignCount ? IndexKind::TooMany : IndexKind::Entry;
    }
    QStringView digits = word;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    const bool numeric =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!numeric)
        return IndexKind::Entry; // not a number: entry 0
    return IndexKind::Ignored; // beyond 32 bits either way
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
            host.showMessage(texts.TooManyScripts);
            return;
        case IndexKind::Entry:
            break;
        }
        TScriptProp& entry = table[index];
        const QStringView key = commandWordView(line, 3);
        if (key == u"FileName") {
            const QString full = expandPath(valueBehind(line, u"FileName").toString(), workDir);
            if (isExistingFile(full))
                entry.FileName = full;
            else
                host.showMessageBox(texts.CouldNotLoadDesign + QStringLiteral(": ") + full,
                                    texts.ErrorLoadingDesignFile, platform::MbOk);
            continue;
        }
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
