// Start-up of the control panel, the receiver of display commands and the
// port change.
#include "client/client_form.h"
#include "client/client_settings.h"
#include "client/control_panel.h"
#include "client/desktop_check.h"
#include "client/port_rule.h"
#include "client/process_priority.h"
#include "platform/store_reports.h"
#include "client/udp_receiver.h"
#include "common/up_down.h"
#include "common/qestring.h"
#include "display/form_placement.h"
#include "display/vcl_types.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "platform/registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>

namespace vistrel::client {

namespace {
int readSetting(TRegTools& reg, const settings::IntSetting& s) {
    return reg.ReadInteger(settings::SettingsKey, QString::fromLatin1(s.name), s.def);
}
} // namespace

void TControl1::FormCreate(QObject*) {
    // The values the start stores (defaults of missing ones) go to the
    // settings file together, with one rewrite of it.
    const platform::Registry::Batch settingsWrites;
    // 1. One instance only.
    if (m_options.isOtherInstanceRunning()) {
        platform::showMessage(QStringLiteral("An other instance of this Program is already running."));
        m_refused = true;
        terminate();
        return;
    }
    // Settings that cannot be saved are said once the program starts.
    m_storeReports->start();
    // 2. The display window, shown at once (which makes the display model).
    createClient();
    // 3. The receiver, listening on a port the system chooses until step 8.
    createReceiver();
    // 4. Caption with the version.
    setWindowTitle(QeString::AppendVersion(windowTitle()));
    // 5. Work directory; 6. and 7. the dialogs' folders and last files.
    setUpWorkDir();
    setDialogFolders();
    OpenScriptDlg.FileName =
        RegTools->ReadString(settings::FilesKey, QString::fromLatin1(settings::LastScriptFile), QString());
    SaveScriptDlg.FileName = OpenScriptDlg.FileName;
    InsertFileOpenDialog.FileName =
        RegTools->ReadString(settings::FilesKey, QString::fromLatin1(settings::LastInsertFile), QString());
    // 8. The configured port.
    const StoredPortResult stored = storedPortRule(readSetting(*RegTools, settings::UdpPort), settings::UdpPort.def);
    if (stored.report)
        addMessage(*stored.report);
    const QString portText = QString::number(stored.port);
    if (PortNumberE->text() == portText)
        PortNumberEChange(PortNumberE);
    else
        PortNumberE->setText(portText); // runs PortNumberEChange
    reportSettledPort(); // the program's choice: a failure is shown at once
    // 9. Page and hint.
    PageControl1->setCurrentWidget(Setup);
    setToolTip(windowTitle());
    // 10. and 11.
    AlwaysOnTop->setChecked(readSetting(*RegTools, settings::AlwaysOnTop) != 0);
    StandbyTimer->setEnabled(readSetting(*RegTools, settings::AvoidStandby) != 0);
    // 12. Priority, then the deactivation handling.
    if (m_options.raisePriority && !raiseProcessPriority())
        QApplication::beep();
    m_deactivateConnection =
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationInactive)
                platform::guarded([this] { ApplicationDeactivate(qApp); });
        });
}

void TControl1::createClient() {
    Client = new TClient(this);
    Client->PopupMenu = ClientPopupMenu;
    Client->AlwaysOnTopBox = AlwaysOnTop;
    Client->StartGeometry = QRect(ClientWindowLeft, ClientWindowTop, ClientWindowWidth, ClientWindowHeight);
    Client->OnClose = [this](QCloseEvent* event) { platform::guarded([&] { ClientFormClose(Client, event); }); };
    Client->show();
}

void TControl1::createReceiver() {
    UDPServer = std::make_unique<UdpReceiver>();
    UDPServer->onDatagram = [this](const QByteArray& datagram) { UDPServerUDPRead(datagram); };
    // Lost commands are never silent (in the log also while it is disabled).
    UDPServer->onDropped = [this](const DropCount& drops) { addMessage(dropMessage(drops)); };
    m_receiverWanted = true;
    bindReceiver(0);
}

void TControl1::setUpWorkDir() {
    const QString commonFiles = RegTools->GetCommonFilesDir();
    const QString stored =
        RegTools->ReadString(settings::FilesKey, QString::fromLatin1(settings::WorkDirectory), QString());
    const WorkDirResult result = startupWorkDir(stored, QDir::currentPath(), commonFiles);
    WorkDir = result.workDir;
    if (!result.ok) {
        // Start-up goes on in a folder that exists, so the port is still bound.
        platform::showMessageBox(
            QStringLiteral("Cannot create ") + result.wanted + QStringLiteral("\nWork directory: ") + WorkDir,
            QGuiApplication::applicationDisplayName(), platform::MbOk | platform::MbIconError, this);
    }
}

void TControl1::setDialogFolders() {
    OpenScriptDlg.InitialDir = WorkDir;
    InsertFileOpenDialog.InitialDir = WorkDir;
    SaveScriptDlg.InitialDir = WorkDir;
    SaveMessagesDialog.InitialDir = WorkDir;
}

void TControl1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Not when it is restored from minimised.
    if (!event->spontaneous())
        platform::guarded([this] { FormShow(this); });
}

int TControl1::storedWindowState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return settings::WsMinimized;
    if (state & Qt::WindowMaximized)
        return settings::WsMaximized;
    return settings::WsNormal;
}

void TControl1::applyStoredWindowState(int state) {
    switch (state) {
    case settings::WsMinimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case settings::WsMaximized:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
}

void TControl1::FormShow(QObject*) {
    using namespace settings;
    const platform::Registry::Batch settingsWrites;
    // 1. Stored position, size and state.
    const auto read = [this](const char* name, int def) {
        return RegTools->ReadInteger(SettingsKey, QString::fromLatin1(name), def);
    };
    const int top = read(ControlWindowTop, ControlWindowTopDefault);
    const int left = read(ControlWindowLeft, ControlWindowLeftDefault);
    const int width = read(ControlWindowWidth, this->width());
    const int height = read(ControlWindowHeight, this->height());
    // The position is the inner window's, without the frame, as FormClose
    // stores it: a window manager's frame is not yet known here, so a frame
    // position would move the panel by the frame's size at every start.
    // 2. On the desktop (checked before it is applied, so it moves once).
    const QRect stored = storedWindowRect(left, top, width, height);
    const QPoint at = desktopCheck(stored.topLeft(), display::desktopRect());
    setGeometry(QRect(at, stored.size()));
    applyStoredWindowState(read(ControlWindowState, storedWindowState()));
    // 3. and 4.
    ProtMessagesClick(this);
    EnableBrightnessCB->setChecked(read(EnableBrightnessControl.name, EnableBrightnessControl.def) != 0);
    // 5. The display window is what the operator sees.
    setWindowState(Qt::WindowMinimized);
    if (Client)
        platform::raiseWindow(Client);
}

void TControl1::UDPServerUDPRead(const QByteArray& datagram) {
    m_receiver.receiveDatagram(datagram);
}

void TControl1::PortNumberEChange(QObject*) {
    const PortRuleResult rule = portNumberRule(PortNumberE->text(), PortNumberUD->position(), PortNumberUD->max());
    if (rule.replaceText && *rule.replaceText != PortNumberE->text()) {
        PortNumberE->setText(*rule.replaceText); // runs this handler again
        return;
    }
    PortNumberUD->setPosition(rule.position);
    // A receiver whose last bind failed is tried again on the new port.
    if (UDPServer && m_receiverWanted)
        bindReceiver(static_cast<quint16>(PortNumberUD->position()));
}

void TControl1::bindReceiver(quint16 port) {
    PortSettleTimer->setEnabled(false);
    if (UDPServer->bind(port)) {
        m_bindReport.bound();
        return;
    }
    // Never silent: every failure in the log (also while it is disabled),
    // and a box for the port the operator settles on.
    const QString text = QStringLiteral("Could not bind UDP Port %1: %2").arg(port).arg(UDPServer->errorString());
    addMessage(text);
    m_bindReport.failed(port, text);
    PortSettleTimer->setEnabled(true);
}

void TControl1::reportSettledPort() {
    PortSettleTimer->setEnabled(false);
    if (!UDPServer || !m_receiverWanted)
        return;
    if (const std::optional<QString> text = m_bindReport.settle())
        platform::showMessageBox(*text, QGuiApplication::applicationDisplayName(),
                                 platform::MbOk | platform::MbIconError, this);
}

void TControl1::StandbyTimerTimer(QObject*) {
    m_standby.acquire(QStringLiteral("Vistrel Client shows the display"));
}

} // namespace vistrel::client
