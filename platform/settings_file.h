#pragma once
// The settings file on disk, shared by the three programs.
//
// Reading needs no lock: the file is only ever replaced whole (written to a
// temporary file beside it, then renamed over it), so a reader sees the old
// or the new file, never half of one. The parsed file is kept while the file
// on disk stays the same (same file, size and modification time), so reads
// cost a stat, not a parse.
//
// Writing reads the file, changes it and replaces it, all while holding an
// exclusive lock on "<file>.lock": a flock the kernel releases when the
// holder ends, also on kill -9, so a lock left behind never delays anybody.
// A living holder is waited for a few seconds at most; then nothing is
// written and the caller hears that the lock is held. Temporary files of
// writers that died are removed by the next writer.

#include "platform/registry_document.h"

#include <QString>
#include <functional>
#include <optional>

namespace vistrel::platform::settingsfile {

// Runs fn with the file's document: an empty one when there is no file or
// it cannot be read. Only a regular file is read, never waited on, and only
// as far as FileSizeLimit::Settings: a larger file reads as one cut there.
void read(const QString& path, const std::function<void(const regformat::Document&)>& fn);

// A number that changes whenever the document read gives may have changed
// (the file changed on disk or was written here); nothing when the file
// cannot be read.
std::optional<quint64> version(const QString& path);

struct WriteOutcome {
    bool saved = true;
    // Not saved because another process holds the lock (waited for as
    // long as WriteOptions allowed): the file is as it was.
    bool lockHeld = false;
    QString error;  // why the change was not saved
    QString backup; // a file that could not be read completely was kept here first
};

// How long a writer waits at most for a lock another process holds.
inline constexpr int LockWaitMs = 5000;

struct WriteOptions {
    // The longest wait for a lock another process holds (0: a held lock
    // fails the write at once).
    int lockWaitMs = LockWaitMs;
};

// change edits the document of the file as it is now and returns true when
// it changed anything; the file is then replaced. A file that could not be
// read completely is first kept as "<file>.bak" (one copy: made again only
// after a complete read of the file); when that copy cannot be made the
// file is not written. The copy takes the place of whatever has that name:
// a symbolic link there is replaced, never written through, and a read-only
// file as any other (a folder there keeps the copy from being made). A
// file over the size limit is never written (it cannot be read whole, so a
// write would cut it), and neither is a change that would make the file
// larger than the limit. A file that is no regular file is never written
// over.
WriteOutcome write(const QString& path, const std::function<bool(regformat::Document&)>& change,
                   const WriteOptions& options = {});

// True when the file (or, before it exists, the folder that will hold it)
// can be written; reason gets why not (a file over the size limit is never
// written).
bool writable(const QString& path, QString* reason = nullptr);

} // namespace vistrel::platform::settingsfile
