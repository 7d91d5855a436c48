// The main form's keys: they act before the focused control sees them, as
// long as the main form is the active window (not while a dialog or message
// box of the console is open). Modifiers are the key event's own.
#include "console/core/console_run.h"
#include "console/form1.h"
#include "platform/application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace vistrel::console {

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The two labels that work as links.
    if (event->type() == QEvent::MouseButtonRelease && (watched == BugreportsL || watched == Image1) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        platform::guarded([&] { watched == BugreportsL ? BugreportsLClick(BugreportsL) : Image1Click(Image1); });
        return true;
    }
    if (event->type() != QEvent::KeyPress || !m_run)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this || QApplication::activeModalWidget() != nullptr)
        return QWidget::eventFilter(watched, event);
    bool handled = false;
    platform::guarded([&] { handled = FormShortCut(static_cast<QKeyEvent*>(event)); });
    return handled || QWidget::eventFilter(watched, event);
}

bool TForm1::FormShortCut(QKeyEvent* event) {
    if (!m_run)
        return false;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    QWidget* page = PageControl1->currentWidget();

    // Fouls by keys on the Player tab.
    const bool adding = key == Qt::Key_Up || (key == Qt::Key_Plus && keypad);
    const bool removing = key == Qt::Key_Down || (key == Qt::Key_Minus && keypad);
    if (adding || removing) {
        if (page != DataTS)
            return false;
        FoulEntryByKey(adding, shift);
        return true;
    }
    // Paging through the project; the memos of Manual Control and Debug
    // keep these keys.
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
        if (page == ManualControl || page == Debug)
            return false;
        if (key == Qt::Key_PageDown)
            sequencer()->PageDown();
        else
            sequencer()->PageUp();
        return true;
    }
    bool handled = false;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F9) {
        handled = true;
        const int slot = key - Qt::Key_F1 + 1;
        if (key == Qt::Key_F4 && alt) {
            ExitClick(this);
            return true;
        }
        // An unchecked slot runs its click by being checked.
        if (Project[slot]->isChecked())
            Project1Click(Project[slot]);
        else
            Project[slot]->setChecked(true);
        if (!m_run)
            return true;
    }
    if (key == Qt::Key_F12) {
        sequencer()->F12();
        return true;
    }
    if (ctrl && (key == Qt::Key_I || (key == Qt::Key_9 && keypad))) {
        InsertHideBClick(this);
        return true;
    }
    if (alt && (key == Qt::Key_X || key == Qt::Key_F9)) {
        ExitClick(this);
        return true;
    }
    return handled;
}

} // namespace vistrel::console
