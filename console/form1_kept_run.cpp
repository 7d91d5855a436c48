// The run's state that a language reload hands from the old run to the new.
#include "console/form1_kept_run.h"

#include "console/form1_parts.h"
#include "console/form1_player_tab.h"

#include <algorithm>

namespace vistrel::console {

// Each optional part is filled only when the old run has its source (Player tab, game or insert
// picture); the shown file name is always copied.
TForm1::KeptRun TForm1::keepRun() const {
    KeptRun kept;
    if (m_playerTab) {
        kept.exclusions = m_playerTab->logic.exclusions.kept();
        kept.countdown = m_playerTab->logic.countdown.kept();
    }
    if (MbxGame* g = game())
        kept.packet = g->mainPacket().memory();
    if (m_parts->insert)
        kept.insert = m_parts->insert->kept();
    kept.insertFileNameShown = InsertFileNameShown;
    return kept;
}

// Does nothing without a new run, and restores each part only when both the new run and the kept
// state have it.
void TForm1::resumeRun(const KeptRun& kept) {
    if (!m_run)
        return;
    if (m_playerTab && kept.exclusions) {
        // Takes the options from the form before the kept exclusions resume.
        m_playerTab->takeOptions();
        Exclusions& e = m_playerTab->logic.exclusions;
        e.resume(*kept.exclusions);
        e.ShowExclusions(Team::Home);
        e.ShowExclusions(Team::Guest);
        // The displays loaded the design again: the penalties go back up.
        const auto any = [](const TeamExclusions& t) { return !t.Exclusions.isEmpty() || !t.Queue.isEmpty(); };
        // The foul labels are sent only when some team had running or queued exclusions.
        if (std::any_of(kept.exclusions->teams.begin(), kept.exclusions->teams.end(), any))
            m_playerTab->sendFoulLabels();
    }
    if (m_playerTab && kept.countdown)
        m_playerTab->logic.countdown.resume(*kept.countdown);
    if (MbxGame* g = game(); g && kept.packet)
        g->mainPacket().memory() = *kept.packet;
    if (m_parts->insert && kept.insert) {
        m_parts->insert->resume(*kept.insert);
        // InsertShown is read back from the resumed insert picture rather than taken from the kept
        // state.
        InsertShown = m_parts->insert->InsertShown();
        InsertFileNameShown = kept.insertFileNameShown;
    }
}

} // namespace vistrel::console
