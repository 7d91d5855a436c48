// Design activation and sequencing on the form: the core's sequencer with
// the form's work directory, script timers and label clocks.
#include "console/core/console_run.h"
#include "console/core/label_clock.h"
#include "console/form1.h"
#include "console/form1_hosts.h"
#include "platform/timer.h"

#include <QDateTime>
#include <QLocale>

namespace vistrel::console {

DesignSequencer* TForm1::sequencer() {
    if (!m_run)
        return nullptr;
    // The work directory and the option as they are now.
    m_run->sequencer.WorkDir = WorkDir;
    m_run->sequencer.ShowReactionTimeOnLaneTime = ShowReactionTimeOnLaneTime;
    return &m_run->sequencer;
}

void TForm1::ActivateDesign(int index) {
    if (DesignSequencer* s = sequencer())
        s->ActivateDesign(index);
}

void TForm1::ClearLabelTables() {
    if (m_run)
        console::ClearLabelTables(m_run->bindings);
}

void TForm1::StartLabelEventTimers() {
    if (m_run)
        console::StartLabelEventTimers(m_run->bindings, *m_hosts);
}

void TForm1::StartScriptTimerTimer(QObject*) {
    if (DesignSequencer* s = sequencer())
        s->StartScriptTimerTimer();
    else
        StartScriptTimer->setEnabled(false);
}

void TForm1::StopScriptTimerTimer(QObject*) {
    if (DesignSequencer* s = sequencer())
        s->StopScriptTimerTimer();
    else
        StopScriptTimer->setEnabled(false);
}

void TForm1::LabelEventTimerOnTimer(int label) {
    if (m_run)
        console::LabelEventTimerOnTimer(label, m_run->bindings, QDateTime::currentDateTime(), QLocale::system(),
                                        *m_hosts);
}

} // namespace vistrel::console
