#pragma once
// The export files of the multisport input: one value per file (the time,
// the scores, the period, the penalty display), for other programs that
// read them, such as video overlays. A file holds the value and a line
// break (CR LF) in Windows-1252 and is replaced at every write, through a
// temporary file in the same folder and a rename, so a reader never sees a
// half-written or empty file.

#include <QString>
#include <array>
#include <functional>

namespace vistrel::console {

// The export pairs of the Export tab, in the tab's order.
enum class ExportItem {
    Time,
    ScoreHome,
    ScoreGuest,
    Period,
    FoulPlayerHome1,
    FoulTimeHome1,
    FoulPlayerHome2,
    FoulTimeHome2,
    FoulPlayerGuest1,
    FoulTimeGuest1,
    FoulPlayerGuest2,
    FoulTimeGuest2,
};
inline constexpr int ExportItemCount = 12;

// Writes value + CR LF to path (a relative path counts from the current
// folder). Returns an empty text on success, else why it failed; the file
// is then as it was. An existing file that may not be written is not
// replaced; a symbolic link is followed.
QString writeExportFile(const QString& path, const QString& value);

// The console's writer: a failed write is reported as a Debug line and
// marks the pair as pending, so that the next packet writes it again even
// when its value did not change; the packet goes on.
class ExportWriter {
public:
    // The Debug tab: asked before a line is formatted.
    std::function<bool()> debugShown;
    std::function<void(const QString& line)> addDebugLine;

    // True on success.
    bool write(ExportItem item, const QString& path, const QString& value);
    // The last write of the pair failed.
    bool pending(ExportItem item) const { return !m_failure[index(item)].isEmpty(); }

private:
    static size_t index(ExportItem item) { return static_cast<size_t>(item); }
    // What the last failure was ("file: reason"); empty after a success.
    std::array<QString, ExportItemCount> m_failure;
};

} // namespace vistrel::console
