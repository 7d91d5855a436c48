#include "common/choose_work_dir_form.h"

#include "common/choose_work_dir_keys.h"
#include "common/qestring.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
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

const char* const kAppHint = "Please choose Application to change Work Directory";

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A plain message box as the class library's simple message shows it.
void showPlainMessage(const QString& text) {
    vistrel::platform::showMessageBox(text, QApplication::applicationDisplayName(), 0);
}

} // namespace

TChooseWorkDirForm::TChooseWorkDirForm(VistrelProgram program, LanguageLoader loader, QWidget* parent)
    : QDialog(parent), program_(program), loader_(loader) {
    setObjectName(QStringLiteral("ChooseWorkDirForm"));
    setWindowTitle(QStringLiteral("Choose Work Directory"));

    // Components in the form's creation order.
    WorkDirL = named(new QLabel(QStringLiteral("Work directory:"), this), "WorkDirL");
    OkB = named(new QPushButton(QStringLiteral("Ok"), this), "OkB");
    OkB->setToolTip(QStringLiteral("Set Work Directory"));
    ChangeWDAppGB = named(new QGroupBox(QStringLiteral("Choose Application"), this), "ChangeWDAppGB");
    ChangeWDAppGB->setToolTip(QString::fromLatin1(kAppHint));
    ControlRB = named(new QRadioButton(QStringLiteral("Control"), ChangeWDAppGB), "ControlRB");
    DesignerRB = named(new QRadioButton(QStringLiteral("Designer"), ChangeWDAppGB), "DesignerRB");
    ClientRB = named(new QRadioButton(QStringLiteral("Client"), ChangeWDAppGB), "ClientRB");
    AllAppRB = named(new QRadioButton(QStringLiteral("All Applications"), ChangeWDAppGB), "AllAppRB");
    WorkDirE = named(new QLineEdit(this), "WorkDirE");
    Search = named(new QPushButton(QStringLiteral("Search"), this), "Search");
    Search->setToolTip(QStringLiteral("Search for Work directory"));
    Cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "Cancel");
    Cancel->setToolTip(QStringLiteral("Do not set Work Directory"));

    AppButtons = new QButtonGroup(this);
    AppButtons->setExclusive(true);
    for (QRadioButton* rb : {ControlRB, DesignerRB, ClientRB, AllAppRB}) {
        rb->setToolTip(QString::fromLatin1(kAppHint));
        AppButtons->addButton(rb);
    }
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

    QString fileName;
    {
        TRegTools regTools;
        fileName = regTools.ReadString(QString::fromLatin1(OwnFilesKey(program_)),
                                       QString::fromLatin1(LanguageValueName), QString::fromLatin1(EmptyText));
    }
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;

    try {
        if (loader(this, nullptr, fileName) < 0)
            showPlainMessage(QStringLiteral("Wrong Language File, not completely loaded"));
    } catch (...) {
        showPlainMessage(QStringLiteral("Error Loading Language File"));
    }
}

TChooseWorkDirForm::FolderChooser TChooseWorkDirForm::chooseFolder = [](QWidget* parent, const QString& title) {
    // No start folder: the browser does not preselect the edit's text.
    return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
};

void TChooseWorkDirForm::SearchClick(QObject* /*sender*/) {
    const QString dir = chooseFolder(this, Search->toolTip());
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
