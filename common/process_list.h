#pragma once
// Which programs a user runs: the program of every process of that user
// under /proc.
//
// A process's program is the file name of its /proc/<pid>/exe link. Linux
// does not let a process read that link where the program's file cannot be
// read (an execute-only binary), so such a program is recognised by the
// first word of its command line (/proc/<pid>/cmdline), or, where that is
// empty, by the name in /proc/<pid>/stat. Processes of other users are never
// counted: each user's programs have their own settings, and a port both
// want is reported by the bind. Nor are processes of another process
// namespace (a container, a test's private run) that /proc shows too: they
// see other processes and are no second instance of the caller's.

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace vistrel::common {

// File-name part of a /proc/<pid>/exe link target; the " (deleted)" that
// Linux appends for a replaced or removed binary is dropped.
QString programNameOfExeLink(const QString& linkTarget);

// File-name part of the first word of a /proc/<pid>/cmdline (words end in a
// zero byte; a blank belongs to the word). Empty for an empty command line.
QString programNameOfCommandLine(const QByteArray& cmdline);

// The name a /proc/<pid>/stat line gives, when it names a running program.
// Empty for a zombie or an ended process, for a kernel thread, for a line
// that cannot be parsed, and for a name of 15 bytes or more: the kernel cuts
// names to 15 bytes, so such a name may be the start of a longer one, and
// matching it could refuse a start because of an unrelated program. A
// program with so long a name is then not found by this last fallback.
QString programNameOfStat(const QByteArray& stat);

// The program the process in processDir (/proc/<pid>) runs: from its exe
// link, else its command line, else its stat name. Empty when none of them
// names one (kernel threads, zombies, processes that just ended).
QString programNameOfProcess(const QString& processDir);

// The real user of the process in processDir (/proc/<pid>), from the "Uid:"
// line of its status file; false when it cannot be read (the process ended).
bool realUserOfProcess(const QString& processDir, uid_t* user);

// True when the process in processDir (/proc/<pid>) lives in the same
// process namespace as the one in ownDir (/proc/self): their ns/pid links
// name the same namespace. Where a link cannot be read (a program that may
// not be inspected, such as an execute-only one), the depth of the
// namespaces (the count of ids on the "NSpid:" line of the status files)
// decides; where neither is known, the process counts as the caller's.
bool inSameProcessNamespace(const QString& processDir, const QString& ownDir);

// True when a process of the user other than skipPid, in the caller's
// process namespace, runs a program whose file name is exactly fileName
// (case counts). Entries that name no program or whose user cannot be read
// are skipped.
bool isProgramRunning(const QString& fileName, pid_t skipPid, uid_t user,
                      const QString& procRoot = QStringLiteral("/proc"));

} // namespace vistrel::common
