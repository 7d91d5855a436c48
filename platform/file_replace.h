#pragma once
// The one way the programs replace a file whole: the bytes go to a temporary
// file beside it, every write is checked (a full disk shows here, not as an
// empty file later), and only a temporary file that took all of them takes
// the old file's place. When anything fails the old file stays as it was,
// the temporary file is removed and the caller gets why.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace vistrel::platform {

struct ReplaceOptions {
    // The operator's data: on the disk before it takes the old file's place,
    // so that a crash or a power cut leaves the old file or the new one. A
    // file rewritten every second (an export value) skips this.
    bool sync = true;
    // The permissions the file gets; unset: those of the file it replaces.
    std::optional<mode_t> mode;
    // A file that may be written in a folder that takes no new files is
    // written in place; should that fail, its old contents are put back.
    bool inPlaceWhenFolderIsClosed = false;
    // The new file takes the name itself: a symbolic link (or a pipe) there
    // is replaced, not followed, what a link names staying as it is; a file
    // there is replaced whatever its own permissions (a read-only one too).
    bool replaceLink = false;
};

// Temporary files are named "<target>.<pid>-<n>.tmp" and hold an flock
// while their writer lives.
inline constexpr const char* ReplaceTemporarySuffix = ".tmp";

// The next temporary name beside base (a path in the local encoding):
// "<base>.<pid>-<n>.tmp", n counting up through the process. A name may be
// taken still by a file an earlier process of the same pid left: a writer
// tries the next one, up to TemporaryNameTries names.
QByteArray temporaryName(const QByteArray& base);
inline constexpr int TemporaryNameTries = 100;

// Reads an open file from where it is to its end into out; false with errno
// set on a read error. With a limit (0 or more) it reads no more than that
// many bytes, and *cutShort (when given) tells whether more followed.
bool readRest(int fd, QByteArray& out, qint64 limit = -1, bool* cutShort = nullptr);

// Removes the temporary files that writers of the file at path left when
// they ended before renaming them (a program killed while it saved): files
// named as its temporary files whose process is gone and that no one holds.
// Files of other names, of other files and of living processes stay.
void removeStaleTemporaries(const QString& path);

// Replaces the file at path (the file a symbolic link names, the link
// staying, unless options.replaceLink) with bytes. Returns an empty string when done, otherwise why not
// (the system's error text).
QString replaceFile(const QString& path, const QByteArray& bytes, const ReplaceOptions& options = {});

} // namespace vistrel::platform
