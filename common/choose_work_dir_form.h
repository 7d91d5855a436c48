#pragma once
// TChooseWorkDirForm: the modal dialog in which the operator enters or browses
// for the work directory and picks the program (or all programs) it is for.
//
// The dialog stores nothing. The caller's contract:
//  1. Put the caller's current work directory into WorkDirE.
//  2. Optionally disable radio buttons that do not apply (the display client
//     and the design editor disable ControlRB).
//  3. Show the dialog modally (exec()). On any result other than 1 do nothing.
//  4. On 1 (Ok): read WorkDirE and which of ControlRB, DesignerRB, ClientRB,
//     AllAppRB is checked; write "Work Directory" under the chosen program's
//     Files key (for AllAppRB under each key that caller writes) and set up
//     the caller's own work directory again when its own program was chosen.
//
// Each program creates one instance after its main form (with the main form as
// parent, so that it is centred over it) and reuses it for every call: the text
// of WorkDirE and the checked radio button stay from one use to the next.

#include "common/qetools_constants.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TChooseWorkDirForm;

// A program's loader of the dialog's block of its language file: returns the
// number of lines the file must have, or -1 when it is too short; throws when
// the file cannot be read.
using LanguageLoader = int (*)(TChooseWorkDirForm* form, QString* messages, const QString& fileName);

class TChooseWorkDirForm : public QDialog {
    Q_OBJECT

public:
    // Builds the form and runs its creation handler (FormCreate with the
    // dialog as sender) for the given program's build. The console and the
    // editor pass their language loader; the display client passes none.
    explicit TChooseWorkDirForm(VistrelProgram program, LanguageLoader loader = nullptr, QWidget* parent = nullptr);

    VistrelProgram Program() const { return program_; }

    // Creation handler. Console and editor: the layout fix-up when sender is
    // the dialog itself, then the dialog's block of the program's language
    // file when "Load Language File" names an existing file. The console runs
    // it again after a new language file was chosen (another sender): the
    // texts are reloaded, the layout is left alone. Display client: nothing.
    void FormCreate(QObject* sender);

    // Folder browser titled with the Search button's hint; the chosen folder
    // goes into WorkDirE, a cancel leaves it.
    void SearchClick(QObject* sender);

    // The folder browser: gets the owner and the title, returns the chosen
    // folder or an empty text. Tests replace it.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title)>;
    static FolderChooser chooseFolder;

    QGroupBox* ChangeWDAppGB = nullptr;
    QRadioButton* ControlRB = nullptr;
    QRadioButton* DesignerRB = nullptr;
    QRadioButton* ClientRB = nullptr;
    QRadioButton* AllAppRB = nullptr;
    // Keeps exactly one of the four radio buttons checked.
    QButtonGroup* AppButtons = nullptr;
    QLabel* WorkDirL = nullptr;
    QLineEdit* WorkDirE = nullptr;
    QPushButton* Search = nullptr;
    QPushButton* OkB = nullptr;
    QPushButton* Cancel = nullptr;

    // Closing the window otherwise (close box) counts as Cancel: result 2.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Enter gives 1, Esc or Ctrl+Break 2, whichever control has the focus.
    bool FormShortCut(QKeyEvent* event);

    VistrelProgram program_;
    LanguageLoader loader_;
};
