// What the operator does on the control panel: script editor, message log,
// work directory, brightness, hints, windows and mouse.
#include "client/brightness_unit.h"
#include "client/client_form.h"
#include "client/client_settings.h"
#include "client/control_panel.h"
#include "common/choose_work_dir_form.h"
#include "common/show_message_box_text.h"
#include "display/evaluation.h"
#include "platform/application.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>

namespace vistrel::client {

// --- Script editor -----------------------------------------------------------

void TControl1::SendSciptClick(QObject*) {
    m_receiver.runScript(memoLines(Script));
}

void TControl1::LoadFileClick(QObject*) {
    if (!OpenScriptDlg.Execute(this))
        return;
    // Raises on a read error; the encoding is kept to save the script the same way.
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    const QStringList lines = platform::readLines(OpenScriptDlg.FileName, &encoding);
    m_scriptEncoding = encoding;
    Script->setPlainText(lines.join(u'\n'));
    SaveScriptDlg.FileName = OpenScriptDlg.FileName;
}

void TControl1::SaveToFileClick(QObject*) {
    SaveScriptDlg.FileName = OpenScriptDlg.FileName;
    if (!SaveScriptDlg.Execute(this))
        return;
    // In the encoding the script was loaded with (Windows-1252 when never
    // loaded). Ansi keeps every character: text that Windows-1252 lacks is
    // written as UTF-8 with a byte-order mark.
    platform::writeLines(SaveScriptDlg.FileName, memoLines(Script), m_scriptEncoding);
}

void TControl1::InsertFileNameClick(QObject*) {
    if (InsertFileOpenDialog.Execute(this))
        Script->insertPlainText(InsertFileOpenDialog.FileName);
}

void TControl1::ColorClick(QObject*) {
    if (ColorDialog1.Execute(this))
        Script->insertPlainText(QString::number(ColorDialog1.Color));
}

// --- Message log -------------------------------------------------------------

void TControl1::ProtMessagesClick(QObject*) {
    MessageMemo->setEnabled(ProtMessages->isChecked());
}

void TControl1::ClearMessagesClick(QObject*) {
    if (ShowMessageBoxText(QStringLiteral("Really Clear Messages?"), QStringLiteral("Clear Messages?"), 36) ==
        platform::IdYes)
        MessageMemo->clear();
}

void TControl1::SaveMessagesClick(QObject*) {
    if (SaveMessagesDialog.Execute(this))
        platform::writeLines(SaveMessagesDialog.FileName, memoLines(MessageMemo), platform::TextEncoding::Ansi);
}

// --- Work directory ----------------------------------------------------------

void TControl1::ChWDirClick(QObject*) {
    if (!ChooseWorkDirForm)
        return;
    ChooseWorkDirForm->WorkDirE->setText(WorkDir);
    ChooseWorkDirForm->ControlRB->setEnabled(false);
    if (ChooseWorkDirForm->exec() != 1)
        return;
    WorkDirChoice choice = WorkDirChoice::None;
    if (ChooseWorkDirForm->DesignerRB->isChecked())
        choice = WorkDirChoice::Designer;
    else if (ChooseWorkDirForm->ClientRB->isChecked())
        choice = WorkDirChoice::Client;
    else if (ChooseWorkDirForm->AllAppRB->isChecked())
        choice = WorkDirChoice::AllApplications;
    ApplyWorkDirChoice(choice, ChooseWorkDirForm->WorkDirE->text());
}

void TControl1::ApplyWorkDirChoice(WorkDirChoice choice, const QString& typed) {
    const QString valueName = QString::fromLatin1(settings::WorkDirectory);
    const QString commonFiles = RegTools->GetCommonFilesDir();
    switch (choice) {
    case WorkDirChoice::None:
        return;
    case WorkDirChoice::Designer:
        RegTools->WriteString(settings::EditorFilesKey, valueName, typed);
        return;
    case WorkDirChoice::Client:
    case WorkDirChoice::AllApplications:
        break;
    }
    RegTools->WriteString(settings::FilesKey, valueName, typed);
    const WorkDirResult result = changedWorkDir(choice, typed, QDir::currentPath(), commonFiles, WorkDir);
    if (!result.ok) {
        // The client goes on in the folder it had, which exists.
        platform::showMessageBox(QStringLiteral("Could not create") + result.wanted,
                                 QGuiApplication::applicationDisplayName(), platform::MbOk | platform::MbIconError,
                                 this);
        return;
    }
    WorkDir = result.workDir;
    setDialogFolders();
    if (choice == WorkDirChoice::AllApplications)
        RegTools->WriteString(settings::EditorFilesKey, valueName, WorkDir);
}

// --- Brightness --------------------------------------------------------------

void TControl1::BrightnessTBChange(QObject*) {
    if (TBrightness* overlay = Brightness())
        SetBrightness(overlay, BrightnessTB->value());
}

void TControl1::EnableBrightnessCBClick(QObject*) {
    BrightnessTB->setEnabled(EnableBrightnessCB->isChecked());
    if (!EnableBrightnessCB->isChecked())
        if (TBrightness* overlay = Brightness())
            SetBrightness(overlay, 255);
}

// --- Debug hints -------------------------------------------------------------

void TControl1::ShowHintCBClick(QObject*) {
    const bool on = ShowHintCB->isChecked();
    display::TEvaluation* model = Client ? Client->Evaluation : nullptr;
    // The display window's own hint is the one "Application Hint" switches.
    if (model)
        model->setFormShowHint(on);
    BrightnessTB->setEnabled(!on);
    if (on) {
        if (TBrightness* overlay = Brightness())
            SetBrightness(overlay, 255);
    } else {
        BrightnessTBChange(this);
    }
    if (!model)
        return;
    for (auto* label : model->Labels)
        label->setShowHint(on);
    for (auto* shape : model->Shapes)
        shape->setShowHint(on);
    for (auto* image : model->Images)
        image->setShowHint(on);
}

// --- Windows and mouse -------------------------------------------------------

void TControl1::MinimizeBClick(QObject*) {
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TControl1::Minimize1Click(QObject*) {
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TControl1::RestoreControl1Click(QObject*) {
    // Only the state: a panel that a command hid stays hidden.
    setWindowState(Qt::WindowNoState);
}

void TControl1::AlwaysOnTopClick(QObject*) {
    AlwaysOnTop1->setChecked(AlwaysOnTop->isChecked());
}

void TControl1::AlwaysOnTop1Click(QObject*) {
    AlwaysOnTop->setChecked(!AlwaysOnTop->isChecked()); // runs AlwaysOnTopClick
    AlwaysOnTopClick(AlwaysOnTop1);
}

void TControl1::ShowMouseCBClick(QObject*) {
    if (Client)
        Client->setCursor(ShowMouseCB->isChecked() ? Qt::ArrowCursor : Qt::BlankCursor);
}

void TControl1::ShowMouse1Click(QObject*) {
    ShowMouseCB->setChecked(!ShowMouseCB->isChecked()); // runs ShowMouseCBClick
    ShowMouseCBClick(ShowMouse1);
}

void TControl1::ApplicationDeactivate(QObject*) {
    if (!AlwaysOnTop->isChecked() || !Client)
        return;
    if (Client->windowState() & Qt::WindowMinimized) {
        Client->setWindowState(Client->windowState() & ~Qt::WindowMinimized);
        setWindowState(windowState() | Qt::WindowMinimized);
    }
    // Back in front of the window the operator chose, but not activated: a
    // program in the background never takes the keyboard from it (the keys
    // of the console beside the display window would go nowhere).
    platform::raiseWindow(Client);
}

} // namespace vistrel::client
