#include "console/core/design_sequencer.h"

#include "console/core/console_paths.h"
#include "console/core/design_line_pass.h"
#include "console/core/label_clock.h"

namespace vistrel::console {

DesignSequencer::DesignSequencer(ProjectState& project, DesignBindings& bindings, LabelValueCache& cache,
                                 FoulColours& colours, ActivationHost& host)
    : m_project(project), m_bindings(bindings), m_cache(cache), m_colours(colours), m_host(host) {}

void DesignSequencer::ActivateDesign(int n) {
    // The start delay and lifetime belong to the entry shown before: a
    // pending start delay would otherwise show whatever entry is current
    // when it runs out, with the lines of the design loaded before.
    m_host.stopScriptTimer(ScriptTimer::Start);
    m_host.stopScriptTimer(ScriptTimer::Stop);
    DesignTableArray& table = m_project.DesignTable;
    if (!isDesignIndex(n) || !table[n].inUse()) {
        m_project.CurrentDesign = 0;
        n = 0;
        if (const auto k = FirstEntryWithStartEvent(table, m_project.CurrentEvent)) {
            if (m_host.debugShown())
                m_host.addEventLine(QString::number(m_project.CurrentEvent));
            m_project.CurrentDesign = *k;
            n = *k;
        }
    }
    const TScriptProp entry = table[n];
    const QString path = expandPath(entry.FileName, WorkDir);
    // A design that is not there changes nothing else: the displays keep
    // showing the design the inputs serve.
    if (entry.FileName.isEmpty() || !isExistingFile(path))
        return;
    m_script = DesignText::read(path);
    m_host.showScript(m_script);
    if (entry.StartEvent == StartEventTimer)
        m_host.startScriptTimer(ScriptTimer::Start, entry.StartTimer);
    else
        show(entry);
    if (entry.StopEvent == StopEventTimer)
        m_host.startScriptTimer(ScriptTimer::Stop, entry.StopTimer);
}

void DesignSequencer::show(const TScriptProp& entry) {
    m_bindings.MaxLabelIndex = 0;
    // The pass reads the text it holds, whatever the host's calls may
    // activate meanwhile (a copy shares the text).
    const DesignText design = m_script;
    m_host.sendClientFile(QStringLiteral("Client File ") + relativeToWorkDir(entry.FileName, WorkDir), design);
    RunDesignLines(design, {m_cache, m_bindings, m_colours, ShowReactionTimeOnLaneTime}, m_host);
    m_host.sendNamesToLabels();
    StartLabelEventTimers(m_bindings, m_host);
}

void DesignSequencer::StartScriptTimerTimer() {
    m_host.stopScriptTimer(ScriptTimer::Start);
    const int current = m_project.CurrentDesign;
    if (!isDesignIndex(current))
        return;
    const TScriptProp entry = m_project.DesignTable[current];
    // The same as an immediate activation, so the inputs serve the design's
    // labels once it is on the displays.
    if (entry.StartEvent == StartEventTimer && entry.inUse())
        show(entry);
}

void DesignSequencer::StopScriptTimerTimer() {
    m_host.stopScriptTimer(ScriptTimer::Stop);
    m_project.CurrentDesign = NextDesignIndex(m_project.CurrentDesign);
    ActivateDesign(m_project.CurrentDesign);
}

void DesignSequencer::PageDown() {
    const DesignChoice choice = PageDownChoice(m_project.DesignTable, m_project.CurrentDesign);
    if (choice.event)
        m_project.CurrentEvent = *choice.event;
    m_project.CurrentDesign = choice.design;
    ActivateDesign(choice.design);
}

void DesignSequencer::PageUp() {
    const auto choice = PageUpChoice(m_project.DesignTable, m_project.CurrentDesign);
    if (!choice)
        return;
    if (choice->event)
        m_project.CurrentEvent = *choice->event;
    m_project.CurrentDesign = choice->design;
    ActivateDesign(choice->design);
}

void DesignSequencer::F12() {
    const auto choice = F12Choice(m_project.DesignTable);
    if (!choice)
        return;
    m_project.CurrentDesign = choice->design;
    ActivateDesign(choice->design);
}

} // namespace vistrel::console
