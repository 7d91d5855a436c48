#pragma once
// Design activation and sequencing: making an entry of the project the
// design on the displays, its start delay and lifetime, and the keys and
// events that move between entries.

#include "console/core/activation_host.h"
#include "console/core/design_bindings.h"
#include "console/core/design_choice.h"
#include "console/core/foul_colours.h"
#include "console/core/label_value_cache.h"
#include "console/core/project_state.h"

#include <QString>
#include <QStringList>

namespace vistrel::console {

class DesignSequencer {
public:
    DesignSequencer(ProjectState& project, DesignBindings& bindings, LabelValueCache& cache, FoulColours& colours,
                    ActivationHost& host);

    // The work directory: base of the entries' relative names and of the
    // "Client File" path sent to the clients.
    QString WorkDir;
    // "Show reaction time on lanetime".
    bool ShowReactionTimeOnLaneTime = false;

    // Activates entry n (callers set CurrentDesign, and CurrentEvent when
    // they choose by event, first). Both script timers stop first, whatever
    // follows. An entry without a file gives way to the first entry whose
    // start event is CurrentEvent (entry 0 when none is). When the chosen
    // entry's design file does not exist nothing else changes: the displays
    // keep the design they show, and so do the tables, MaxLabelIndex and the
    // label clocks. A file that exists but cannot be read raises
    // platform::FileError, also with nothing else changed.
    //
    // Otherwise the design is read, once, and goes to the Manual Control
    // memo. An entry with start event Timer starts its start delay and is
    // shown when it runs out; any other is shown at once: the clients get
    // "Client File <path relative to WorkDir>" (the sender primes its cache
    // from the text read), MaxLabelIndex
    // starts at 0, the line pass binds labels and primes the caches, the
    // names go to their labels and the label clocks (re)start. An entry with
    // stop event Timer then starts its lifetime.
    void ActivateDesign(int n);

    // The start delay ran out: the entry is shown as an immediate one is.
    void StartScriptTimerTimer();
    // The lifetime ran out: the next entry (after 255 entry 0) is activated.
    void StopScriptTimerTimer();

    // The keys (on pages where the form hands them over).
    void PageDown();
    void PageUp();
    void F12();

    // The design last activated.
    const DesignText& Script() const { return m_script; }

private:
    void show(const TScriptProp& entry);

    ProjectState& m_project;
    DesignBindings& m_bindings;
    LabelValueCache& m_cache;
    FoulColours& m_colours;
    ActivationHost& m_host;
    DesignText m_script;
};

} // namespace vistrel::console
