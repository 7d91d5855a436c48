// The main form as a whole: components from the language rows, the frame
// around the tabs (logo, page control, Exit), the dialogs and the timers.
#include "console/form1.h"
#include "console/form1_parts.h"
#include "console/form_inputs.h"

#include "common/qestring.h"
#include "common/regtools.h"
#include "console/core/console_run.h"
#include "console/form1_hosts.h"
#include "console/form1_player_tab.h"
#include "console/layout_helpers.h"
#include "platform/store_reports.h"
#include "platform/timer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vistrel::console {

namespace {

// The maker's logo, 200 x 20 pixels.
QPixmap logoPixmap() {
    // Drawn at run time: a 200 x 20 pixmap filled dark blue, with the text centred in white at 13
    // pixels bold.
    QPixmap pixmap(200, 20);
    pixmap.fill(QColor(0, 51, 102));
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("ZELK-TIMING"));
    return pixmap;
}

} // namespace

// The order matters. build creates the named components, take fetches the frame's, and each tab
// step follows. buildFrame comes after the tab and dialog steps, because its tab chain reads
// m_focusOrder. Hosts, Parts and the store reports take the finished form, and the settings are
// bound last.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent), m_components(std::make_unique<FormComponents>(this, QStringLiteral("Form1"))) {
    m_components->build(form1LanguageBlock().rows);

    PageControl1 = take<QTabWidget>("PageControl1");
    Image1 = take<QLabel>("Image1");
    Exit = take<QPushButton>("Exit");
    General = take<QWidget>("General");
    Master = take<QWidget>("Master");
    Connection = take<QWidget>("Connection");
    Debug = take<QWidget>("Debug");
    ManualControl = take<QWidget>("ManualControl");
    DataTS = take<QWidget>("DataTS");
    InsertTS = take<QWidget>("InsertTS");
    ExportTS = take<QWidget>("ExportTS");

    buildGeneralTab();
    buildSerialTab();
    buildSettingsTab();
    buildDebugTab();
    buildManualTab();
    buildPlayerTab();
    buildInsertTab();
    buildExportTab();
    buildDialogs();
    buildTimers();
    buildFrame();

    // This is the default single-instance check; a test or the program entry may replace options
    // before FormCreate.
    options.isOtherInstanceRunning = [] { return QeString::IsOtherInstanceRunning(); };
    m_hosts = std::make_unique<Hosts>(*this);
    m_parts = std::make_unique<Parts>(*this);
    // Store problems go to the debug lines through m_hosts, which was created just above, and to a
    // warning box on this form.
    m_storeReports = std::make_unique<platform::StoreReports>(platform::StoreReports::Sink{
        [this](const QString& text) { m_hosts->addDebugLine(text); }, platform::StoreReports::warningBox(this)});
    Messages = DefaultMessages();
    wireEvents();
    bindSettings();
}

// Takes things down in reverse order: the application-wide event filter first, then the timers,
// then the run's teardown. Only after that are the inputs, the player tab and the run freed, in
// that order.
TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // Timers and sockets stop before the controls they use go.
    stopFormTimers();
    // m_run is null before FormCreate and after FormClose, so tearDown runs only for a live run.
    if (m_run)
        m_run->tearDown();
    m_inputs.reset();
    m_playerTab.reset();
    m_run.reset();
}

void TForm1::buildFrame() {
    Image1->setPixmap(logoPixmap());
    Image1->setFixedSize(200, 20);
    Image1->setCursor(Qt::PointingHandCursor);
    // The logo sits at the tab row's top right, and General is the page shown first.
    PageControl1->setCornerWidget(Image1, Qt::TopRightCorner);
    PageControl1->setCurrentWidget(General);

    Exit->setMinimumWidth(90);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Exit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);

    // The tab row, the controls tab by tab in reading order, then Exit.
    chainTabOrder(QList<QWidget*>{PageControl1} + m_focusOrder + QList<QWidget*>{Exit});

    // The window starts at 980 x 720 until a stored size applies.
    resize(kDefaultWidth, kDefaultHeight);
}

void TForm1::buildDialogs() {
    // All ten dialogs come from the language rows; dialog() returns null for a name the rows lack.
    OpenScriptDlg = m_components->dialog(QStringLiteral("OpenScriptDlg"));
    SaveScriptDlg = m_components->dialog(QStringLiteral("SaveScriptDlg"));
    InsertFileOpenDialog = m_components->dialog(QStringLiteral("InsertFileOpenDialog"));
    OpenPrjDlg = m_components->dialog(QStringLiteral("OpenPrjDlg"));
    SavePrjDlg = m_components->dialog(QStringLiteral("SavePrjDlg"));
    SaveDataDlg = m_components->dialog(QStringLiteral("SaveDataDlg"));
    OpenLanguageDlg = m_components->dialog(QStringLiteral("OpenLanguageDlg"));
    OpenDataDlg = m_components->dialog(QStringLiteral("OpenDataDlg"));
    OpenPictureDialog1 = m_components->dialog(QStringLiteral("OpenPictureDialog1"));
    OpenDialog1 = m_components->dialog(QStringLiteral("OpenDialog1"));
    // Every dialog is dereferenced below, so a single missing one stops construction with a
    // logic_error.
    for (TFileDialog* d : {OpenScriptDlg, SaveScriptDlg, InsertFileOpenDialog, OpenPrjDlg, SavePrjDlg, SaveDataDlg,
                           OpenLanguageDlg, OpenDataDlg, OpenPictureDialog1, OpenDialog1})
        if (d == nullptr)
            throw std::logic_error("A file dialog of the main form is missing");
    // Chained assignment gives both dialogs of a pair the same extension: .txt for scripts, .dcp
    // for projects and .ply for data.
    OpenScriptDlg->DefaultExt = SaveScriptDlg->DefaultExt = QStringLiteral(".txt");
    OpenPrjDlg->DefaultExt = SavePrjDlg->DefaultExt = QStringLiteral(".dcp");
    SaveDataDlg->DefaultExt = OpenDataDlg->DefaultExt = QStringLiteral(".ply");
}

void TForm1::buildTimers() {
    // Each timer is owned by the form and registered under its name with the components, so it can
    // be found by name. It is then returned for its member.
    const auto timer = [this](const char* name, int interval, bool enabled) {
        auto* t = new platform::Timer(this);
        t->setEnabled(enabled);
        t->setInterval(interval);
        m_components->add(QString::fromLatin1(name), t);
        return t;
    };
    // Every timer except KWTRecTimer starts disabled. The intervals are 1000 ms for the two script
    // timers, 100 ms for the foul count-down and the horn, and 3000 ms for the slideshow.
    StartScriptTimer = timer("StartScriptTimer", 1000, false);
    StopScriptTimer = timer("StopScriptTimer", 1000, false);
    FoulTimer = timer("FoulTimer", 100, false);
    Slideshowtimer = timer("Slideshowtimer", 3000, false);
    SoundTimer = timer("SoundTimer", 100, false);
    PauseTimer = timer("PauseTimer", 100, false);
    // Runs from the start and is never stopped; without its handler it does nothing.
    KWTRecTimer = timer("KWTRecTimer", 200, true);
}

} // namespace vistrel::console
