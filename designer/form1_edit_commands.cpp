// The Edit menu's language and work-directory commands: a new language file
// loaded into every form of the running editor, and the work directory of
// the editor, of the display client or of both.
#include "common/choose_work_dir_form.h"
#include "common/qetools_constants.h"
#include "designer/edit_script_dialog.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/new_design_dialog.h"
#include "designer/object_dialogs.h"
#include "designer/startup_rules.h"
#include "platform/message_box.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace vistrel::designer {

namespace {

enum MessageIndexOfCommands { MsgRestartProgram = 1, MsgRestartCaption = 2 };

const QString WorkDirectoryValue = QStringLiteral("Work Directory");

} // namespace

void TForm1::Language1Click() {
    OpenLanguageDlg.InitialDir = QCoreApplication::applicationDirPath();
    if (!OpenLanguageDlg.Execute(this))
        return;
    const QFileInfo chosen(OpenLanguageDlg.FileName);
    if (!chosen.isFile()) {
        platform::showMessageBox(Messages[MsgCouldNotLoadLanguage], Messages[MsgErrorLoadingLanguage], platform::MbOk,
                                 this);
        return;
    }
    RegTools->WriteString(QString::fromLatin1(DesignerFilesKey), QString::fromLatin1(LanguageValueName),
                          chosen.absoluteFilePath());
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        // The design stays; the file is read at the next start.
        platform::showMessageBox(Messages[MsgRestartProgram], Messages[MsgRestartCaption], platform::MbOk, this);
        return;
    }
    reloadInPlace(Language1);
}

void TForm1::reloadInPlace(QObject* sender) {
    FormClose();
    FormDestroy();
    // A work directory that cannot be made is reported here and the reload
    // goes on: the editor always gets its canvas model back.
    FormCreate();
    // The dialogs read their blocks of the new file; each knows by the
    // sender that it is not being created.
    if (NewDesign)
        NewDesign->FormCreate(sender);
    if (auto* labelEdit = findChild<TLabelEdit*>())
        labelEdit->FormCreate(false);
    if (EditScript)
        EditScript->FormCreate(sender);
    if (auto* dialog = findChild<TImageEdit*>())
        dialog->FormCreate(sender);
    if (auto* dialog = findChild<TEditWebsite*>())
        dialog->FormCreate(sender);
    if (auto* dialog = findChild<TEditShape*>())
        dialog->FormCreate(sender);
    if (auto* dialog = findChild<TEditVideo*>())
        dialog->FormCreate(sender);
    // The work-directory dialog has its block in the same file: the whole
    // editor speaks the new language.
    if (ChooseWorkDirForm)
        ChooseWorkDirForm->FormCreate(sender);
    // The design is gone and so is its file: Save on the new canvas asks
    // for one instead of writing over the old design (the design named on
    // the command line, opened again now, names its own).
    SaveDesignDlg.FileName.clear();
    FormShow();
}

void TForm1::ChangeWorkdir1Click() {
    if (!ChooseWorkDirForm)
        return;
    TChooseWorkDirForm& dialog = *ChooseWorkDirForm;
    dialog.WorkDirE->setText(WorkDir);
    // The console's work directory is not the editor's to set.
    dialog.ControlRB->setEnabled(false);
    if (dialog.exec() != 1)
        return;
    const QString typed = dialog.WorkDirE->text();
    const QString designerKey = QString::fromLatin1(DesignerFilesKey);
    const QString clientKey = QString::fromLatin1(ClientFilesKey);
    const QString common = RegTools->GetCommonFilesDir();
    if (dialog.ClientRB->isChecked()) {
        RegTools->WriteString(clientKey, WorkDirectoryValue, typed);
        return;
    }
    if (!dialog.DesignerRB->isChecked() && !dialog.AllAppRB->isChecked())
        return;
    RegTools->WriteString(designerKey, WorkDirectoryValue, typed);
    const WorkDirSetUp setUp =
        changedWorkDir(RegTools->ReadString(designerKey, WorkDirectoryValue, QString()), QDir::currentPath(), common);
    WorkDir = setUp.workDir;
    if (!setUp.made) {
        // The command ends here: the dialogs keep their folders and the
        // display client's value stays.
        platform::showMessage(Messages[MsgCannotCreate] + WorkDir);
        return;
    }
    followWorkDir();
    if (dialog.AllAppRB->isChecked())
        RegTools->WriteString(clientKey, WorkDirectoryValue, WorkDir);
}

} // namespace vistrel::designer
