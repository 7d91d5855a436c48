// Starting an outside program, waiting for it or leaving it running.
#include "common/command_line.h"
#include "common/qestring.h"
#include "platform/message_box.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <exception>

namespace {

// Exit code reported while a started program still runs.
constexpr int stillActive = 259;

// The system error of a failed start, for the failure message: QProcess does
// not leave it in errno.
int startErrno(const QString& program, const QString& folder) {
    if (program.isEmpty() || (!folder.isEmpty() && !QFileInfo(folder).isDir()))
        return ENOENT;
    QString path = program;
    if (!program.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(program);
    else if (QFileInfo(program).isRelative() && !folder.isEmpty())
        path = folder + QLatin1Char('/') + program;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return ENOENT;
    if (file.isDir() || !file.isExecutable())
        return EACCES;
    return ENOEXEC;
}

void reportStartFailure(const QString& program, const QString& folder) {
    errno = startErrno(program, folder);
    vistrel::platform::showMessage(QStringLiteral("CreateProcess failed ") + QeString::GetLastErrorText());
}

void prepare(QProcess& process, const vistrel::common::CommandLine& line, const QString& folder) {
    process.setProgram(line.program);
    process.setArguments(line.arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // The program gets none of our handles.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

} // namespace

int QeString::RunProcess(const QString& command, const QString& workingFolder, bool wait) {
    int exitCode = -1;
    QString folder = workingFolder;
    folder.remove(QLatin1Char('"'));
    const vistrel::common::CommandLine line = vistrel::common::splitCommandLine(command);
    // The program started may read the settings: what this one keeps still
    // (a batch, a lock held elsewhere) goes to the file first.
    if (vistrel::platform::Registry::unsavedValues() > 0) {
        try {
            vistrel::platform::Registry::flush();
        } catch (const vistrel::platform::RegistryError&) {
        }
    }
    try {
        QProcess process;
        prepare(process, line, folder);
        if (!wait) {
            if (!line.program.isEmpty() && process.startDetached())
                return stillActive;
            reportStartFailure(line.program, folder);
            return -1;
        }
        if (line.program.isEmpty()) {
            reportStartFailure(line.program, folder);
            return -1;
        }
        process.start();
        if (!process.waitForStarted(-1)) {
            reportStartFailure(line.program, folder);
            return -1;
        }
        process.waitForFinished(-1);
        // A program killed by a signal reports 128 + the signal number, as a
        // shell does, never the 0 of a clean exit.
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
    } catch (const std::exception& e) {
        vistrel::platform::showMessage(QStringLiteral("RunProcess: Command:") + command +
                                       QStringLiteral(" Error Nr: Message:") + QString::fromUtf8(e.what()));
    }
    return exitCode;
}
