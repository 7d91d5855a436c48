// The housekeeping of the Settings tab and the logo: the language reload,
// the work-directory change for one or all programs, the bug-report mail,
// the maker's web page and the update check.
#include "common/choose_work_dir_form.h"
#include "common/regtools.h"
#include "console/edit_project.h"
#include "console/form1_kept_run.h"
#include "console/form1_parts.h"
#include "console/language/load_language_choose_work_dir_form.h"
#include "console/language_reload.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vistrel::console {

namespace {

constexpr int MsgOperatingSystem = 26;

} // namespace

void TForm1::Parts::setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::Parts::writeString(const QString& key, const QString& name, const QString& value) {
    if (m_form.RegTools)
        m_form.RegTools->WriteString(key, name, value);
    else
        WorkDirHost::writeString(key, name, value);
}

void TForm1::LoadLanguageBClick(QObject* sender) {
    if (!m_run)
        return;
    // The creation fills Messages again: the reload reports with the texts
    // it started with.
    const MessageTable messages = Messages;
    MainFormLifeCycle lifeCycle;
    lifeCycle.closeQuery = [this](QObject* s) {
        bool canClose = true;
        FormCloseQuery(s, canClose);
        return canClose;
    };
    // The close keeps what the new run takes over: the game and the insert
    // picture go on across the reload.
    KeptRun kept;
    lifeCycle.close = [this, &kept](QObject*) { closeForm(&kept); };
    lifeCycle.destroy = [this](QObject* s) { FormDestroy(s); };
    lifeCycle.create = [this](QObject* s) { FormCreate(s); };
    if (reloadLanguage(*this, sender, messages.data(), lifeCycle, ChooseWorkDirForm, EditProject) !=
        LanguageReloadResult::Reloaded)
        return;
    // The creation emptied the design tables: in the modes that play the
    // slots' projects the checked slot's project is activated again, so the
    // displays go on showing the game. The swimming and matrix modes have
    // loaded their own project again, and while the test picture shows no
    // project plays; a slot left checked must not replace either.
    const bool slotsPlay = MBXModeRB->isChecked() || DisplayDLLRB->isChecked();
    if (m_run && slotsPlay && !ShowTestCB->isChecked() && checkedSlot() != 0)
        Project1Click(sender);
    // After the project: its loading starts the exclusions afresh.
    resumeRun(kept);
}

void TForm1::SetWorkDirClick(QObject*) {
    if (!ChooseWorkDirForm)
        ChooseWorkDirForm = new TChooseWorkDirForm(VistrelProgram::Console, &LoadLanguageChooseWorkDirForm, this);
    TChooseWorkDirForm& dialog = *ChooseWorkDirForm;
    dialog.WorkDirE->setText(WorkDir);
    if (dialog.exec() != 1)
        return;
    WorkDirTarget target = WorkDirTarget::Console;
    if (dialog.DesignerRB->isChecked())
        target = WorkDirTarget::Designer;
    else if (dialog.ClientRB->isChecked())
        target = WorkDirTarget::Client;
    else if (dialog.AllAppRB->isChecked())
        target = WorkDirTarget::AllPrograms;
    const WorkDirChange change =
        console::SetWorkDir(target, dialog.WorkDirE->text(), WorkDir, *m_parts, Messages[MsgCouldNotOpen]);
    if (!change.consoleChanged)
        return;
    WorkDir = change.WorkDir;
    if (!change.folderReady)
        return;
    for (TFileDialog* d : {OpenScriptDlg, SaveScriptDlg, InsertFileOpenDialog, OpenPrjDlg, SavePrjDlg, OpenDataDlg})
        d->InitialDir = WorkDir;
}

void TForm1::BugreportsLClick(QObject*) {
    BugReportTexts texts;
    texts.OperatingSystem = Messages[MsgOperatingSystem];
    texts.CableNumber = Messages[MsgOperatingSystem + 1];
    texts.Device = Messages[MsgOperatingSystem + 2];
    texts.Program = Messages[MsgOperatingSystem + 3];
    m_parts->housekeeping.BugreportsLClick(windowTitle(), texts);
}

void TForm1::Image1Click(QObject*) {
    m_parts->housekeeping.Image1Click(Messages[MsgSaveProject]);
}

void TForm1::UpdateCheckBClick(QObject*) {
    m_parts->housekeeping.UpdateCheckBClick();
}

} // namespace vistrel::console
