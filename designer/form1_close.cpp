// The main form's shutdown: the close question, releasing the lists and
// storing the window's placement.
#include "common/qetools_constants.h"
#include "designer/core/canvas_editor.h"
#include "designer/form1.h"
#include "designer/startup_rules.h"
#include "display/evaluation.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/registry.h"

namespace vistrel::designer {

bool TForm1::unsavedDesignMayGo() {
    return closeGoesAhead(
        Saved,
        [this] {
            return platform::showMessageBox(Messages[MsgDesignNotSaved], Messages[MsgSaveFile],
                                            platform::MbYesNoCancel | platform::MbIconQuestion, this);
        },
        [this] {
            Save1Click();
            return Saved;
        });
}

void TForm1::FormCloseQuery(bool& canClose) {
    canClose = unsavedDesignMayGo();
    if (!canClose)
        return; // the window and the rescaling stay as they are
    m_rescaleOnResize = false;
    m_baseSizePending = false;
    // What the window manager says now: the operator's last change may
    // still wait among the events not handled yet.
    followWindowManager();
    // The state the operator left: a state the editor chose itself for a
    // design on the command line is not stored.
    if (RegTools)
        RegTools->WriteInteger(QString::fromLatin1(DesignerSettingsKey), QStringLiteral("Window State"),
                               m_windowManager ? m_placement.stateToStore() : windowStateNumber(windowState()));
    // The bounds stored when the form goes are those of the normal window:
    // taken now, since the window system makes the window normal only later.
    m_closingBounds = boundsToStore();
    setWindowState(Qt::WindowNoState);
}

void TForm1::FormClose() {
    // The canvas's editing logic works on the visible lines.
    forgetModel();
    VisibleLines.reset();
    DesignLines.reset();
}

void TForm1::FormDestroy() {
    m_destroyed = true;
    if (RegTools) {
        const QRect outer = m_closingBounds.value_or(boundsToStore());
        const QString key = QString::fromLatin1(DesignerSettingsKey);
        RegTools->WriteValues({{key, QStringLiteral("Window Top"), outer.top()},
                               {key, QStringLiteral("Window Left"), outer.left()},
                               {key, QStringLiteral("Window Width"), outer.width()},
                               {key, QStringLiteral("Window Height"), outer.height()}});
    }
    m_closingBounds.reset();
    RegTools.reset();
    forgetModel();
    Evaluation.reset();
}

QRect TForm1::boundsToStore() const {
    // A form never shown stands where it was made.
    if (!m_windowManager)
        return frameGeometry();
    QRect client;
    const WindowFacts facts = windowFacts(&client);
    return m_placement.boundsToStore(facts, client);
}

void TForm1::forgetModel() {
    m_editor.reset();
    m_counters.reset();
    SelectedObject = nullptr;
    CopiedObject = nullptr;
    m_mouseObject = nullptr;
    m_barePress = false;
    hideMarks();
    // The rescaling's snapshot names the old objects.
    Scaler = DesignScaler();
}

void TForm1::Exit1Click() {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose)
        return;
    FormClose();
    platform::terminateApplication();
}

} // namespace vistrel::designer
