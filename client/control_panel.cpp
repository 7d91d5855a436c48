// The control panel's form: its components, their texts and hints, and the
// wiring of their events.
#include "client/control_panel.h"

#include "client/brightness_unit.h"
#include "client/client_form.h"
#include "client/client_settings.h"
#include "client/typing_limit.h"
#include "client/desktop_check.h"
#include "platform/registry.h"
#include "platform/store_reports.h"
#include "client/udp_receiver.h"
#include "common/log_memo.h"
#include "common/up_down.h"
#include "common/qestring.h"
#include "display/evaluation.h"
#include "platform/application.h"
#include "platform/timer.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vistrel::client {

namespace {

// Names a widget for lookup by object name and sets a tooltip only when a hint is given; returning
// the widget lets creation, naming and assignment share one expression.
template <typename W> W* named(W* widget, const char* name, const QString& hint = QString()) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

// The hint serves as both tooltip and status tip; the menu shows tooltips only because
// ClientPopupMenu enables them below.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QString& hint) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

// Empty options; the delegated constructor fills in the missing instance check.
TControl1::TControl1() : TControl1(Options{}) {}

// m_receiver starts with an empty target because its callbacks read widgets that exist only after
// createComponents; it is replaced once they do.
TControl1::TControl1(Options options) : QWidget(nullptr), m_options(std::move(options)), m_receiver(CommandTarget{}) {
    // A caller-supplied instance check is kept; otherwise the shared instance query is used.
    if (!m_options.isOtherInstanceRunning)
        m_options.isOtherInstanceRunning = [] { return QeString::IsOtherInstanceRunning(); };
    // Components before wiring: wireEvents connects signals of the widgets created here.
    createComponents();
    wireEvents();

    CommandTarget target;
    target.evaluateChecked = [this] { return Evaluate->isChecked(); };
    target.brightnessEnabled = [this] { return EnableBrightnessCB->isChecked(); };
    // Logging follows the memo widget's enabled state, not the Prot. Messages box directly.
    target.memoEnabled = [this] { return MessageMemo->isEnabled(); };
    target.addMemoLine = [this](const QString& line) { addMessage(line); };
    // Sets the process-wide current folder, against which relative file names resolve.
    target.enterWorkDir = [this] { QDir::setCurrent(WorkDir); };
    // No clamping here: the slider keeps any value within its 0..255 range.
    target.setBrightness = [this](int position) { BrightnessTB->setValue(position); };
    // Throwing instead of returning a code sends a line that arrives before the display window's
    // first show built the model into the receiver's exception handling.
    target.evaluate = [this](const QString& line) {
        if (!Client || !Client->Evaluation)
            throw std::runtime_error("The display window does not exist");
        return Client->Evaluation->EvaluateCommand(line);
    };
    target.resultText = [](int code) { return display::TEvaluation::GetResultText(code); };
    m_receiver = CommandReceiver(std::move(target));

    // Storage problems go both to the message log and to a warning box owned by this panel.
    m_storeReports = std::make_unique<StoreReports>(
        StoreReports::Sink{[this](const QString& text) { addMessage(text); }, StoreReports::warningBox(this)});

    // The values the construction and the start store (defaults of missing
    // ones) go to the settings file together, with one rewrite of it.
    const platform::Registry::Batch settingsWrites;
    // Construction: the display window's geometry, read once.
    WorkDir.clear();
    RegTools = std::make_unique<TRegTools>();
    // Each read gives the stored value or the setting's default; for example, a missing width
    // reads as 20.
    const auto read = [this](const settings::IntSetting& s) {
        return RegTools->ReadInteger(settings::SettingsKey, QString::fromLatin1(s.name), s.def);
    };
    const int top = read(settings::ClientWindowTop);
    const int left = read(settings::ClientWindowLeft);
    const int width = read(settings::ClientWindowWidth);
    const int height = read(settings::ClientWindowHeight);
    // The fields take the rectangle storedWindowRect makes of the four reads, not the raw values.
    const QRect geometry = storedWindowRect(left, top, width, height);
    ClientWindowTop = geometry.top();
    ClientWindowLeft = geometry.left();
    ClientWindowWidth = geometry.width();
    ClientWindowHeight = geometry.height();

    // An error in the start-up is shown, its remaining steps are skipped and
    // the program goes on, as with any other event handler.
    platform::guarded([this] { FormCreate(this); });
}

// The receiver goes first, so no datagram reaches the display window while it is freed; that
// window was created without a parent, so nothing else deletes it.
TControl1::~TControl1() {
    UDPServer.reset();
    delete Client.data();
    m_storeReports.reset();
}

// Builds every widget with its name, text and hint but connects nothing; the Setup page comes
// first, then Manual Control, dialog settings, timers and popup menus.
void TControl1::createComponents() {
    setObjectName(QStringLiteral("Control1"));
    setWindowTitle(QStringLiteral("Vistrel Client Control Panel"));
    resize(330, 328);

    ClientPopupMenu = named(new QMenu(this), "ClientPopupMenu");
    Minimize1 = menuItem(ClientPopupMenu, "Minimize1", QStringLiteral("Mi&nimize Control"),
                         QStringLiteral("Minimize the control window"));
    RestoreControl1 = menuItem(ClientPopupMenu, "RestoreControl1", QStringLiteral("&Restore Control"),
                               QStringLiteral("Restores the control window"));
    AlwaysOnTop1 = menuItem(ClientPopupMenu, "AlwaysOnTop1", QStringLiteral("Always On &Top"),
                            QStringLiteral("Shows the program on top of all programs if checked"));
    // Checkable so its tick can mirror the Always on top box.
    AlwaysOnTop1->setCheckable(true);
    ShowMouse1 = menuItem(ClientPopupMenu, "ShowMouse1", QStringLiteral("Show &Mouse"), QString());
    ClientPopupMenu->setToolTipsVisible(true);

    PageControl1 = named(new QTabWidget(this), "PageControl1", QStringLiteral("diplay client"));
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    // The stored size is the size, also when it is smaller than the contents.
    formLayout->setSizeConstraint(QLayout::SetNoConstraint);
    formLayout->addWidget(PageControl1);

    // Page Setup.
    Setup = named(new QWidget, "Setup", QStringLiteral("setup page"));
    PageControl1->addTab(Setup, QStringLiteral("Setup"));
    const QString portHint = QStringLiteral("choose udp port number: Standard=24");
    PortNumberL = named(new QLabel(QStringLiteral("UDP Port Number:")), "PortNumberL", portHint);
    PortNumberE = named(new QLineEdit(QStringLiteral("0")), "PortNumberE", portHint);
    // At most 5 typed characters; a longer text set by the program reaches
    // the change handler whole, which limits the value to the range.
    PortNumberE->setValidator(new TypingLimit(5, PortNumberE));
    // The arrows stop at 0 and 32767; typing is limited only to five characters, so the change
    // handler must bound larger typed values.
    PortNumberUD = named(new TUpDown(0, 32767), "PortNumberUD");
    PortNumberUD->associate(PortNumberE);
    ShowMouseCB = named(new QCheckBox(QStringLiteral("Show mouse")), "ShowMouseCB",
                        QStringLiteral("shows mouse on client form if checked"));
    AlwaysOnTop = named(new QCheckBox(QStringLiteral("Always on top")), "AlwaysOnTop",
                        QStringLiteral("shows application always on top"));
    // Checked before wireEvents connects its handler, so no handler runs now; wireEvents copies
    // this state to the menu item itself.
    AlwaysOnTop->setChecked(true);
    ShowHintCB = named(new QCheckBox(QStringLiteral("Show Hint for debug")), "ShowHintCB");
    ChWDir = named(new QPushButton(QStringLiteral("Change Workdir")), "ChWDir");
    EnableBrightnessCB = named(new QCheckBox(QStringLiteral("Enable Brightness")), "EnableBrightnessCB");
    BrightnessTB =
        named(new QSlider(Qt::Horizontal), "BrightnessTB", QStringLiteral("Move track bar to change brightness"));
    // Starts at full brightness, 255, which maps to alpha 0 and a hidden overlay.
    BrightnessTB->setRange(0, 255);
    BrightnessTB->setValue(255);
    // Page Up and Page Down step 10, matching the ticks: about 26 steps across the range.
    BrightnessTB->setPageStep(10);
    BrightnessTB->setTickInterval(10);
    BrightnessTB->setTickPosition(QSlider::TicksBelow);
    MinimizeB = named(new QPushButton(QStringLiteral("&Minimize")), "MinimizeB");
    Exit = named(new QPushButton(QStringLiteral("&Exit")), "Exit");

    // Label and port row on top; the check boxes and track bar span both columns; row 7 takes the
    // spare height, pushing Minimize and Exit to the bottom right.
    auto* setupLayout = new QGridLayout(Setup);
    auto* portRow = new QHBoxLayout;
    portRow->setSpacing(0);
    portRow->addWidget(PortNumberE);
    portRow->addWidget(PortNumberUD);
    portRow->addStretch();
    setupLayout->addWidget(PortNumberL, 0, 0);
    setupLayout->addLayout(portRow, 0, 1);
    setupLayout->addWidget(ShowMouseCB, 1, 0, 1, 2);
    setupLayout->addWidget(AlwaysOnTop, 2, 0, 1, 2);
    setupLayout->addWidget(ShowHintCB, 3, 0, 1, 2);
    setupLayout->addWidget(ChWDir, 4, 0);
    setupLayout->addWidget(EnableBrightnessCB, 5, 0, 1, 2);
    setupLayout->addWidget(BrightnessTB, 6, 0, 1, 2);
    setupLayout->setRowStretch(7, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(MinimizeB);
    bottomRow->addWidget(Exit);
    setupLayout->addLayout(bottomRow, 8, 0, 1, 2);

    // Page Manual Control.
    ManualControl = named(new QWidget, "ManualControl", QStringLiteral("send manual controls"));
    PageControl1->addTab(ManualControl, QStringLiteral("Manual Control"));
    ScriptEditorL = named(new QLabel(QStringLiteral("Script Editor:")), "ScriptEditorL");
    Script = named(new QPlainTextEdit, "Script", QStringLiteral("Manual Commands"));
    // No wrapping, so a long command stays on one visual line.
    Script->setLineWrapMode(QPlainTextEdit::NoWrap);
    Script->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on, as in the class library's memo: a keyboard
    // user is not trapped here, and no tab character breaks a command.
    Script->setTabChangesFocus(true);
    Color = named(new QPushButton(QStringLiteral("Insert Color")), "Color",
                  QStringLiteral("Insert  Color Value into script"));
    InsertFileName = named(new QPushButton(QStringLiteral("Insert File")), "InsertFileName",
                           QStringLiteral("Insert File at cursor"));
    LoadFile = named(new QPushButton(QStringLiteral("Load File")), "LoadFile", QStringLiteral("Load Design File"));
    SaveToFile = named(new QPushButton(QStringLiteral("Save")), "SaveToFile", QStringLiteral("Save Design To File"));
    SendScipt =
        named(new QPushButton(QStringLiteral("Send Scipt")), "SendScipt", QStringLiteral("Display this script"));
    ProtMessages =
        named(new QCheckBox(QStringLiteral("Prot. Messages")), "ProtMessages", QStringLiteral("Protocols messages"));
    Evaluate =
        named(new QCheckBox(QStringLiteral("Evaluate")), "Evaluate", QStringLiteral("Evaluate Data from UDP Port"));
    // Received datagrams are evaluated from the start; unchecked, receiveDatagram only logs them.
    Evaluate->setChecked(true);
    MessagesL = named(new QLabel(QStringLiteral("Messages:")), "MessagesL");
    ClearMessages = named(new QPushButton(QStringLiteral("Clear Messages")), "ClearMessages",
                          QStringLiteral("Clears Message Memo"));
    SaveMessages = named(new QPushButton(QStringLiteral("Save Messages")), "SaveMessages",
                         QStringLiteral("Save message memo to file"));
    MessageMemo = named(new QPlainTextEdit, "MessageMemo", QStringLiteral("Shows Messages"));
    // The operator may trim the log before saving it. Undo stays off: it
    // would take back received lines, and it would keep a copy of them all.
    MessageMemo->setUndoRedoEnabled(false);
    // Its last lines only, and of those no more text than a log keeps
    // (addMessage), however long "Prot. Messages" stays on under a flood.
    MessageMemo->setMaximumBlockCount(common::LogMemoLines);
    // Tab leaves the log as it leaves the script editor.
    MessageMemo->setTabChangesFocus(true);
    MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* manualLayout = new QVBoxLayout(ManualControl);
    manualLayout->addWidget(ScriptEditorL);
    manualLayout->addWidget(Script, 1);
    auto* scriptButtons = new QGridLayout;
    scriptButtons->addWidget(Color, 0, 0);
    scriptButtons->addWidget(InsertFileName, 0, 1);
    scriptButtons->addWidget(LoadFile, 0, 2);
    scriptButtons->addWidget(SaveToFile, 1, 0);
    scriptButtons->addWidget(SendScipt, 1, 1);
    manualLayout->addLayout(scriptButtons);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(ProtMessages);
    boxes->addWidget(Evaluate);
    boxes->addStretch();
    manualLayout->addLayout(boxes);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(MessagesL);
    messageRow->addStretch();
    messageRow->addWidget(ClearMessages);
    messageRow->addWidget(SaveMessages);
    manualLayout->addLayout(messageRow);
    // The script editor and the log share the extra height equally, stretch 1 each.
    manualLayout->addWidget(MessageMemo, 1);

    // Dialogs.
    OpenScriptDlg.Filter = SaveScriptDlg.Filter = QStringLiteral("Designfiles|*.txt");
    // Filters are caption|patterns pairs joined by bars.
    OpenScriptDlg.DefaultExt = SaveScriptDlg.DefaultExt = QStringLiteral(".txt");
    InsertFileOpenDialog.Filter =
        QStringLiteral("Video Files|*.avi; *.mov; *.mpg; *.mpeg;|Image Files|*.bmp; *.ico; *.emf; *.wmf; *.jpg; "
                       "jpeg|Websites|*.htm; *.html;|All|*.*");
    SaveMessagesDialog.FileName = QStringLiteral("Messages.txt");
    SaveMessagesDialog.Filter = QStringLiteral("Message Files|*.txt");
    SaveMessagesDialog.DefaultExt = QStringLiteral(".txt");

    // Both timers start disabled; the standby timer's interval is 30 s and the port timer's is 1
    // s, the pause after which an unchanged port counts as settled.
    StandbyTimer = new platform::Timer(this);
    StandbyTimer->setObjectName(QStringLiteral("StandbyTimer"));
    StandbyTimer->setEnabled(false);
    StandbyTimer->setInterval(settings::StandbyIntervalMs);
    PortSettleTimer = new platform::Timer(this);
    PortSettleTimer->setObjectName(QStringLiteral("PortSettleTimer"));
    PortSettleTimer->setEnabled(false);
    PortSettleTimer->setInterval(settings::PortSettleMs);

    // The popup menu of the page control and every control except
    // "Show mouse" (the pages use their page control's).
    const QList<QWidget*> withPopup = {PageControl1, PortNumberL,   PortNumberE,        PortNumberUD, AlwaysOnTop,
                                       ShowHintCB,   ChWDir,        EnableBrightnessCB, BrightnessTB, MinimizeB,
                                       Exit,         Script,        ScriptEditorL,      Color,        InsertFileName,
                                       LoadFile,     SaveToFile,    SendScipt,          ProtMessages, Evaluate,
                                       MessagesL,    ClearMessages, SaveMessages,       MessageMemo};
    // The right-click position is mapped from the clicked widget to the screen, so the shared menu
    // opens at the pointer.
    for (QWidget* w : withPopup) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { ClientPopupMenu->popup(w->mapToGlobal(pos)); });
    }
}

// Each handler gets its sender, as the named handler methods expect, and runs inside guard like
// the start-up's own guarded call.
void TControl1::wireEvents() {
    using platform::guard;
    // Check boxes: toggled runs on a change by the operator and by code alike.
    connect(ShowMouseCB, &QCheckBox::toggled, this, guard([this](bool) { ShowMouseCBClick(ShowMouseCB); }));
    connect(AlwaysOnTop, &QCheckBox::toggled, this, guard([this](bool) { AlwaysOnTopClick(AlwaysOnTop); }));
    // The box was checked before its handler was connected: the menu item
    // takes its state now, so that its tick follows the box from the start.
    AlwaysOnTopClick(AlwaysOnTop);
    connect(ShowHintCB, &QCheckBox::toggled, this, guard([this](bool) { ShowHintCBClick(ShowHintCB); }));
    connect(EnableBrightnessCB, &QCheckBox::toggled, this,
            guard([this](bool) { EnableBrightnessCBClick(EnableBrightnessCB); }));
    connect(ProtMessages, &QCheckBox::toggled, this, guard([this](bool) { ProtMessagesClick(ProtMessages); }));
    // Edit and track bar: any change of the value.
    connect(PortNumberE, &QLineEdit::textChanged, this,
            guard([this](const QString&) { PortNumberEChange(PortNumberE); }));
    // Both this and the port timer end in reportSettledPort, so a finished edit and a pause in
    // typing settle the port the same way.
    connect(PortNumberE, &QLineEdit::editingFinished, this, guard([this] { reportSettledPort(); }));
    // valueChanged also fires when a received Brightness command sets the slider, so commands and
    // drags take one path; setting the current value again emits nothing.
    connect(BrightnessTB, &QSlider::valueChanged, this, guard([this](int) { BrightnessTBChange(BrightnessTB); }));

    connect(ChWDir, &QPushButton::clicked, this, guard([this](bool) { ChWDirClick(ChWDir); }));
    connect(MinimizeB, &QPushButton::clicked, this, guard([this](bool) { MinimizeBClick(MinimizeB); }));
    connect(Exit, &QPushButton::clicked, this, guard([this](bool) { ExitClick(Exit); }));
    connect(Color, &QPushButton::clicked, this, guard([this](bool) { ColorClick(Color); }));
    connect(InsertFileName, &QPushButton::clicked, this, guard([this](bool) { InsertFileNameClick(InsertFileName); }));
    connect(LoadFile, &QPushButton::clicked, this, guard([this](bool) { LoadFileClick(LoadFile); }));
    connect(SaveToFile, &QPushButton::clicked, this, guard([this](bool) { SaveToFileClick(SaveToFile); }));
    connect(SendScipt, &QPushButton::clicked, this, guard([this](bool) { SendSciptClick(SendScipt); }));
    connect(ClearMessages, &QPushButton::clicked, this, guard([this](bool) { ClearMessagesClick(ClearMessages); }));
    connect(SaveMessages, &QPushButton::clicked, this, guard([this](bool) { SaveMessagesClick(SaveMessages); }));

    connect(Minimize1, &QAction::triggered, this, guard([this](bool) { Minimize1Click(Minimize1); }));
    connect(RestoreControl1, &QAction::triggered, this, guard([this](bool) { RestoreControl1Click(RestoreControl1); }));
    connect(AlwaysOnTop1, &QAction::triggered, this, guard([this](bool) { AlwaysOnTop1Click(AlwaysOnTop1); }));
    connect(ShowMouse1, &QAction::triggered, this, guard([this](bool) { ShowMouse1Click(ShowMouse1); }));

    // Timers call plain callbacks rather than Qt signals; the standby handler receives its own
    // timer.
    StandbyTimer->onTimer = [this](platform::Timer* t) { StandbyTimerTimer(t); };
    PortSettleTimer->onTimer = [this](platform::Timer*) { reportSettledPort(); };
}

// Null while there is no display window, or before its first show has created the overlay.
TBrightness* TControl1::Brightness() const {
    return Client ? Client->Brightness.data() : nullptr;
}

// 0 when there is no receiver object.
quint16 TControl1::boundPort() const {
    return UDPServer ? UDPServer->localPort() : 0;
}

// For example, "a\r\nb" arrives in the memo as lines a and b.
void TControl1::addMessage(const QString& text) {
    // One append for all lines of the text (an empty text is an empty line).
    QStringList lines = platform::splitLines(text);
    if (lines.isEmpty())
        lines << QString();
    common::appendLogLines(MessageMemo, lines);
}

// The memo's text as lines, split by the same rule as incoming text.
QStringList TControl1::memoLines(const QPlainTextEdit* memo) const {
    return platform::splitLines(memo->toPlainText());
}

// Ends the whole application through the platform layer.
void TControl1::terminate() {
    platform::terminateApplication();
}

} // namespace vistrel::client
