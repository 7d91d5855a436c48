#pragma once
// Project files (*.dcp) on disk.

#include <QString>
#include <QStringList>

namespace vistrel::console {

// The file a project name stands for: ".dcp" appended unless the name ends
// in exactly ".dcp" (case counts: "Show.DCP" is "Show.DCP.dcp"), then
// expanded against the work directory.
QString ProjectFilePath(const QString& fileName, const QString& workDir);

// The lines of a project file (a byte-order mark decides the encoding;
// without one UTF-8, else Windows-1252). Raises platform::FileError.
QStringList ReadProjectFile(const QString& path);
// Writes the lines as UTF-16 little endian with byte-order mark, each ended
// by CR LF. Raises platform::FileError.
void WriteProjectFile(const QString& path, const QStringList& lines);

} // namespace vistrel::console
