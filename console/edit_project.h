#pragma once
// TEditProject: the project editor dialog as controls: the design files of
// the project, each with its start event and timer and its stop event and
// timer. Its handlers and the entries it edits are the console core's.

#include "common/file_dialog.h"
#include "console/form_components.h"

#include <QDialog>
#include <memory>

class QComboBox;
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

    // Creation: the layout fix-up when sender is the dialog, the language
    // block when "Load Language File" names a file.
    void FormCreate(QObject* sender);

private:
    std::unique_ptr<FormComponents> m_components;
};

} // namespace vistrel::console
