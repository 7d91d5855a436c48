#include "common/choose_work_dir_form.h"

#include "common/choose_work_dir_keys.h"
#include "common/choose_work_dir_texts.h"
#include "common/language_report.h"
#include "common/qestring.h"
#include "common/widget_targets.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 310;
constexpr int kClientHeight = 245;

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TChooseWorkDirForm::TChooseWorkDirForm(VistrelProgram program, LanguageLoader loader, QWidget* parent)
    : QDialog(parent), program_(program), loader_(loader) {
    setObjectName(QStringLiteral("ChooseWorkDirForm"));

    // Components in the form's creation order; their texts come from the
    // language rows of the dialog.
    WorkDirL = named(new QLabel(this), "WorkDirL");
    OkB = named(new QPushButton(this), "OkB");
    ChangeWDAppGB = named(new QGroupBox(this), "ChangeWDAppGB");
    ControlRB = named(new QRadioButton(ChangeWDAppGB), "ControlRB");
    DesignerRB = named(new QRadioButton(ChangeWDAppGB), "DesignerRB");
    ClientRB = named(new QRadioButton(ChangeWDAppGB), "ClientRB");
    AllAppRB = named(new QRadioButton(ChangeWDAppGB), "AllAppRB");
    WorkDirE = named(new QLineEdit(this), "WorkDirE");
    Search = named(new QPushButton(this), "Search");
    Cancel = named(new QPushButton(this), "Cancel");
    WorkDirL->setTextFormat(Qt::PlainText);
    // The caption's access key moves the focus to the folder's field.
    vistrel::common::setLabelBuddy(WorkDirL, WorkDirE);
    vistrel::common::applyChooseWorkDirBuiltInTexts(*this);

    AppButtons = new QButtonGroup(this);
    AppButtons->setExclusive(true);
    for (QRadioButton* rb : {ControlRB, DesignerRB, ClientRB, AllAppRB})
        AppButtons->addButton(rb);
    AllAppRB->setChecked(true);

    // Enter and Esc are the dialog's own (FormShortCut), not the buttons'.
    for (QPushButton* b : {OkB, Search, Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* appLayout = new QVBoxLayout(ChangeWDAppGB);
    for (QRadioButton* rb : {ControlRB, DesignerRB, ClientRB, AllAppRB})
        appLayout->addWidget(rb);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(WorkDirE, 1);
    pathRow->addWidget(Search);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(OkB);
    buttonRow->addWidget(Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WorkDirL);
    layout->addLayout(pathRow);
    layout->addWidget(ChangeWDAppGB, 1);
    layout->addLayout(buttonRow);

    setTabOrder(WorkDirE, Search);
    setTabOrder(Search, ControlRB);
    setTabOrder(ControlRB, DesignerRB);
    setTabOrder(DesignerRB, ClientRB);
    setTabOrder(ClientRB, AllAppRB);
    setTabOrder(AllAppRB, OkB);
    setTabOrder(OkB, Cancel);

    // A dialog border: the client area keeps its designed size.
    setFixedSize(kClientWidth, kClientHeight);

    // The dialog sees every key before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(OkB, &QPushButton::clicked, this, [this] { done(1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(Search, &QPushButton::clicked, this, [this] { SearchClick(Search); });

    FormCreate(this);
}

void TChooseWorkDirForm::FormCreate(QObject* sender) {
    const LanguageLoader loader = program_ == VistrelProgram::Client ? nullptr : loader_;
    if (loader == nullptr)
        return; // the display client keeps the texts of its form

    if (sender == this)
        QeString::AdjustFormLayout(this);
    // The form's font follows its parent's: Qt widgets do so already.

    vistrel::common::loadLanguageReported(
        vistrel::common::languageFilePath(program_),
        [&](const QString& path) { return loader(this, nullptr, path); }, &vistrel::common::dialogLanguageReports);
}

TChooseWorkDirForm::FolderChooser TChooseWorkDirForm::chooseFolder = [](QWidget* parent, const QString& title) {
    // No start folder: the browser does not preselect the edit's text.
    return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
};

void TChooseWorkDirForm::SearchClick(QObject* /*sender*/) {
    // The title is the hint as the language gave it, not its tooltip form.
    const QString dir = chooseFolder(this, vistrel::common::hintOf(Search));
    if (!dir.isEmpty())
        WorkDirE->setText(dir);
}

void TChooseWorkDirForm::reject() {
    done(2);
}

bool TChooseWorkDirForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FormShortCut(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TChooseWorkDirForm::keyPressEvent(QKeyEvent* event) {
    if (!FormShortCut(event))
        QDialog::keyPressEvent(event);
}

bool TChooseWorkDirForm::FormShortCut(QKeyEvent* event) {
    const int result = vistrel::common::chooseWorkDirKeyResult(event->key(), event->modifiers());
    if (result == 0)
        return false;
    event->accept();
    done(result);
    return true;
}
