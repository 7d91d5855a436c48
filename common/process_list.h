#pragma once
// Which programs run: the executable of every process from /proc/<pid>/exe.

#include <QString>
#include <sys/types.h>

namespace vistrel::common {

// File-name part of a /proc/<pid>/exe link target; the " (deleted)" that
// Linux appends for a replaced or removed binary is dropped.
QString programNameOfExeLink(const QString& linkTarget);

// True when a process other than skipPid runs a program whose file name is
// exactly fileName (case counts). Entries that cannot be read (other users'
// processes, kernel threads, processes that just ended) are skipped.
bool isProgramRunning(const QString& fileName, pid_t skipPid, const QString& procRoot = QStringLiteral("/proc"));

} // namespace vistrel::common
