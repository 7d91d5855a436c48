/*
 * Holds an editable copy of the design table, kept in step with a list of item names. open packs
 * the entries in use to the front, and addScript and deleteScript shift entries together with the
 * list. The selection and the event and timer setters write into the selected entry and update
 * View, which the dialog reads. apply copies the entries back into the caller's table.
 */
#include "console/core/project_editor_model.h"

#include "console/core/console_paths.h"
#include "console/core/project_lines.h"
#include "platform/numbers.h"

#include <algorithm>

namespace vistrel::console {

namespace {

// Start events 4 to 11, inclusive, enable the start timer edit, as StartEventTimer does.
constexpr int FirstTargetTimeEvent = 4;
constexpr int LastTargetTimeEvent = 11;

TScriptProp newEntry(const QString& name) {
    return {name, StartEventNone, ProjectEditorModel::NewEntryTimer, StopEventNone, ProjectEditorModel::NewEntryTimer};
}

} // namespace

bool ProjectEditorModel::startTimerEnabledFor(int startEvent) {
    return startEvent == StartEventTimer || (startEvent >= FirstTargetTimeEvent && startEvent <= LastTargetTimeEvent);
}

bool ProjectEditorModel::stopTimerEnabledFor(int stopEvent) {
    return stopEvent == StopEventTimer;
}

void ProjectEditorModel::open(DesignTableArray& designTable, const QString& workDir) {
    m_workDir = workDir;
    m_items.clear();
    // entry is a reference into the caller's table, so paths are rewritten there too.
    for (TScriptProp& entry : designTable) {
        if (!entry.inUse())
            continue;
        if (isFullPath(entry.FileName))
            entry.FileName = relativeToWorkDir(entry.FileName, workDir);
        m_items << entry.FileName;
    }
    m_scripts = designTable;
    // The partition is stable, so in-use entries keep their index order and line up with m_items,
    // which was filled in that same order.
    std::stable_partition(m_scripts.begin(), m_scripts.end(), [](const TScriptProp& e) { return e.inUse(); });
    m_view = View{};
}

void ProjectEditorModel::show() {
    if (!m_items.isEmpty())
        select(0);
    m_view.addEnabled = m_items.size() < DesignCount;
}

TScriptProp* ProjectEditorModel::selected() {
    const int s = m_view.selection;
    // Bounded by the size of m_items, not of the array, so an entry past the list is never treated
    // as selected.
    return s >= 0 && s < m_items.size() ? &m_scripts[s] : nullptr;
}

// An edit's value through its up-down (1..32000) into the entry (at least 10).
void ProjectEditorModel::storeTimer(int& stored, int& position, int value) {
    // For example, 5 gives position 5 and stores 10; 40000 gives 32000 for both; 0 gives position
    // 1 and stores 10.
    position = std::clamp(value, TimerMinimum, TimerMaximum);
    stored = std::max(position, StoredTimerMinimum);
}

void ProjectEditorModel::select(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    m_view.selection = index;
    TScriptProp& entry = m_scripts[index];
    // Showing an entry passes its timers through the up-downs and back.
    storeTimer(entry.StartTimer, m_view.startTimerPosition, entry.StartTimer);
    storeTimer(entry.StopTimer, m_view.stopTimerPosition, entry.StopTimer);
    m_view.eventsEnabled = true;
    setStartEvent(entry.StartEvent);
    setStopEvent(entry.StopEvent);
    // The index is written in plain decimal, for example "3", not padded like the View default.
    m_view.scriptNumber = QString::number(index);
}

void ProjectEditorModel::setStartEvent(int startEvent) {
    TScriptProp* entry = selected();
    if (!entry)
        return;
    entry->StartEvent = startEvent;
    m_view.startEvent = startEvent;
    m_view.startTimerEnabled = startTimerEnabledFor(startEvent);
}

void ProjectEditorModel::setStopEvent(int stopEvent) {
    TScriptProp* entry = selected();
    if (!entry)
        return;
    entry->StopEvent = stopEvent;
    m_view.stopEvent = stopEvent;
    m_view.stopTimerEnabled = stopTimerEnabledFor(stopEvent);
}

void ProjectEditorModel::setStartTimerText(const QString& text) {
    if (TScriptProp* entry = selected())
        storeTimer(entry->StartTimer, m_view.startTimerPosition, platform::strToIntDef(text, StoredTimerMinimum));
}

void ProjectEditorModel::setStopTimerText(const QString& text) {
    if (TScriptProp* entry = selected())
        storeTimer(entry->StopTimer, m_view.stopTimerPosition, platform::strToIntDef(text, StoredTimerMinimum));
}

bool ProjectEditorModel::addScript(const QString& chosenPath) {
    const int count = int(m_items.size());
    if (count >= DesignCount)
        return false;
    const QString name = relativeToWorkDir(chosenPath, m_workDir);
    const int s = m_view.selection;
    int at = count;
    // Only a selection before the last item inserts; with the last item or none selected, the
    // entry goes at count. Counting down moves each entry before its old slot is overwritten. For
    // example, with three items and item 1 selected, entries 2 and 1 move to 3 and 2, and the new
    // entry takes 1.
    if (s >= 0 && s < count - 1) {
        // Before the selected item: the entries from there on move up.
        for (int j = count - 1; j >= s; --j)
            m_scripts[j + 1] = m_scripts[j];
        at = s;
    }
    m_items.insert(at, name);
    m_scripts[at] = newEntry(name);
    select(at);
    m_view.addEnabled = m_items.size() < DesignCount;
    return true;
}

void ProjectEditorModel::deleteScript() {
    const int s = m_view.selection;
    const int count = int(m_items.size());
    if (s < 0 || s >= count)
        return;
    m_items.removeAt(s);
    for (int j = s; j < count - 1; ++j)
        m_scripts[j] = m_scripts[j + 1];
    // The freed last slot gets a fresh entry with an empty name and the default events and timers.
    m_scripts[count - 1] = newEntry(QString());
    m_view.selection = -1;
    const int next = s > 0 ? s - 1 : 0;
    // When the last item is gone the list is empty and the selection stays -1. Removing item 2 of
    // 3 selects item 1; removing item 0 selects the new item 0.
    if (next < m_items.size())
        select(next);
    m_view.addEnabled = m_items.size() < DesignCount;
}

QStringList ProjectEditorModel::apply(DesignTableArray& designTable) const {
    designTable = m_scripts;
    return BuildProjectLines(m_scripts);
}

} // namespace vistrel::console
