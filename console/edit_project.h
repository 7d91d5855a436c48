#pragma once
// TEditProject: the project editor dialog: the design files of the project,
// each with its start event and timer and its stop event and timer. The
// entries it edits and their rules are the console core's
// ProjectEditorModel; the dialog shows the model's view and hands it the
// operator's changes.

#include "common/file_dialog.h"
#include "console/core/project_editor_model.h"
#include "console/form_components.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vistrel::common {
class TUpDown;
}

namespace vistrel::console {

class TEditProject : public QDialog {
    Q_OBJECT
public:
    explicit TEditProject(QWidget* parent = nullptr);
    ~TEditProject() override;

    FormComponents& components() { return *m_components; }
    const FormComponents& components() const { return *m_components; }

    QComboBox* ScriptFilesCB;
    QLabel* ScriptNoL;
    QLabel* StartEventL;
    QComboBox* StartEventCB; // item index = the start event a design entry stores
    QLineEdit* StartTimer;
    common::TUpDown* StartTimerUD;
    QLabel* StopEventL;
    QComboBox* StopEventCB;
    QLineEdit* StopTimer;
    common::TUpDown* StopTimerUD;
    QPushButton* AddScript;
    QPushButton* DeleteScript;
    QPushButton* Ok;     // closes with 1
    QPushButton* Cancel; // closes with 2
    common::TFileDialog* OpenScript;

    // The close box counts as Cancel: result 2.
    void reject() override;

    // --- Handlers ---------------------------------------------------------
    // Creation: the layout fix-up when sender is the dialog, the language
    // block when "Load Language File" names a file.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    // Esc (and Ctrl+Break) cancel, Enter confirms; true when handled.
    bool FormShortCut(QKeyEvent* event);
    void ScriptFilesCBChange(QObject* sender);
    void StartEventCBChange(QObject* sender);
    void StopEventCBChange(QObject* sender);
    void StartTimerChange(QObject* sender);
    void StopTimerChange(QObject* sender);
    void AddScriptClick(QObject* sender);
    void DeleteScriptClick(QObject* sender);

    // "Edit" on the main form: the project's entries and the work directory
    // (full names in the table become relative to it).
    void openEntries(DesignTableArray& designTable, const QString& workDir);
    ProjectEditorModel& model() { return m_model; }
    const QString& WorkDir() const { return m_model.WorkDir(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The controls show the model's view; no handler runs meanwhile.
    void showView();

    std::unique_ptr<FormComponents> m_components;
    ProjectEditorModel m_model;
};

} // namespace vistrel::console
