#pragma once
// The editor's object dialogs that the program entry creates. Each is
// created once and shown modally; their controls come with the commands
// that use them. The design-values dialog TNewDesign and the script editor
// TEditScript have files of their own.

#include "common/language_report.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;

namespace vistrel::designer {

class TEditorDialog : public QDialog {
    Q_OBJECT
public:
    TEditorDialog(const char* name, const char* caption, QWidget* parent);

    // Closing the window otherwise counts as Cancel: result 2.
    void reject() override;

protected:
    // The dialog's key handling before its controls: the modal result a key
    // closes the dialog with, 0 for a key the control keeps. Esc gives
    // Cancel (2); Enter gives Ok (1) unless enterIsOk is off.
    virtual int FormShortCut(const QKeyEvent* event) const;
    // Routes the keys of every control built so far through FormShortCut;
    // keys that reach the dialog itself go there too.
    void watchKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool enterIsOk = true;
    // The buttons "Ok" and "Cancel" (modal results 1 and 2, neither the
    // default button: Enter is the dialog's), right-aligned in a row.
    QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel);
    // The dialog's block of the editor's language file through loader when
    // "Load Language File" names a file, reported with the dialogs' texts
    // unless the dialog reports in its own words.
    void loadLanguageBlock(const std::function<int(const QString&)>& loader,
                           const std::function<common::LanguageReports()>& reports = &common::dialogLanguageReports);
    // The same around a number list "1" to "999" that no language line
    // fills: emptied before the block loads and filled again after it (also
    // after a failed load), with no item selected.
    void loadLanguageBlockAroundNumbers(QComboBox* numbers, const std::function<int(const QString&)>& loader,
                                        const std::function<common::LanguageReports()>& reports =
                                            &common::dialogLanguageReports);
};

} // namespace vistrel::designer
