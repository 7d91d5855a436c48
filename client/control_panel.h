#pragma once
// TControl1: the display client's control panel and main form. It creates
// the display window and the UDP receiver at start-up, runs received and
// scripted display commands, offers the operator's settings and stores them
// when the program ends.

#include "client/bind_report.h"
#include "client/command_receiver.h"
#include "common/file_dialog.h"
#include "client/work_dir_setup.h"
#include "common/regtools.h"
#include "platform/standby.h"
#include "platform/text_file.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class TChooseWorkDirForm;

namespace vistrel::platform {
class StoreReports;
class Timer;
}

namespace vistrel::common {
class TUpDown;
}

namespace vistrel::client {

using platform::StoreReports;
class TBrightness;
class TClient;
class UdpReceiver;
using common::TColorDialog;
using common::TFileDialog;
using common::TUpDown;

class TControl1 : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The single-instance check (tests run several test programs at once).
        std::function<bool()> isOtherInstanceRunning;
        // Raise the process priority at start-up.
        bool raisePriority = true;
    };

    // Builds the form, reads the display window's stored geometry and runs
    // the start-up (FormCreate).
    TControl1();
    explicit TControl1(Options options);
    ~TControl1() override;

    // --- Start-up and receiver ---------------------------------------------
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void UDPServerUDPRead(const QByteArray& datagram);
    static QString GetWord(const QString& line, int n) { return getWord(line, n); }
    void PortNumberEChange(QObject* sender);
    void StandbyTimerTimer(QObject* sender);

    // --- The three ways to end -------------------------------------------
    void FormCloseQuery(QObject* sender, bool& canClose);
    void FormClose(QObject* sender);
    void ClientFormClose(QObject* sender, QCloseEvent* event);
    void ExitClick(QObject* sender);

    // --- Operator functions ----------------------------------------------
    void SendSciptClick(QObject* sender);
    void LoadFileClick(QObject* sender);
    void SaveToFileClick(QObject* sender);
    void InsertFileNameClick(QObject* sender);
    void ColorClick(QObject* sender);
    void ProtMessagesClick(QObject* sender);
    void ClearMessagesClick(QObject* sender);
    void SaveMessagesClick(QObject* sender);
    void ChWDirClick(QObject* sender);
    // What ChWDirClick does once the dialog is confirmed.
    void ApplyWorkDirChoice(WorkDirChoice choice, const QString& typed);
    void BrightnessTBChange(QObject* sender);
    void EnableBrightnessCBClick(QObject* sender);
    void ShowHintCBClick(QObject* sender);
    void MinimizeBClick(QObject* sender);
    void Minimize1Click(QObject* sender);
    void RestoreControl1Click(QObject* sender);
    void AlwaysOnTopClick(QObject* sender);
    void AlwaysOnTop1Click(QObject* sender);
    void ShowMouseCBClick(QObject* sender);
    void ShowMouse1Click(QObject* sender);
    void ApplicationDeactivate(QObject* sender);

    // True when start-up was refused (another instance runs); the program
    // then ends without showing anything.
    bool startupRefused() const { return m_refused; }
    // Adds a line to the message log (a text with line breaks adds several).
    void addMessage(const QString& text);
    // The overlay of the display window, or nullptr.
    TBrightness* Brightness() const;
    // The port the receiver listens on (0 while it is not bound).
    quint16 boundPort() const;

    // --- Members ---------------------------------------------------------
    std::unique_ptr<TRegTools> RegTools;
    std::unique_ptr<UdpReceiver> UDPServer;
    QString WorkDir;
    int ClientWindowTop = 0, ClientWindowLeft = 0, ClientWindowWidth = 20, ClientWindowHeight = 20;
    QPointer<TClient> Client;
    // Set by the program entry after it created the dialog.
    QPointer<TChooseWorkDirForm> ChooseWorkDirForm;

    // --- Components ------------------------------------------------------
    QTabWidget* PageControl1;
    QWidget* Setup;
    QWidget* ManualControl;
    QLabel* PortNumberL;
    QLineEdit* PortNumberE;
    TUpDown* PortNumberUD;
    QCheckBox* ShowMouseCB;
    QCheckBox* AlwaysOnTop;
    QCheckBox* ShowHintCB;
    QPushButton* ChWDir;
    QCheckBox* EnableBrightnessCB;
    QSlider* BrightnessTB;
    QPushButton* MinimizeB;
    QPushButton* Exit;
    QPlainTextEdit* Script;
    QLabel* ScriptEditorL;
    QPushButton* Color;
    QPushButton* InsertFileName;
    QPushButton* LoadFile;
    QPushButton* SaveToFile;
    QPushButton* SendScipt;
    QCheckBox* ProtMessages;
    QCheckBox* Evaluate;
    QLabel* MessagesL;
    QPushButton* ClearMessages;
    QPushButton* SaveMessages;
    QPlainTextEdit* MessageMemo;

    TColorDialog ColorDialog1;
    TFileDialog OpenScriptDlg{TFileDialog::Open, QStringLiteral("OpenScriptDlg")};
    TFileDialog SaveScriptDlg{TFileDialog::Save, QStringLiteral("SaveScriptDlg")};
    TFileDialog InsertFileOpenDialog{TFileDialog::Open, QStringLiteral("InsertFileOpenDialog")};
    TFileDialog SaveMessagesDialog{TFileDialog::Save, QStringLiteral("SaveMessagesDialog")};
    platform::Timer* StandbyTimer;
    // A failed bind is shown in a box once the port stayed for this long.
    platform::Timer* PortSettleTimer;
    QMenu* ClientPopupMenu;
    QAction* Minimize1;
    QAction* RestoreControl1;
    QAction* AlwaysOnTop1;
    QAction* ShowMouse1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void wireEvents();
    void createClient();
    void createReceiver();
    void setUpWorkDir();
    void setDialogFolders();
    // Binds the receiver to port; a failure is logged at once and shown
    // once the operator settled on the port (reportSettledPort).
    void bindReceiver(quint16 port);
    void reportSettledPort();
    int storedWindowState() const;
    void applyStoredWindowState(int state);
    void terminate();
    QStringList memoLines(const QPlainTextEdit* memo) const;

    Options m_options;
    // The settings store's reports into the message log, while the panel lives.
    std::unique_ptr<StoreReports> m_storeReports;
    CommandReceiver m_receiver;
    platform::StandbyInhibitor m_standby;
    QMetaObject::Connection m_deactivateConnection;
    // The receiver should be listening (a failed bind is retried when the
    // port changes).
    bool m_receiverWanted = false;
    BindFailureReport m_bindReport;
    bool m_refused = false;
    // The display window's geometry kept when it is freed on closing.
    std::optional<QRect> m_closedClientGeometry;
    // "Always on top" as the operator left it, before shutting down unchecks it.
    std::optional<bool> m_alwaysOnTopAtClose;
    // The encoding the script was loaded with, used to save it.
    platform::TextEncoding m_scriptEncoding = platform::TextEncoding::Ansi;
};

} // namespace vistrel::client
