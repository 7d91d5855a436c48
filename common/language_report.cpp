/*
 * Finds a program's language file, runs a form's loader on it, and turns each way the load can end
 * into one LanguageLoadOutcome with at most one message box. The reports callback runs only where
 * a box may be shown. After a load it runs once the loader has returned, so its texts are those
 * the form holds at that moment.
 */
#include "common/language_report.h"

#include "platform/message_box.h"

#include <QFileInfo>

namespace vistrel::common {

LanguageReports dialogLanguageReports() {
    // The fields follow the declaration order: tooShort, readError, then an empty missingText and
    // missingCaption.
    return {QStringLiteral("Wrong Language File, not completely loaded"), QStringLiteral("Error Loading Language File"),
            QString(), QString()};
}

QString languageFilePath(VistrelProgram program) {
    const QString key = QString::fromLatin1(OwnFilesKey(program));
    // A program without its own Files key gets an empty path, which loadLanguageReported answers
    // with NoPath.
    if (key.isEmpty())
        return QString();
    TRegTools regTools;
    return regTools.ReadString(key, QString::fromLatin1(LanguageValueName), QString::fromLatin1(EmptyText));
}

LanguageLoadOutcome loadLanguageReported(const QString& path, const std::function<int(const QString&)>& loader,
                                         const std::function<LanguageReports()>& reportsNow) {
    if (path.isEmpty())
        return LanguageLoadOutcome::NoPath;
    // A folder is no file, as for the class library.
    if (!QFileInfo(path).isFile()) {
        const LanguageReports reports = reportsNow();
        if (!reports.missingText.isEmpty())
            platform::showMessageBox(reports.missingText, reports.missingCaption, 0);
        return LanguageLoadOutcome::Missing;
    }
    bool failed = false;
    int result = -1;
    try {
        result = loader(path);
    } catch (...) {
        failed = true;
    }
    // The box is shown outside the handler: nothing of the exception is kept
    // while the box's event loop runs.
    if (failed) {
        platform::showMessage(reportsNow().readError);
        return LanguageLoadOutcome::ReadError;
    }
    // Any negative result, not only -1, counts as too short.
    if (result < 0) {
        platform::showMessage(reportsNow().tooShort);
        return LanguageLoadOutcome::TooShort;
    }
    return LanguageLoadOutcome::Loaded;
}

} // namespace vistrel::common
