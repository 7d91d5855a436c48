#pragma once
// TEnterFoul: the foul entry dialog as controls: team, player number and
// kind of a foul. Its handlers are the console core's.

#include "console/form_components.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;

namespace vistrel::console {

class TEnterFoul : public QDialog {
    Q_OBJECT
public:
    explicit TEnterFoul(QWidget* parent = nullptr);
    ~TEnterFoul() override;

    FormComponents& components() { return *m_components; }
    const FormComponents& components() const { return *m_components; }

    // The designed client area.
    static constexpr int kClientWidth = 358;
    static constexpr int kClientHeight = 220;

    QComboBox* PlayerNumberCB;
    QGroupBox* PlayerTypeGB;
    QRadioButton* HomeRB;
    QRadioButton* GuestRB;
    QGroupBox* FoulTypeGB;
    QRadioButton* Foul20secRB;
    QRadioButton* Foul4minRB;
    QPushButton* OKB;     // closes with 1
    QPushButton* CancelB; // closes with 2

    // The close box counts as Cancel: result 2.
    void reject() override;

    // Creation: the layout fix-up when sender is the dialog, the language
    // block when "Load Language File" names a file.
    void FormCreate(QObject* sender);
    // The dialog's keys, whichever control has the focus: Enter closes with
    // 1, Escape (and Cancel) with 2. True when the key was handled.
    bool FormShortCut(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The player number has the focus on every showing: the operator types
    // it right away.
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<FormComponents> m_components;
};

} // namespace vistrel::console
