/*
 * Builds the About dialog and opens its two links. The logo is drawn at run time, and the two
 * links are plain labels styled as links whose left-button releases are caught by the dialog's
 * event filter. Both clicks go through one replaceable URL opener. The bug report link joins the
 * address, the main window's caption and the kernel's major and minor version into a mailto text.
 */
#include "designer/about_dialog.h"

#include "common/show_message_box_text.h"
#include "platform/message_box.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSysInfo>

#ifndef VISTREL_HOMEPAGE
#define VISTREL_HOMEPAGE "https://www.zelk-timing.example/"
#endif
#ifndef VISTREL_BUG_ADDRESS
#define VISTREL_BUG_ADDRESS "bugreports@zelk-timing.example"
#endif

namespace vistrel::designer {

namespace {

UrlOpener& urlOpener() {
    // A function-local static starts empty, so the desktop's handler is used until setUrlOpener()
    // installs another.
    static UrlOpener opener;
    return opener;
}

bool openUrl(const QUrl& url) {
    // An empty std::function converts to false, which selects QDesktopServices.
    return urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
}

// The maker's logo: drawn, so the program needs no picture file.
QPixmap logo() {
    QPixmap picture(64, 64);
    picture.fill(QColor(0, 51, 153));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    return picture;
}

// PlainText keeps the text from being read as rich text; clicks arrive through the dialog's
// eventFilter, not through QLabel link activation.
QLabel* makeLink(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* link = new QLabel(text, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setUnderline(true);
    link->setFont(font);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(hint);
    return link;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QString& hint = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(hint);
    return label;
}

} // namespace

OsVersion parseOsVersion(const QString& text) {
    // The pattern is anchored at the front and the minor part is optional: "6.1.0-18-amd64" gives
    // 6 and 1, "5" gives 5 and 0 since an empty capture converts to 0, and text without a leading
    // digit gives all zeros.
    static const QRegularExpression front(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = front.match(text);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), QString()};
}

OsVersion currentOsVersion() {
    return parseOsVersion(QSysInfo::kernelVersion());
}

QString bugReportLink(const QString& address, const QString& caption, const OsVersion& os) {
    // With caption "Designer" and version 6.1 the body ends "V6.1 ", with a trailing blank when
    // there is no service pack.
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=Bug report ") + caption +
           QStringLiteral("&body=I use Operating System: V") + QString::number(os.major) + u'.' +
           QString::number(os.minor) + u' ' + os.servicePack;
}

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(urlOpener());
    // Returning the previous opener lets a caller put it back later.
    urlOpener() = std::move(opener);
    return previous;
}

QString homepageAddress() {
    return QStringLiteral(VISTREL_HOMEPAGE);
}

QString bugReportAddress() {
    return QStringLiteral(VISTREL_BUG_ADDRESS);
}

TAboutdlg::TAboutdlg(QWidget* mainWindow, QWidget* parent) : QDialog(parent), m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("Aboutdlg"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    const QString bugHint = QStringLiteral("Click here to send Bug report via e-mail to Zelk-Timing");
    NameL = makeLabel(this, "NameL", QStringLiteral("Vistrel Designer"), QStringLiteral("Name of Program"));
    NameL->setAlignment(Qt::AlignCenter);
    NameL->setWordWrap(true);
    ZelkImage1 = makeLabel(this, "ZelkImage1", QString(), QStringLiteral("ZELK-TIMING: timing and displays"));
    ZelkImage1->setPixmap(logo());
    ZelkImage1->setAlignment(Qt::AlignCenter);
    HomepageL = makeLabel(this, "HomepageL", QStringLiteral("Homepage:"));
    HomepageL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The link shows only the homepage's host, while a click opens the full address.
    HomepageLL = makeLink(this, "HomepageLL", QUrl(homepageAddress()).host(),
                          QStringLiteral("Click here to browse to the Zelk-Timing Homepage"));
    Bugreports = makeLabel(this, "Bugreports", QStringLiteral("Please send Bug reports to:"), bugHint);
    BugreportsL = makeLink(this, "BugreportsL", bugReportAddress(), bugHint);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Close this dialog"));
    Button1->setDefault(true);
    // The Ok button closes the dialog with result 1.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    HomepageLL->installEventFilter(this);
    BugreportsL->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(NameL, 0, 0, 1, 2);
    grid->addWidget(ZelkImage1, 1, 0, 1, 2);
    grid->addWidget(HomepageL, 2, 0);
    grid->addWidget(HomepageLL, 2, 1);
    grid->addWidget(Bugreports, 3, 0, 1, 2);
    grid->addWidget(BugreportsL, 4, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(Button1, 5, 0, 1, 2, Qt::AlignCenter);
    setFixedSize(266, 318);
}

void TAboutdlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, so
    // only a show that the program asks for renames the dialog.
    if (!event->spontaneous())
        FormShow();
}

void TAboutdlg::FormShow() {
    // m_mainWindow is a QPointer, so a deleted main window reads as null and the built-in name
    // stays.
    if (m_mainWindow)
        NameL->setText(m_mainWindow->windowTitle());
}

bool TAboutdlg::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts; the base filter still runs, so the label receives the
    // event too.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == HomepageLL)
            HomepageLLClick();
        else if (watched == BugreportsL)
            BugreportsLClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutdlg::HomepageLLClick() {
    // The wait cursor covers the time the desktop handler takes to start.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = openUrl(QUrl(homepageAddress()));
    // Back to the normal cursor before the box, and on every path.
    QGuiApplication::restoreOverrideCursor();
    if (!opened)
        ShowMessageBoxText(QStringLiteral("Error executing browser"), QStringLiteral("Error"),
                           platform::MbIconError);
}

void TAboutdlg::BugreportsLClick() {
    // Without a main window the subject carries an empty caption.
    const QString caption = m_mainWindow ? m_mainWindow->windowTitle() : QString();
    // Whether a mail program answered is not reported.
    openUrl(QUrl(bugReportLink(bugReportAddress(), caption, currentOsVersion())));
}

} // namespace vistrel::designer
