/*
 * Builds the project editor dialog. The named controls come from the form's language rows through
 * FormComponents and are fetched by name into the members. They are then laid out in a grid: the
 * script list with its add and delete buttons, then the start and stop event rows, each with a
 * timer edit and up-down. The constructor only lays out and presets the controls: Ok closes with
 * 1, and Cancel and the close box close with 2. FormCreate runs last so that the layout fix-up and
 * the language text act on the finished dialog.
 */
#include "console/edit_project.h"

#include "common/up_down.h"
#include "common/qestring.h"
#include "console/form1_language.h"
#include "console/layout_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vistrel::console {

TEditProject::TEditProject(QWidget* parent)
    : QDialog(parent), m_components(std::make_unique<FormComponents>(this, QStringLiteral("EditProject"))) {
    // The rows must be built before any get below, because every control is fetched by the name
    // that build gave it.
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
    // OpenScript is dereferenced right after this, so a language block without that dialog stops
    // construction with a logic_error.
    OpenScript = c.dialog(QStringLiteral("OpenScript"));
    if (OpenScript == nullptr)
        throw std::logic_error("The project editor has no OpenScript dialog");
    OpenScript->DefaultExt = QStringLiteral(".txt");

    // Designed values: the event controls wait for a design entry.
    for (common::TUpDown* ud : {StartTimerUD, StopTimerUD}) {
        // Both timer up-downs share the range 1 to 32000 and start at position 1000.
        ud->setRange(1, 32000);
        ud->setPosition(1000);
    }
    // The six event and timer controls start disabled, and nothing in this constructor enables
    // them again.
    for (QWidget* w :
         {static_cast<QWidget*>(StartEventCB), static_cast<QWidget*>(StopEventCB), static_cast<QWidget*>(StartTimer),
          static_cast<QWidget*>(StartTimerUD), static_cast<QWidget*>(StopTimer), static_cast<QWidget*>(StopTimerUD)})
        w->setEnabled(false);

    ScriptFilesCB->setMinimumWidth(300);
    // Together with the 300 pixel minimum, this keeps the list's width from following the length
    // of the longest file name.
    ScriptFilesCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ScriptNoL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddies let each label's mnemonic move the focus to its combo.
    StartEventL->setBuddy(StartEventCB);
    StopEventL->setBuddy(StopEventCB);

    // Grid rows: 0 holds the list and script number, 1 the buttons across both columns, and 2 an
    // empty 8-pixel gap. Rows 3 and 4 hold the start label, then its event and timer; rows 5 and 6
    // do the same for stop. Column 0 takes all the extra width.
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

    // The tab order skips the labels and up-downs, so each timer is reached through its edit.
    chainTabOrder(
        {ScriptFilesCB, AddScript, DeleteScript, StartEventCB, StartTimer, StopEventCB, StopTimer, Ok, Cancel});
    connect(Ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(2); });
    // At least 480 pixels wide, with the height the layout asks for.
    resize(sizeHint().expandedTo(QSize(480, 0)));
    // Passing this as sender makes FormCreate run the layout fix-up before it loads the language
    // text.
    FormCreate(this);
}

// With any other sender, only the language block is loaded.
void TEditProject::FormCreate(QObject* sender) {
    if (sender == this)
        QeString::AdjustFormLayout(this);
    LoadEditProjectLanguage(this);
}

TEditProject::~TEditProject() = default;

// Routes the close box and Escape through the same result as Cancel.
void TEditProject::reject() {
    done(2);
}

} // namespace vistrel::console
