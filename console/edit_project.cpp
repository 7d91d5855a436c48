#include "console/edit_project.h"

#include "common/choose_work_dir_keys.h"
#include "common/qestring.h"
#include "common/up_down.h"
#include "console/form1_language.h"
#include "console/layout_helpers.h"
#include "platform/application.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vistrel::console {

TEditProject::TEditProject(QWidget* parent)
    : QDialog(parent), m_components(std::make_unique<FormComponents>(this, QStringLiteral("EditProject"))) {
    m_components->build(editProjectLanguageBlock().rows);
    FormComponents& c = *m_components;
    ScriptFilesCB = c.get<QComboBox>(QStringLiteral("ScriptFilesCB"));
    ScriptNoL = c.get<QLabel>(QStringLiteral("ScriptNoL"));
    StartEventL = c.get<QLabel>(QStringLiteral("StartEventL"));
    StartEventCB = c.get<QComboBox>(QStringLiteral("StartEventCB"));
    StartTimer = c.get<QLineEdit>(QStringLiteral("StartTimer"));
    StartTimerUD = c.get<common::TUpDown>(QStringLiteral("StartTimerUD"));
    StopEventL = c.get<QLabel>(QStringLiteral("StopEventL"));
    StopEventCB = c.get<QComboBox>(QStringLiteral("StopEventCB"));
    StopTimer = c.get<QLineEdit>(QStringLiteral("StopTimer"));
    StopTimerUD = c.get<common::TUpDown>(QStringLiteral("StopTimerUD"));
    AddScript = c.get<QPushButton>(QStringLiteral("AddScript"));
    DeleteScript = c.get<QPushButton>(QStringLiteral("DeleteScript"));
    Ok = c.get<QPushButton>(QStringLiteral("Ok"));
    Cancel = c.get<QPushButton>(QStringLiteral("Cancel"));
    OpenScript = c.dialog(QStringLiteral("OpenScript"));
    if (OpenScript == nullptr)
        throw std::logic_error("The project editor has no OpenScript dialog");
    OpenScript->DefaultExt = QStringLiteral(".txt");

    // Designed values: the event controls wait for a design entry.
    for (common::TUpDown* ud : {StartTimerUD, StopTimerUD}) {
        ud->setRange(1, 32000);
        ud->setPosition(1000);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(StartEventCB), static_cast<QWidget*>(StopEventCB), static_cast<QWidget*>(StartTimer),
          static_cast<QWidget*>(StartTimerUD), static_cast<QWidget*>(StopTimer), static_cast<QWidget*>(StopTimerUD)})
        w->setEnabled(false);

    ScriptFilesCB->setMinimumWidth(300);
    ScriptFilesCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ScriptNoL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StartEventL->setBuddy(StartEventCB);
    StopEventL->setBuddy(StopEventCB);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->addWidget(ScriptFilesCB, 0, 0);
    grid->addWidget(ScriptNoL, 0, 1);
    auto* files = new QHBoxLayout;
    files->setSpacing(6);
    for (QPushButton* b : {AddScript, DeleteScript})
        b->setMinimumWidth(110);
    files->addWidget(AddScript);
    files->addWidget(DeleteScript);
    files->addStretch(1);
    grid->addLayout(files, 1, 0, 1, 2);
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(StartEventL, 3, 0, 1, 2);
    grid->addWidget(StartEventCB, 4, 0);
    grid->addLayout(editWithUpDown(StartTimer, StartTimerUD, 6), 4, 1);
    grid->addWidget(StopEventL, 5, 0, 1, 2);
    grid->addWidget(StopEventCB, 6, 0);
    grid->addLayout(editWithUpDown(StopTimer, StopTimerUD, 6), 6, 1);
    grid->setColumnStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Ok, Cancel}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    chainTabOrder(
        {ScriptFilesCB, AddScript, DeleteScript, StartEventCB, StartTimer, StopEventCB, StopTimer, Ok, Cancel});
    connect(Ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(2); });
    resize(sizeHint().expandedTo(QSize(480, 0)));

    // Enter and Esc are the dialog's own, whichever control has the focus.
    for (QPushButton* b : {AddScript, DeleteScript, Ok, Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    using platform::guard;
    connect(ScriptFilesCB, &QComboBox::activated, this, guard([this](int) { ScriptFilesCBChange(ScriptFilesCB); }));
    connect(StartEventCB, &QComboBox::activated, this, guard([this](int) { StartEventCBChange(StartEventCB); }));
    connect(StopEventCB, &QComboBox::activated, this, guard([this](int) { StopEventCBChange(StopEventCB); }));
    connect(StartTimer, &QLineEdit::textChanged, this, guard([this](const QString&) { StartTimerChange(StartTimer); }));
    connect(StopTimer, &QLineEdit::textChanged, this, guard([this](const QString&) { StopTimerChange(StopTimer); }));
    connect(AddScript, &QPushButton::clicked, this, guard([this](auto&&...) { AddScriptClick(AddScript); }));
    connect(DeleteScript, &QPushButton::clicked, this, guard([this](auto&&...) { DeleteScriptClick(DeleteScript); }));

    FormCreate(this);
}

TEditProject::~TEditProject() = default;

void TEditProject::reject() {
    done(2);
}

void TEditProject::FormCreate(QObject* sender) {
    if (sender == this)
        QeString::AdjustFormLayout(this);
    DesignTableArray none{};
    m_model.open(none, QString());
    LoadEditProjectLanguage(this);
}

void TEditProject::openEntries(DesignTableArray& designTable, const QString& workDir) {
    m_model.open(designTable, workDir);
    const QSignalBlocker block(ScriptFilesCB);
    ScriptFilesCB->clear();
    ScriptFilesCB->addItems(m_model.items());
}

void TEditProject::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::guarded([this] { FormShow(this); });
}

void TEditProject::FormShow(QObject*) {
    m_model.show();
    OpenScript->InitialDir = m_model.WorkDir();
    showView();
}

void TEditProject::showView() {
    const ProjectEditorModel::View& view = m_model.view();
    const QSignalBlocker b1(ScriptFilesCB), b2(StartEventCB), b3(StopEventCB), b4(StartTimer), b5(StopTimer);
    if (ScriptFilesCB->count() != m_model.items().size() || [&] {
            for (int i = 0; i < ScriptFilesCB->count(); ++i)
                if (ScriptFilesCB->itemText(i) != m_model.items()[i])
                    return true;
            return false;
        }()) {
        ScriptFilesCB->clear();
        ScriptFilesCB->addItems(m_model.items());
    }
    ScriptFilesCB->setCurrentIndex(view.selection);
    // The event fields keep what they showed when no entry is selected.
    if (view.selection >= 0) {
        StartEventCB->setCurrentIndex(view.startEvent);
        StopEventCB->setCurrentIndex(view.stopEvent);
        StartTimerUD->setPosition(view.startTimerPosition);
        StopTimerUD->setPosition(view.stopTimerPosition);
        StartTimer->setText(QString::number(StartTimerUD->position()));
        StopTimer->setText(QString::number(StopTimerUD->position()));
        ScriptNoL->setText(view.scriptNumber);
    }
    StartEventCB->setEnabled(view.eventsEnabled);
    StopEventCB->setEnabled(view.eventsEnabled);
    StartTimer->setEnabled(view.startTimerEnabled);
    StartTimerUD->setEnabled(view.startTimerEnabled);
    StopTimer->setEnabled(view.stopTimerEnabled);
    StopTimerUD->setEnabled(view.stopTimerEnabled);
    AddScript->setEnabled(view.addEnabled);
}

void TEditProject::ScriptFilesCBChange(QObject*) {
    m_model.select(ScriptFilesCB->currentIndex());
    showView();
}

void TEditProject::StartEventCBChange(QObject*) {
    m_model.setStartEvent(StartEventCB->currentIndex());
    showView();
}

void TEditProject::StopEventCBChange(QObject*) {
    m_model.setStopEvent(StopEventCB->currentIndex());
    showView();
}

void TEditProject::StartTimerChange(QObject*) {
    // The text is the operator's; only the up-down takes the stored value.
    m_model.setStartTimerText(StartTimer->text());
    StartTimerUD->setPosition(m_model.view().startTimerPosition);
}

void TEditProject::StopTimerChange(QObject*) {
    m_model.setStopTimerText(StopTimer->text());
    StopTimerUD->setPosition(m_model.view().stopTimerPosition);
}

void TEditProject::AddScriptClick(QObject*) {
    if (m_model.items().size() >= DesignCount)
        return;
    if (!OpenScript->Execute(this))
        return;
    m_model.addScript(OpenScript->FileName);
    showView();
}

void TEditProject::DeleteScriptClick(QObject*) {
    m_model.deleteScript();
    showView();
}

bool TEditProject::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FormShortCut(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TEditProject::keyPressEvent(QKeyEvent* event) {
    if (!FormShortCut(event))
        QDialog::keyPressEvent(event);
}

bool TEditProject::FormShortCut(QKeyEvent* event) {
    if (!isVisible())
        return false;
    const int result = common::chooseWorkDirKeyResult(event->key(), event->modifiers());
    if (result == 0)
        return false;
    event->accept();
    done(result);
    return true;
}

} // namespace vistrel::console
