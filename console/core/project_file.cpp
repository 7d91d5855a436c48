/*
 * Maps a project name to its .dcp path, and reads and writes a project's lines through the
 * platform text file helpers.
 */
#include "console/core/project_file.h"

#include "console/core/console_paths.h"
#include "platform/text_file.h"

namespace vistrel::console {

QString ProjectFilePath(const QString& fileName, const QString& workDir) {
    QString name = fileName;
    if (!name.endsWith(QLatin1String(".dcp"), Qt::CaseSensitive))
        name += QLatin1String(".dcp");
    return expandPath(name, workDir);
}

QStringList ReadProjectFile(const QString& path) {
    return platform::readLines(path, platform::FileKind::Project);
}

void WriteProjectFile(const QString& path, const QStringList& lines) {
    // The encoding is fixed here, whatever encoding the file was read in.
    platform::writeLines(path, lines, platform::TextEncoding::Utf16Bom);
}

} // namespace vistrel::console
