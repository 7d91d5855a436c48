#pragma once
// TAboutdlg: the editor's name and version, the maker's logo, a link to the
// maker's homepage and a link that starts an e-mail bug report. Its texts
// are always the built-in ones.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

namespace vistrel::designer {

// The operating system's version as the bug report names it.
struct OsVersion {
    int major = 0;
    int minor = 0;
    QString servicePack; // empty when there is none
};

// The running system's version: the kernel's major and minor number; Linux
// has no service packs.
OsVersion currentOsVersion();
// The major and minor number at the front of a version text ("6.1.0-18-amd64").
OsVersion parseOsVersion(const QString& text);

// The bug report's mail link, every part as it is (nothing escaped):
// "mailto:" address "?subject=Bug report " caption "&body=I use Operating
// System: V" major "." minor " " service pack.
QString bugReportLink(const QString& address, const QString& caption, const OsVersion& os);

// Hands a link to the desktop's handler (browser, mail program); false when
// none took it. Tests install their own; an empty function restores the
// desktop's. Returns the previous one.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);

// The build's addresses of the maker.
QString homepageAddress();
QString bugReportAddress();

class TAboutdlg : public QDialog {
    Q_OBJECT
public:
    // mainWindow: the window whose caption names the program and version.
    explicit TAboutdlg(QWidget* mainWindow, QWidget* parent = nullptr);

    void FormShow();
    void HomepageLLClick();
    void BugreportsLClick();

    QLabel* NameL;
    QLabel* ZelkImage1;
    QLabel* HomepageL;
    QLabel* HomepageLL;
    QLabel* Bugreports;
    QLabel* BugreportsL;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace vistrel::designer
