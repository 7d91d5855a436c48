#pragma once
// The console's housekeeping links: the bug-report mail, the maker's web
// page and the check for updates by the maker's outside updater. Linux has
// neither the .NET runtime nor that updater: the runtime check finds
// nothing there, so the updater is never started.

#include <QString>
#include <QUrl>

namespace vistrel::console {

// Addresses and names that are settings of the build.
namespace maker {
inline constexpr const char* BugReportAddress = "bugreport@zelk-timing.example";
inline constexpr const char* WebPage = "https://www.zelk-timing.example/";
inline constexpr const char* ProductsStorageUrl = "https://www.zelk-timing.example/zelk/download/download.xml";
inline constexpr const char* UpdaterFileName = "ZelkUpdater.exe";
inline constexpr const char* ProductId = "VXQMultisport";
} // namespace maker

// The texts of the bug-report body (the message table's entries 26 to 29).
struct BugReportTexts {
    QString OperatingSystem = QStringLiteral("I use Operating System:");
    QString CableNumber = QStringLiteral("Used Cable Number:");
    QString Device = QStringLiteral("Used device:");
    QString Program = QStringLiteral("Used program:");
};

// "mailto:<address>?subject=Bugreport <caption>&body=<texts>" with subject
// and body percent-encoded as UTF-8, so that blanks, '&', '#' and any
// letter of a language file reach the mail program as they stand.
QUrl bugReportUrl(const QString& address, const QString& caption, const BugReportTexts& texts,
                  const QString& systemText);

// The updater's command line: the quoted path, the product, the version and
// the download list, at start-up with "/AutomaticallyCheckOnly".
QString updaterCommandLine(const QString& updaterPath, const QString& version, bool atStartup);
// The updater beside the console's folder: <program folder>/../<name>.
QString updaterPath(const QString& programPath);
// A process status of 0..255 read as the signed byte the updater returns
// (254 is -2); -1 (not started) stays -1.
int updaterExitCode(int status);

class HousekeepingHost {
public:
    virtual ~HousekeepingHost() = default;
    // The desktop's handler of the URL (mail program, browser).
    virtual bool openUrl(const QUrl& url);
    // The hourglass while the browser starts.
    virtual void setBusyCursor(bool busy) { (void)busy; }
    virtual int showMessageBox(const QString& text, const QString& caption, unsigned flags);
    // The class library's simple message dialog.
    virtual void showMessage(const QString& text);
    // The Windows folder; empty on Linux.
    virtual QString windowsDir();
    virtual double fileVersionNumber(const QString& path);
    // Starts the command in the folder and waits for its end; its exit code.
    virtual int runProcess(const QString& command, const QString& folder);
    virtual QString programPath();
    virtual QString versionText();
};

class Housekeeping {
public:
    explicit Housekeeping(HousekeepingHost& host) : m_host(host) {}

    // The main form's caption goes into the subject.
    void BugreportsLClick(const QString& caption, const BugReportTexts& texts = {});
    // The maker's web page; a failure is shown in an error box.
    void Image1Click(const QString& errorCaption = QStringLiteral("Web page"));
    // The update check of the button: the runtime message when the runtime
    // is missing, the connection message when the updater fails.
    void UpdateCheckBClick();
    // The same check at start-up: silent.
    void startupUpdateCheck();

    // The .NET runtime of at least 4.0005 is there.
    bool runtimeAvailable();

private:
    // The updater's exit code, or nothing when it was not run.
    bool runUpdater(bool atStartup, int* exitCode);

    HousekeepingHost& m_host;
};

} // namespace vistrel::console
