#pragma once
// The editor's object dialogs that the program entry creates. Each is
// created once and shown modally; their controls come with the commands
// that use them. The design-values dialog TNewDesign and the script editor
// TEditScript have files of their own.

#include <QDialog>

#include <functional>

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
    // Routes the keys of every control built so far through FormShortCut.
    void watchKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enterIsOk = true;
    // The buttons "Ok" and "Cancel" (modal results 1 and 2, neither the
    // default button: Enter is the dialog's), right-aligned in a row.
    QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel);
    // The dialog's block of the editor's language file through loader when
    // "Load Language File" names a file, reported with the dialogs' texts.
    void loadLanguageBlock(const std::function<int(const QString&)>& loader);
};

} // namespace vistrel::designer
