/*
 * Runs a Manual Control script line by line. The first words of each line decide whether it clears
 * the caches and tables, records a label or image binding, raises MaxLabelIndex, or goes to
 * host.send. guardedLine catches any exception a line throws and turns it into a beep, so the
 * later lines still run.
 */
#include "console/core/manual_script.h"

#include "console/core/command_word.h"

#include <stdexcept>

namespace vistrel::console {

namespace {

void scriptLine(QStringView line, LabelValueCache& cache, DesignBindings& bindings, ActivationHost& host) {
    const QStringView word1 = commandWordView(line, 1);
    // There is no return here: after clearing, the Clear line falls through and is sent like any
    // other line.
    if (word1 == u"Client" && commandWordView(line, 2) == u"Clear") {
        cache.clear();
        ClearLabelTables(bindings);
    }
    const bool settings = commandWordView(line, 3) == u"Settings";
    if (word1 == u"Label") {
        // A word that is not a number gets the fallback 0. That can never raise MaxLabelIndex,
        // since only a k above it does.
        const long long k = indexWord(commandWordView(line, 2), 0);
        if (k > bindings.MaxLabelIndex && k < LabelCount)
            bindings.MaxLabelIndex = int(k);
        if (settings) {
            if (!isLabelIndex(k))
                throw std::out_of_range("label outside the table");
            bindings.DesignLabelTable[size_t(k)] = settingsFromLine(line);
            return;
        }
    } else if (word1 == u"Image" && settings) {
        const long long n = indexWord(commandWordView(line, 2), 0);
        if (!isImageIndex(n))
            throw std::out_of_range("image outside the table");
        bindings.DesignImageTable[size_t(n)] = settingsFromLine(line);
        return;
    }
    host.send(line.toString());
}

void guardedLine(QStringView line, LabelValueCache& cache, DesignBindings& bindings, ActivationHost& host) {
    try {
        scriptLine(line, cache, bindings, host);
    } catch (...) {
        host.beep();
    }
}

} // namespace

void SendScriptLines(const QStringList& lines, LabelValueCache& cache, DesignBindings& bindings, ActivationHost& host) {
    // Reset on each run, so MaxLabelIndex ends as the highest label number below 150 that this
    // script names, or 0 when it names none.
    bindings.MaxLabelIndex = 0;
    for (const QString& line : lines)
        guardedLine(line, cache, bindings, host);
}

void SendScriptLines(const DesignText& script, LabelValueCache& cache, DesignBindings& bindings, ActivationHost& host) {
    bindings.MaxLabelIndex = 0;
    script.forEachLine([&](QStringView line) { guardedLine(line, cache, bindings, host); });
}

} // namespace vistrel::console
