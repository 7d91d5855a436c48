// The main form's life: its creation in 28 ordered steps, its showing, the
// questions before closing, what closing writes and frees, and its
// destruction. The creation can run again on a form that was closed and
// destroyed (a new language file is loaded that way).
#include "common/qestring.h"
#include "common/regtools.h"
#include "common/up_down.h"
#include "common/work_folder.h"
#include "console/core/console_run.h"
#include "console/core/settings_batch.h"
#include "console/core/settings_io.h"
#include "console/core/settings_table.h"
#include "console/core/window_placement.h"
#include "console/edit_project.h"
#include "console/form1.h"
#include "console/form_inputs.h"
#include "console/inputs/serial_port_device.h"
#include "console/form1_hosts.h"
#include "console/form1_kept_run.h"
#include "console/form1_player_tab.h"
#include "console/form1_language.h"
#include "console/form1_parts.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/process_priority.h"
#include "platform/store_reports.h"
#include "platform/timer.h"
#include "platform/registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QTabWidget>

namespace vistrel::console {

namespace {

constexpr int HighPriorityNice = -10;
constexpr int GroupBoxMaxHeight = 600;

const QString& filesKey() {
    static const QString key = settingsKeyPath(SettingsKey::Files);
    return key;
}

// The rectangle that holds every screen.
QRect desktopRect() {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    return desktop;
}

int storedState(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized)
        return WsMinimized;
    if (state & Qt::WindowMaximized)
        return WsMaximized;
    return WsNormal;
}

Qt::WindowState windowStateOf(int stored) {
    switch (stored) {
    case WsMinimized:
        return Qt::WindowMinimized;
    case WsMaximized:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

} // namespace

void TForm1::FormCreate(QObject* sender) {
    // The values the start stores (defaults of missing ones, the controls'
    // handlers) go to the settings file together, with one rewrite of it.
    const platform::Registry::Batch settingsWrites;
    // 1. Settings access.
    RegTools = std::make_unique<TRegTools>();
    // 2. and 3. The sender and the receiver; their ports follow in step 18.
    m_run = std::make_unique<ConsoleRun>(m_hosts.get(), colours, *m_hosts);
    m_run->delays.setHost(m_hosts.get());
    // The network edit's text as it shows it: text() would drop the mask's
    // blanks, which stand for zeros.
    m_run->sender.destination = [this] {
        return SendDestination{SendOnlyLocalRB->isChecked(), NetworkE->displayText()};
    };
    m_run->sender.currentDirectory = [this] { return WorkDir; };
    // 4. The layout fix-up, on the first creation only.
    if (sender == this)
        QeString::AdjustFormLayout(this);
    // 5. and 6. Messages and the language file.
    Messages = DefaultMessages();
    loadLanguage();
    m_run->sender.texts = SenderTexts::fromMessages(Messages.data());
    // 7. One instance only: nothing more runs, nothing is stored.
    if (options.isOtherInstanceRunning && options.isOtherInstanceRunning()) {
        platform::showMessage(Messages[MsgOtherInstance]);
        m_refused = true;
        terminate();
        return;
    }
    m_created = true;
    // Settings that cannot be saved are said once the program starts.
    m_storeReports->start();
    // 8. Fixed appearance and lists.
    {
        QFont font = BugreportsL->font();
        font.setUnderline(true);
        BugreportsL->setFont(font);
        QPalette palette = BugreportsL->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        BugreportsL->setPalette(palette);
    }
    // The caption the language file gave, plus the version: once, also when
    // the creation runs again.
    setWindowTitle(Form1TitleWithVersion(*this));
    KWTBD->clear();
    KWTBD->addItems({QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")});
    // 9. Where the display commands go.
    setUpDestination();
    // 10. The options.
    readStartSettings(10);
    // 11. The run-time timers, all stopped.
    m_run->bindings.MaxLabelIndex = 0;
    m_run->timers.create(*RegTools, [this](TimerKind kind, int index) {
        platform::guarded([&] {
            if (kind == TimerKind::LabelEvent)
                LabelEventTimerOnTimer(index);
            else
                RunTimeTimerOnTimer(int(kind), index);
        });
    });
    // 12. Competitors and roster state.
    m_run->Competitors.assign(CompetitorCount, TCompetitor{});
    m_run->bindings.HeatLaps = 0;
    m_playerTab = std::make_unique<PlayerTab>(*this, *m_run);
    DataChanged = false;
    // 13. The dialogs' last files.
    readStartSettings(13);
    // 14. The work directory.
    setUpWorkDir();
    // 15. The project slots.
    readStartSettings(15);
    // 16. The serial port object and the port list.
    setUpSerialPort();
    // 17. Buffers and tables.
    PageControl1->setCurrentWidget(General);
    m_run->cache.clear();
    m_run->project.ProjectChanged = false;
    ClearLabelTables();
    ClearDesignTable();
    m_run->project.CurrentEvent = 0;
    // 18. The ports: the sender opens, the receiver listens.
    openSockets();
    // 19. Tabs, client geometry and brightness.
    setTabShown(Debug, intValue(readSetting(QStringLiteral("Debug"))) != 0);
    setTabShown(ManualControl, intValue(readSetting(QStringLiteral("ManualControl"))) != 0);
    setUpClientAdjustment();
    // 20. The Master input's line buffer.
    if (m_run->WComThread)
        m_run->WComThread->resetBuffers();
    // 21. The input mode, then the port of its choice.
    restoreInputMode();
    // 22. The Serial tab's grid fonts.
    for (int k = 1; k <= kGridRows; ++k) {
        for (QLabel* label : {RankCL[k], LaneCL[k], TimeCL[k]}) {
            QFont font = label->font();
            font.setPointSize(14);
            if (label == TimeCL[k]) {
                font.setFamily(QStringLiteral("Courier New"));
                font.setStyleHint(QFont::Monospace);
                font.setBold(true);
            }
            label->setFont(font);
        }
    }
    // 23. Tennis.
    TennisSet = 1;
    readStartSettings(23);
    {
        QFont font = MasterTimeL->font();
        font.setPointSize(14);
        font.setFamily(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        font.setBold(true);
        MasterTimeL->setFont(font);
    }
    // 24. and 25. Insert picture, exclusions and the packet state.
    InsertShown = false;
    InsertFileNameShown.clear();
    ResetGameState();
    // 26. Zero fouls, the export pairs and the export buffer.
    readStartSettings(26);
    m_run->ExportList.clear();
    // 27. The line buffers once more (the horn state is in ResetGameState).
    if (m_run->WComThread)
        m_run->WComThread->resetBuffers();
    // 28. Priority.
    raisePriority();
}

void TForm1::loadLanguage() {
    LoadForm1Language(this, Messages.data());
}

void TForm1::setUpDestination() {
    const QString local = QeString::LocalIPv4Address();
    const QString broadcast = local.isEmpty() ? QStringLiteral("127.0.0.1") : QeString::BroadcastAddressFor(local);
    NetworkE->setText(broadcast);
    if (tabShown(Debug))
        addMemoLine(DebugMemo, QStringLiteral("Network IP:") + broadcast);
    m_run->project.ProjectFileName.clear();
    // No network address of this PC: only the PC itself can be served.
    if (local.isEmpty()) {
        SendOnlyLocalRB->setChecked(true);
        BroadcastRB->setChecked(false);
        BroadcastRB->setEnabled(false);
        return;
    }
    BroadcastRB->setEnabled(true);
    const bool localOnly = intValue(readSetting(QStringLiteral("SendOnlyLocalRB"))) != 0;
    // The radio buttons exclude each other: checking one unchecks the other.
    (localOnly ? SendOnlyLocalRB : BroadcastRB)->setChecked(true);
}

void TForm1::setUpWorkDir() {
    const QString commonFiles = RegTools->GetCommonFilesDir();
    WorkDir = RegTools->ReadString(filesKey(), QStringLiteral("Work Directory"), QString());
    if (WorkDir.isEmpty())
        WorkDir = common::defaultWorkDir(commonFiles);
    if (!WorkDir.endsWith(u'/') && !WorkDir.endsWith(u'\\'))
        WorkDir += u'/';
    // A named folder is made one level deep: a missing parent fails, and the
    // operator may retry.
    while (!common::makeWorkDir(WorkDir, commonFiles)) {
        const QString text = Messages[MsgCouldNotOpen] + u' ' + WorkDir + Messages[MsgRetry];
        if (platform::showMessageBox(text, Messages[MsgErrorOpeningWorkDir], platform::MbYesNo) != platform::IdYes)
            break;
    }
    if (!QFileInfo(WorkDir).isDir())
        terminate(); // the creation goes on; the program ends before it shows
    else
        QDir::setCurrent(WorkDir);
    for (TFileDialog* dialog :
         {OpenScriptDlg, SaveScriptDlg, InsertFileOpenDialog, OpenPrjDlg, SavePrjDlg, OpenDataDlg})
        dialog->InitialDir = WorkDir;
}

void TForm1::setUpSerialPort() {
    m_run->WComThread = options.createSerialPort ? options.createSerialPort() : std::make_unique<SerialPortDevice>();
    if (!m_run->WComThread)
        m_run->WComThread = std::make_unique<SerialPortObject>();
    m_inputs = std::make_unique<FormInputs>(*m_hosts, m_run->bindings);
    // Team, player and secondary packets write the roster.
    m_inputs->players = std::make_unique<PlayerPackets>(m_inputs->mbx, *m_hosts, m_playerTab->logic.roster);
    m_inputs->players->namesByPcOnly = [this] { return ControlTeamAndPlayerNamesPCOnlyCB->isChecked(); };
    m_inputs->secondary = std::make_unique<SecondaryPackets>(m_inputs->mbx, *m_hosts, m_playerTab->logic.roster);
    m_inputs->secondary->LightsText = LightsText;
    m_inputs->network = std::make_unique<NetworkDisplay>(*m_hosts);
    m_inputs->zrq = std::make_unique<ZrqInput>(*m_hosts);
    m_inputs->master = std::make_unique<MasterInput>(*m_hosts);
    startRunParts();
    if (auto* device = dynamic_cast<SerialPortDevice*>(m_run->WComThread.get())) {
        device->port().OnPortLost = [this](TWComThread*, const QString& reason) {
            platform::guarded([&] { SerialPortLost(reason); });
        };
        device->port().OnBeep = [](BeepKind) { QApplication::beep(); };
    }
    // "None", then the ports by number, each with its device as a tooltip.
    const QStringList ports = m_run->WComThread->portNames();
    const QStringList devices = m_run->WComThread->portDevices();
    KWTCB->clear();
    KWTCB->addItem(Messages[MsgNone]);
    for (int i = 0; i < ports.size(); ++i) {
        KWTCB->addItem(ports[i]);
        if (i < devices.size())
            KWTCB->setItemData(KWTCB->count() - 1, devices[i], Qt::ToolTipRole);
    }
    if (intValue(readSetting(QStringLiteral("DisplayModeRG"))) == 0) {
        const int port = intValue(readSetting(QStringLiteral("KWTCB")));
        if (port > 0) {
            int index = KWTCB->findText(QStringLiteral("COM%1").arg(port), Qt::MatchExactly);
            if (index < 0) {
                platform::showMessageBox(Messages[MsgCouldNotFindSerialPort], Messages[MsgPortOpenError], 0);
                index = 0;
            }
            KWTCB->setCurrentIndex(index);
        }
        KWTBD->setCurrentIndex(intValue(readSetting(QStringLiteral("KWTBD"))));
        KWTBDChange(this);
    }
    m_run->WComThread->resetBuffers();
    m_run->WComThread->setReceiver(SerialPortObject::Receiver::None);
    // Drops a half-received console packet; it runs from the start.
    KWTRecTimer->setEnabled(true);
}

void TForm1::openSockets() {
    const int remote = intValue(readSetting(QStringLiteral("UDPClient")));
    const int listen = intValue(readSetting(QStringLiteral("UDPServer")));
    const auto portOf = [](int value) { return value > 0 && value <= 65535 ? quint16(value) : quint16(0); };
    if (!m_run->sender.open(portOf(remote)))
        reportError(QStringLiteral("Could not open the socket that sends the display commands."));
    // A port that cannot be bound is reported; the console runs on without
    // the network-display input.
    QString why;
    if (!m_run->bindServer(portOf(listen), &why)) {
        const QString text =
            QStringLiteral("Could not listen on UDP port %1 (\"Display DLL Port\"): %2").arg(listen).arg(why);
        if (tabShown(Debug))
            addMemoLine(DebugMemo, text);
        platform::showMessageBox(text, Messages[MsgPortOpenError], platform::MbOk | platform::MbIconError, this);
    }
}

void TForm1::setUpClientAdjustment() {
    ClientWidthUD->setRange(0, ClientWidthUD->max());
    ClientHeightUD->setRange(0, ClientHeightUD->max());
    readStartSettings(19);
    SendSizeToDisplayCBClick(this);
    ClockRunning = false;
    const int brightness =
        AutoBrightnessCB->isChecked() ? BrightnessNotRunning : intValue(readSetting(QStringLiteral("BrightnessTB")));
    BrightnessTB->setValue(brightness); // a changed position runs BrightnessTBChange
    ClientTopEChange(this);
    ClientLeftEChange(this);
    ClientHeightEChange(this);
    ClientWidthEChange(this);
}

void TForm1::restoreInputMode() {
    // Checking a mode's button runs its handler when the check changes;
    // otherwise the handler runs here. Either way it runs once, and it
    // opens the mode's port itself: opening it again here would drop what
    // the device sent in between.
    const auto choose = [this](QRadioButton* button, void (TForm1::*handler)(QObject*)) {
        const bool wasChecked = button->isChecked();
        button->setChecked(true);
        if (wasChecked)
            (this->*handler)(this);
    };
    // The test picture stays on the wall across a language reload.
    const QScopedValueRollback waits(m_modeProjectWaits, ShowTestCB->isChecked());
    switch (intValue(readSetting(QStringLiteral("DisplayModeRG")))) {
    case 0:
        setTabShown(Master, false);
        choose(MBXModeRB, &TForm1::MBXModeRBClick);
        break;
    case 1:
        setTabShown(General, false);
        choose(MasterModeRB, &TForm1::MasterModeRBClick);
        break;
    case 2:
        choose(ZRQModeRB, &TForm1::ZRQModeRBClick);
        break;
    case 3:
        choose(BoschRB, &TForm1::BoschRBClick);
        break;
    case 4:
        // Checking it unchecks the Master mode's button.
        setTabShown(General, true);
        choose(DisplayDLLRB, &TForm1::DisplayDLLRBClick);
        break;
    default:
        // No mode's handler ran: the port box as it stands.
        KWTCBChange(this);
        break;
    }
}

void TForm1::raisePriority() {
    if (intValue(readSetting(QStringLiteral("HighPriority"))) == 0)
        return;
    if (!platform::setProcessNice(HighPriorityNice) && tabShown(Debug))
        addMemoLine(DebugMemo, QStringLiteral("Failed setting priority class!"));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Its own show, not a restore from minimised.
    if (!event->spontaneous() && m_created && m_run)
        platform::guarded([this] { FormShow(this); });
}

void TForm1::FormShow(QObject*) {
    if (!RegTools)
        return;
    const platform::Registry::Batch settingsWrites;
    const QString key = settingsKeyPath(SettingsKey::Settings);
    const auto read = [&](const char* name, int def) {
        return RegTools->ReadInteger(key, QString::fromLatin1(name), def);
    };
    // 1. and 2. The stored placement, kept on the desktop.
    const int top = read("Control Window Top", 0);
    const int left = read("Control Window Left", 0);
    const int width = read("Control Window Width", this->width());
    const int height = read("Control Window Height", this->height());
    const int state = read("Control Window State", storedState(windowState()));
    const QPoint at = KeepOnDesktop(QPoint(left, top), desktopRect());
    setGeometry(at.x(), at.y(), std::max(width, 1), std::max(height, 1));
    setWindowState(windowStateOf(state));
    // 3. The multisport and the network-display modes restore the project
    // and the roster.
    if (MBXModeRB->isChecked() || DisplayDLLRB->isChecked())
        restoreProjectAndRoster();
    // 4. The update check (the outside updater needs a runtime that this
    // platform has not, so it never starts here).
    if (options.startupUpdateCheck)
        options.startupUpdateCheck();
    else if (m_parts)
        m_parts->housekeeping.startupUpdateCheck();
}

void TForm1::restoreProjectAndRoster() {
    const QString key = settingsKeyPath(SettingsKey::Settings);
    const auto read = [&](const char* name, int def) {
        return RegTools->ReadInteger(key, QString::fromLatin1(name), def);
    };
    RememberLastProject->setChecked(read("Remember Last Project", 1) != 0);
    if (RememberLastProject->isChecked()) {
        const int slot = read("Last Project", 1);
        // Checking the slot runs its click, which loads its project.
        if (slot >= 1 && slot <= kSlots)
            Project[slot]->setChecked(true);
    } else {
        SendDisplayCommand(QStringLiteral("Client Clear"));
    }
    placeScriptTop(ScriptTopInTheGameModes);
    if (read("Load last Data File", 0) != 0) {
        LoadPlayerFile(RegTools->ReadString(key, QStringLiteral("Last Data File Name"), QString()));
        DataChanged = false;
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!m_created || !m_run) {
        event->accept();
        return;
    }
    bool canClose = true;
    // A save that failed keeps the console open.
    if (!platform::guarded([&] { FormCloseQuery(this, canClose); }))
        canClose = false;
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose(this);
    event->accept();
    terminate();
}

void TForm1::FormCloseQuery(QObject*, bool& canClose) {
    canClose = true;
    if (m_run && m_run->project.ProjectChanged) {
        switch (platform::showMessageBox(Messages[MsgProjectChangedSave], Messages[MsgSaveProject],
                                         platform::MbYesNoCancel | platform::MbIconQuestion)) {
        case platform::IdCancel:
            canClose = false;
            break;
        case platform::IdYes:
            SaveProjectFileClick(this);
            break;
        default:
            break;
        }
    }
    if (!canClose)
        return;
    if (platform::showMessageBox(Messages[MsgReallyClose], Messages[MsgCloseApplication],
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::IdYes)
        setWindowState(Qt::WindowNoState); // the normal bounds are what is stored
    else
        canClose = false;
}

void TForm1::FormClose(QObject*) {
    closeForm(nullptr);
}

void TForm1::closeForm(KeptRun* kept) {
    try {
        // 1. The roster.
        if (DataChanged) {
            if (platform::showMessageBox(Messages[MsgDataChangedSave], Messages[MsgSaveData],
                                         platform::MbYesNo | platform::MbIconQuestion) == platform::IdYes)
                SaveDataClick(this);
            DataChanged = false;
        }
        // 2. to 4. The settings, written in one go.
        if (RegTools) {
            SettingsBatch batch;
            WriteSettings(batch, closeGroup(), [this](const SettingDef& row) { return settingNow(row); });
            batch.commit(*RegTools);
        }
        // Kept while the timers still tell what runs.
        if (kept && m_run)
            *kept = keepRun();
        // 5. and 6. Every timer stops before anything is freed.
        stopFormTimers();
        // The port delivers nothing more; the inputs go before the port.
        if (m_run && m_run->WComThread)
            m_run->WComThread->setReceiver(SerialPortObject::Receiver::None);
        stopRunParts();
        m_inputs.reset();
        if (m_run) {
            m_run->tearDown();
            m_playerTab.reset();
            m_run.reset();
        }
    } catch (const std::exception& e) {
        platform::showMessage(QStringLiteral("Exception occured: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        platform::showMessage(QStringLiteral("Exception occured on FormClose"));
    }
}

void TForm1::stopFormTimers() {
    for (platform::Timer* t :
         {StartScriptTimer, StopScriptTimer, FoulTimer, Slideshowtimer, SoundTimer, PauseTimer, KWTRecTimer})
        t->setEnabled(false);
}

void TForm1::FormDestroy(QObject*) {
    if (!RegTools)
        return;
    SettingsBatch batch;
    WriteSettings(batch, destroyGroup(), [this](const SettingDef& row) { return settingNow(row); });
    batch.commit(*RegTools);
    RegTools.reset();
}

void TForm1::ExitClick(QObject* sender) {
    try {
        bool canClose = true;
        FormCloseQuery(sender, canClose);
        if (!canClose)
            return;
        FormClose(sender);
        terminate();
    } catch (const std::exception& e) {
        platform::showMessage(QStringLiteral("Exception occured: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        platform::showMessage(QStringLiteral("Exception occured on ExitClick"));
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize(this);
}

void TForm1::FormResize(QObject*) {
    for (QGroupBox* box : {HomeGB, GuestGB})
        if (box->height() > GroupBoxMaxHeight)
            box->resize(box->width(), GroupBoxMaxHeight);
}

void TForm1::terminate() {
    m_terminateRequested = true;
    platform::terminateApplication();
}

void TForm1::reportError(const QString& text) {
    platform::showMessageBox(text, QApplication::applicationDisplayName(), platform::MbOk | platform::MbIconError,
                             this);
}

} // namespace vistrel::console
