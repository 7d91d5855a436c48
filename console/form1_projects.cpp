// Projects on the General tab: the slots F1 to F9, Open, Save, Reset and the
// project editor.
#include "console/core/console_paths.h"
#include "console/core/console_run.h"
#include "console/core/project_loading.h"
#include "console/edit_project.h"
#include "console/form1.h"
#include "console/form1_hosts.h"
#include "platform/message_box.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace vistrel::console {

namespace {

ProjectTexts projectTexts(const MessageTable& messages) {
    ProjectTexts texts;
    texts.ErrorLoadingDesignFile = messages[MsgErrorLoadingDesignFile];
    texts.CouldNotLoadDesign = messages[MsgCouldNotLoadDesign];
    return texts;
}

} // namespace

int TForm1::checkedSlot() const {
    for (int n = 1; n <= kSlots; ++n)
        if (Project[n]->isChecked())
            return n;
    return 0;
}

void TForm1::setCheckedSlotFile(const QString& name) {
    if (const int slot = checkedSlot())
        ProjectFile[slot]->setText(name);
}

void TForm1::LoadProjectFile(const QString& fileName) {
    if (!m_run)
        return;
    console::LoadProjectFile(m_run->project, m_run->bindings, fileName, WorkDir, projectTexts(Messages), *m_hosts);
}

void TForm1::ResetProjectClick(QObject*) {
    if (m_run)
        console::ResetProject(m_run->project, m_run->bindings, m_run->cache, *m_hosts);
}

void TForm1::ClearDesignTable() {
    if (m_run)
        console::ClearDesignTable(m_run->project.DesignTable);
}

void TForm1::askToSaveBeforeProjectChange(int projectSlot) {
    // The project stays marked as changed until another one replaces it, so
    // a choice that loads nothing still asks at closing.
    if (m_run && m_run->project.ProjectChanged &&
        platform::showMessageBox(Messages[MsgProjectChangedSave], Messages[MsgSaveProject],
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::IdYes)
        saveProjectNamingSlot(projectSlot);
    if (DataChanged) {
        if (platform::showMessageBox(Messages[MsgDataChangedSave], Messages[MsgSaveData],
                                     platform::MbYesNo | platform::MbIconQuestion) == platform::IdYes)
            SaveDataClick(this);
        DataChanged = false;
    }
}

void TForm1::Project1Click(QObject*) {
    if (!m_run)
        return;
    // The slot is checked already: a save of the running project names the
    // slot that project came from, and the chosen slot keeps its own.
    askToSaveBeforeProjectChange(m_projectSlot);
    if (!m_run)
        return;
    const int slot = checkedSlot();
    const std::optional<QString> name = slot ? std::optional(ProjectFile[slot]->text()) : std::nullopt;
    // An empty slot keeps the running project, changed or not; no slot
    // forgets it.
    SelectSlotProject(m_run->project, m_run->bindings, m_run->cache, name, WorkDir, projectTexts(Messages), *m_hosts,
                      [&] { m_projectSlot = slot; });
    if (!name && m_run) {
        m_run->project.ProjectChanged = false;
        m_projectSlot = 0;
    }
}

void TForm1::OpenProjectFileClick(QObject*) {
    if (!m_run)
        return;
    askToSaveBeforeProjectChange(checkedSlot());
    QDir::setCurrent(WorkDir);
    OpenPrjDlg->InitialDir = WorkDir;
    OpenPrjDlg->FileName.clear();
    if (!OpenPrjDlg->Execute(this) || !m_run)
        return;
    const QString chosen = OpenPrjDlg->FileName;
    if (!QFileInfo(chosen).isFile()) {
        platform::showMessageBox(Messages[MsgCouldNotOpenProjectFile], Messages[MsgErrorOpenFile], 0, this);
        return;
    }
    const QString name = relativeToWorkDir(chosen, WorkDir);
    setCheckedSlotFile(name);
    // Named as soon as its lines are the ones "Save Project" writes, also
    // when its first design then fails to load.
    ProjectState& project = m_run->project;
    console::LoadProjectFile(project, m_run->bindings, name, WorkDir, projectTexts(Messages), *m_hosts, [&] {
        project.ProjectFileName = name;
        project.ProjectChanged = false;
        m_projectSlot = checkedSlot();
    });
}

void TForm1::SaveProjectFileClick(QObject*) {
    saveProjectNamingSlot(checkedSlot());
}

void TForm1::saveProjectNamingSlot(int slot) {
    if (!m_run)
        return;
    QDir::setCurrent(WorkDir);
    const QString current = m_run->project.ProjectFileName;
    if (current.isEmpty()) {
        SavePrjDlg->InitialDir = WorkDir;
        SavePrjDlg->FileName.clear();
    } else {
        const QFileInfo file(expandPath(current, WorkDir));
        SavePrjDlg->InitialDir = file.absolutePath();
        SavePrjDlg->FileName = file.absoluteFilePath();
    }
    if (!SavePrjDlg->Execute(this) || !m_run)
        return;
    const QString chosen = QFileInfo(SavePrjDlg->FileName).absoluteFilePath();
    console::SaveProjectFile(m_run->project, chosen);
    if (slot != 0)
        ProjectFile[slot]->setText(relativeToWorkDir(chosen, WorkDir));
}

void TForm1::EditProject1Click(QObject*) {
    if (!m_run)
        return;
    if (!EditProject)
        EditProject = new TEditProject(this);
    EditProject->openEntries(m_run->project.DesignTable, WorkDir);
    if (EditProject->exec() != 1 || !m_run)
        return;
    ProjectState& project = m_run->project;
    project.ProjectChanged = true;
    project.ProjectLines = EditProject->model().apply(project.DesignTable);
    project.CurrentDesign = 0;
    ActivateDesign(0);
}

} // namespace vistrel::console
