// Single-instance test: another process of the same user runs a program of
// the same file name.
#include "common/process_list.h"
#include "common/qestring.h"

#include <QFile>
#include <algorithm>
#include <unistd.h>

bool QeString::IsProcessRunning(const QString& programPath) {
    // Paths from designs and commands may use either separator.
    const qsizetype slash =
        std::max(programPath.lastIndexOf(QLatin1Char('/')), programPath.lastIndexOf(QLatin1Char('\\')));
    return vistrel::common::isProgramRunning(programPath.mid(slash + 1), ::getpid(), ::getuid());
}

bool QeString::IsOtherInstanceRunning() {
    // The own link read the same way as the other processes' links, so a
    // binary replaced while running still matches its copies.
    return IsProcessRunning(
        vistrel::common::programNameOfExeLink(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))));
}
