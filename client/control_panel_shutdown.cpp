// The three ways the program ends, and what each stores.
#include "client/client_form.h"
#include "client/client_settings.h"
#include "client/control_panel.h"
#include "client/udp_receiver.h"
#include "common/up_down.h"
#include "display/evaluation.h"
#include "platform/timer.h"
#include "platform/registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

namespace vistrel::client {

// The window's own close runs FormCloseQuery, which frees the receiver and the display window,
// then FormClose, which stores the settings.
void TControl1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose(this);
    event->accept();
}

// Passing Exit as sender makes FormCloseQuery stop before it unchecks "Always on top", so
// FormClose stores the box as it is now; terminate then ends the program.
void TControl1::ExitClick(QObject* sender) {
    bool canClose = true;
    FormCloseQuery(sender, canClose);
    FormClose(sender);
    terminate();
}

void TControl1::FormCloseQuery(QObject* sender, bool& canClose) {
    RegTools->WriteInteger(settings::SettingsKey, QString::fromLatin1(settings::ControlWindowState),
                           storedWindowState());
    canClose = true;
    if (UDPServer)
        UDPServer->close();
    setWindowState(Qt::WindowNoState);

    UDPServer.reset();
    m_receiverWanted = false;
    PortSettleTimer->setEnabled(false);
    if (Client) {
        // Kept so FormClose can still store the display window's geometry after it is deleted.
        m_closedClientGeometry = Client->geometry();
        TClient* client = Client;
        // Client reads null from here on, and the window's close callback is cleared before
        // deletion, so the callback cannot run ClientFormClose.
        Client = nullptr;
        client->OnClose = nullptr;
        delete client;
    }

    StandbyTimer->setEnabled(false);
    m_standby.release();

    // The Exit button ends here; ExitClick itself stores the settings and terminates.
    if (sender == static_cast<QObject*>(Exit))
        return;
    disconnect(m_deactivateConnection);
    // Store the box as the operator left it, not as shutting down leaves it.
    m_alwaysOnTopAtClose = AlwaysOnTop->isChecked();
    AlwaysOnTop->setChecked(false);
    terminate();
}

void TControl1::FormClose(QObject*) {
    using namespace settings;
    // Written together, with one rewrite of the settings file.
    const platform::Registry::Batch settingsWrites;
    const auto write = [this](const char* name, int value) {
        RegTools->WriteInteger(SettingsKey, QString::fromLatin1(name), value);
    };
    // The inner window's position, as FormShow applies it.
    const QRect inner = geometry();
    write(ControlWindowTop, inner.y());
    write(ControlWindowLeft, inner.x());
    write(ControlWindowWidth, inner.width());
    write(ControlWindowHeight, inner.height());

    // After FormCloseQuery, Client is null and the kept geometry is used; with neither, QRect()
    // stores 0, 0, 0, 0.
    const QRect client = Client ? Client->geometry() : m_closedClientGeometry.value_or(QRect());
    write(settings::ClientWindowTop.name, client.y());
    write(settings::ClientWindowLeft.name, client.x());
    write(settings::ClientWindowWidth.name, client.width());
    write(settings::ClientWindowHeight.name, client.height());

    write(UdpPort.name, PortNumberUD->position());
    RegTools->WriteString(FilesKey, QString::fromLatin1(LastScriptFile), SaveScriptDlg.FileName);
    RegTools->WriteString(FilesKey, QString::fromLatin1(LastInsertFile), InsertFileOpenDialog.FileName);
    write(settings::AlwaysOnTop.name, m_alwaysOnTopAtClose.value_or(this->AlwaysOnTop->isChecked()) ? 1 : 0);
    write(EnableBrightnessControl.name, EnableBrightnessCB->isChecked() ? 1 : 0);
}

void TControl1::ClientFormClose(QObject* sender, QCloseEvent* event) {
    event->accept();
    // Only a visible display window stores and ends; otherwise the close is just accepted.
    if (!Client || !Client->isVisible())
        return;
    RegTools->WriteInteger(settings::SettingsKey, QString::fromLatin1(settings::ControlWindowState),
                           storedWindowState());
    setWindowState(Qt::WindowNoState);
    // Cleared so that a later close of this window cannot run this handler again.
    Client->OnClose = nullptr;
    if (Client->Evaluation)
        Client->Evaluation->ClientDeactivate();
    FormClose(sender);
    terminate();
}

} // namespace vistrel::client
