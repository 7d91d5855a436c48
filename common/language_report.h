#pragma once
// The caller's side of a language loader, the same in every creation
// handler: the path from "Load Language File", the loader only when that file
// exists, and the outcome reported as the form reports it.

#include "common/qetools_constants.h"

#include <QString>
#include <functional>

namespace vistrel::common {

enum class LanguageLoadOutcome {
    NoPath,   // the value is empty: nothing read, nothing shown
    Missing,  // no file of that path
    Loaded,   // the loader filled the form
    TooShort, // the loader returned a negative result: nothing assigned
    ReadError // the loader raised an exception
};

struct LanguageReports {
    QString tooShort;  // plain message box when the loader returns -1
    QString readError; // plain message box when the loader raises
    // A path that names no file: ShowMessageBox(missingText, missingCaption,
    // 0) when missingText is not empty; silent otherwise.
    QString missingText;
    QString missingCaption;
};

// The fixed English reports of a dialog; a missing file is not reported.
LanguageReports dialogLanguageReports();

// "Load Language File" under the program's own Files key, default empty (an
// empty default is not written back).
QString languageFilePath(VistrelProgram program);

// Runs loader(path) when a file of that path exists and reports the outcome.
// Any exception of the loader is reported, never passed on. Every form that
// loads its block reports for itself: a file too short for several blocks
// shows a box for each of their forms. The reports are taken when they are
// shown: a main form reports with the texts its message table holds then,
// which a loader that failed half-way has already replaced.
LanguageLoadOutcome loadLanguageReported(const QString& path, const std::function<int(const QString&)>& loader,
                                         const std::function<LanguageReports()>& reports);

} // namespace vistrel::common
