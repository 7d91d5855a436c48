/*
 * Builds the bug-report mail link, opens the maker's web page and runs the outside updater, all
 * through a HousekeepingHost so that each system call can be replaced. The updater runs only after
 * runtimeAvailable finds the runtime folder and a new enough program version. runUpdater builds
 * the updater's path and command line, starts it in its own folder and turns its status into a
 * signed exit code. The button and the start-up check share that path and differ only in the flag
 * they pass and what they report.
 */
#include "console/core/housekeeping.h"

#include "common/qestring.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace vistrel::console {

namespace {

const QString RuntimeFolder = QStringLiteral("/Microsoft.NET/Framework/v4.0.30319");
const QString RuntimeProgram = QStringLiteral("/Microsoft.NET/Framework/v4.0.30319/ngen.exe");
constexpr double RuntimeThreshold = 4.0005;

QByteArray encoded(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

} // namespace

QUrl bugReportUrl(const QString& address, const QString& caption, const BugReportTexts& texts,
                  const QString& systemText) {
    // Five blanks separate the body's texts, since the body is one line.
    const QString gap = QStringLiteral("     ");
    const QString subject = QStringLiteral("Bugreport ") + caption;
    const QString body = texts.OperatingSystem + systemText + gap + texts.CableNumber + gap + texts.Device + gap +
                         texts.Program;
    // The address is encoded with '@' kept, so the mail program still reads it as an address;
    // StrictMode rejects a URL that is not fully encoded.
    const QByteArray url = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(address, "@") +
                           QByteArrayLiteral("?subject=") + encoded(subject) + QByteArrayLiteral("&body=") +
                           encoded(body);
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

QString updaterPath(const QString& programPath) {
    const QFileInfo program(programPath);
    // For example, a program at /opt/app/bin/console gives /opt/app/bin/../<name>, which cleanPath
    // reduces to /opt/app/<name>.
    return QDir::cleanPath(program.absolutePath() + QStringLiteral("/../") + QString::fromLatin1(maker::UpdaterFileName));
}

QString updaterCommandLine(const QString& path, const QString& version, bool atStartup) {
    QString line = u'"' + path + u'"' + QStringLiteral(" /ProductId:") + QString::fromLatin1(maker::ProductId) +
                   QStringLiteral(" /Version:") + version + QStringLiteral(" /ProductsStorageUrl:") +
                   QString::fromLatin1(maker::ProductsStorageUrl);
    if (atStartup)
        line += QStringLiteral(" /AutomaticallyCheckOnly");
    return line;
}

int updaterExitCode(int status) {
    // The byte 128..255 is read as signed: 254 gives -2 and 128 gives -128. Other values,
    // including 127 and -1, pass through.
    return status >= 128 && status <= 255 ? status - 256 : status;
}

bool HousekeepingHost::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

int HousekeepingHost::showMessageBox(const QString& text, const QString& caption, unsigned flags) {
    return platform::showMessageBox(text, caption, flags);
}

void HousekeepingHost::showMessage(const QString& text) {
    platform::showMessage(text);
}

QString HousekeepingHost::windowsDir() {
    return QeString::GetWindowsDir();
}

double HousekeepingHost::fileVersionNumber(const QString& path) {
    return QeString::GetFileVersionNumber(path);
}

int HousekeepingHost::runProcess(const QString& command, const QString& folder) {
    return QeString::RunProcess(command, folder, true);
}

QString HousekeepingHost::programPath() {
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString HousekeepingHost::versionText() {
    return QeString::GetAppVersionText();
}

void Housekeeping::BugreportsLClick(const QString& caption, const BugReportTexts& texts) {
    m_host.openUrl(bugReportUrl(QString::fromLatin1(maker::BugReportAddress), caption, texts,
                                QeString::GetWindowsVersionText()));
}

void Housekeeping::Image1Click(const QString& errorCaption) {
    // The busy cursor covers the open attempt and any error box, and is always turned off again.
    m_host.setBusyCursor(true);
    const QUrl url(QString::fromLatin1(maker::WebPage));
    if (!m_host.openUrl(url))
        m_host.showMessageBox(QStringLiteral("Could not open ") + url.toString(), errorCaption, 16);
    m_host.setBusyCursor(false);
}

bool Housekeeping::runtimeAvailable() {
    const QString windows = m_host.windowsDir();
    // An empty Windows folder means the runtime cannot be there.
    if (windows.isEmpty())
        return false;
    if (!QFileInfo(windows + RuntimeFolder).isDir())
        return false;
    // The program's file version must reach RuntimeThreshold; the folder's presence alone does not
    // count.
    return m_host.fileVersionNumber(windows + RuntimeProgram) >= RuntimeThreshold;
}

bool Housekeeping::runUpdater(bool atStartup, int* exitCode) {
    if (!runtimeAvailable())
        return false;
    const QString path = updaterPath(m_host.programPath());
    *exitCode = updaterExitCode(
        m_host.runProcess(updaterCommandLine(path, m_host.versionText(), atStartup), QFileInfo(path).absolutePath()));
    return true;
}

void Housekeeping::UpdateCheckBClick() {
    int exitCode = 0;
    if (!runUpdater(false, &exitCode)) {
        m_host.showMessage(QStringLiteral("Microsoft .NET 4.5.1 or higher must be installed"));
        return;
    }
    // Only codes below -1 count as a failure; -1, 0 and positive codes are silent.
    if (exitCode < -1)
        m_host.showMessage(QStringLiteral("Softwarecheck failed: Check Internet connection"));
}

void Housekeeping::startupUpdateCheck() {
    int exitCode = 0;
    // The result and exit code are ignored, so a start-up check never shows a message.
    runUpdater(true, &exitCode);
}

} // namespace vistrel::console
