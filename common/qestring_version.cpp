// Version texts of the program. Linux files carry no version resource: the
// running program's own file has the build version (the CMake project
// version), every other file has none.
#include "common/qestring.h"
#include "common/version_number.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef VISTREL_VERSION
#error "VISTREL_VERSION must be defined by the build"
#endif

namespace {

// The running program's path, read through the /proc link with all links resolved.
QString ownExecutable() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool isOwnExecutable(const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    // A file that does not exist has an empty canonical path, so it never matches. A symlink or
    // relative name that leads to the program does match.
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    return !canonical.isEmpty() && canonical == ownExecutable();
}

QString buildVersionText() {
    // Spaces in the build-defined version text are removed.
    return QStringLiteral(VISTREL_VERSION).remove(QLatin1Char(' '));
}

} // namespace

QString QeString::GetFileVersionText(const QString& fileName) {
    return isOwnExecutable(fileName) ? buildVersionText() : QString();
}

QString QeString::GetAppVersionText() {
    // With no application object, the /proc link serves as the program's path.
    const QString path =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QStringLiteral("/proc/self/exe");
    return GetFileVersionText(path);
}

QString QeString::AppendVersion(const QString& title) {
    const QString version = GetAppVersionText();
    // For example, title "Console" with version "1.2" gives "Console V1.2".
    return version.isEmpty() ? title : title + QStringLiteral(" V") + version;
}

double QeString::GetFileVersionNumber(const QString& fileName) {
    // Zero for a missing file, for any file other than this program, and for a build version that
    // does not parse.
    if (!QFileInfo::exists(fileName) || !isOwnExecutable(fileName))
        return 0;
    const auto fields = vistrel::common::parseVersionFields(buildVersionText());
    if (!fields)
        return 0;
    return static_cast<double>(vistrel::common::versionNumber((*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3]));
}
