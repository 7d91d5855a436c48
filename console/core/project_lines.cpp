/*
 * Turns the design table back into project-file lines. It walks entries 0 to DesignCount-1 in
 * index order and writes five lines for each entry that is in use.
 */
#include "console/core/project_lines.h"

namespace vistrel::console {

QStringList BuildProjectLines(const DesignTableArray& table) {
    QStringList lines;
    for (int i = 0; i < DesignCount; ++i) {
        const TScriptProp& entry = table[i];
        if (!entry.inUse())
            continue;
        // Entry 3 gives the prefix "Design 3 ", so its first line reads "Design 3 FileName "
        // followed by the stored name.
        const QString prefix = QStringLiteral("Design %1 ").arg(i);
        lines << prefix + QStringLiteral("FileName ") + entry.FileName
              << prefix + QStringLiteral("StartEvent %1").arg(entry.StartEvent)
              << prefix + QStringLiteral("StartTimer %1").arg(entry.StartTimer)
              << prefix + QStringLiteral("StopEvent %1").arg(entry.StopEvent)
              << prefix + QStringLiteral("StopTimer %1").arg(entry.StopTimer);
    }
    return lines;
}

} // namespace vistrel::console
