// "Application": the program's control form and its "Always on Top" box.
#include "display/command_words.h"
#include "display/evaluation.h"
#include "platform/application.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QWidget>

namespace vistrel::display {

// The value is the fourth word of the line. An unknown property or value returns an error code and
// changes nothing. A missing control form or check box is passed over, and the command still gives
// ResultOk.
int TEvaluation::evaluateApplication(QStringView line, QStringView property) {
    const QStringView value = commandWord(line, 3);

    if (property == u"Exit") {
        platform::terminateApplication();
    } else if (property == u"Visible") {
        // Every value but "0" shows the form, an empty value included.
        if (ControlForm)
            ControlForm->setVisible(value != u"0");
    } else if (property == u"WindowState") {
        // The state is read before the form is checked, so a wrong value is reported even when
        // there is no control form.
        Qt::WindowState state;
        if (value == u"Min")
            state = Qt::WindowMinimized;
        else if (value == u"Max")
            state = Qt::WindowMaximized;
        else if (value == u"Normal")
            state = Qt::WindowNoState;
        else
            return WrongWindowStateCommand;
        if (ControlForm)
            ControlForm->setWindowState(state);
    } else if (property == u"AlwaysOnTop") {
        // Only "1" and "0" are accepted here, unlike "Visible", which takes anything but "0" as
        // on.
        bool on;
        if (value == u"1")
            on = true;
        else if (value == u"0")
            on = false;
        else
            return WrongApplicationCommand;
        if (AlwaysOnTopCB)
            AlwaysOnTopCB->setChecked(on);
    } else if (property == u"Hint") {
        setFormShowHint(switchValue(value));
    } else if (property == u"WorkDir") {
        // Only checks that the folder exists; nothing is changed.
        if (value.isEmpty())
            return WrongApplicationCommand;
        QString folder = value.toString();
        // A trailing backslash is added before resolving, so "Designs" and "Designs\" name the
        // same folder.
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
        if (!QFileInfo(resolveCommandPath(folder)).isDir())
            return WrongApplicationCommand;
    } else {
        return WrongApplicationCommand;
    }
    return ResultOk;
}

// The flag is kept so that hints set later by setFormHint also follow it. applyFormHint shows the
// hint kept so far at once, or clears it.
void TEvaluation::setFormShowHint(bool on) {
    m_formShowHint = on;
    applyFormHint();
}

} // namespace vistrel::display
