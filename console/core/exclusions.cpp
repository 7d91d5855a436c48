/*
 * Keeps each team's running and queued exclusions and turns foul clicks, clearing buttons and
 * count-down steps into changes of them. An addition runs at once unless its player already serves
 * one; otherwise it waits in the queue. Whenever a running entry of a player leaves the list,
 * promote starts his first queued one, adding the time since the last step. Most operations end by
 * rebuilding the team's captions through ShowExclusions and calling the shown, teamFoulsCounted or
 * send callbacks. ClearExclusions, reset and resume change the lists alone and leave showing to
 * the caller.
 */
#include "console/core/exclusions.h"

#include "common/qestring.h"

#include <algorithm>

namespace vistrel::console {

bool ExclusionList::append(const ExclusionEntry& entry) {
    if (isFull())
        return false;
    // Entries stay packed in places 0..count-1, so the new one goes right after the last.
    m_entries[size_t(m_count++)] = entry;
    return true;
}

void ExclusionList::removeAt(int i) {
    if (i < 0 || i >= m_count)
        return;
    // Shifts places i+1..count-1 down by one; the old last place keeps a copy that the lowered
    // count no longer covers.
    std::move(m_entries.begin() + i + 1, m_entries.begin() + m_count, m_entries.begin() + i);
    --m_count;
}

int ExclusionList::indexOfPlayer(int player, int from) const {
    // A negative start counts from place 0, and scanning in place order finds the player's oldest
    // entry first.
    for (int i = std::max(from, 0); i < m_count; ++i)
        if (m_entries[size_t(i)].Player == player)
            return i;
    return -1;
}

void ExclusionList::truncate(int n) {
    // Only shrinks the list: a larger n keeps the count, and a negative one empties the list.
    m_count = std::clamp(n, 0, m_count);
}

void Exclusions::setFoulKind(FoulKind kind) {
    // The callback only fires on a real change.
    if (kind == m_foulKind)
        return;
    m_foulKind = kind;
    if (foulKindChanged)
        foulKindChanged(kind);
}

ExclusionEntry Exclusions::newEntry(int row) const {
    // Example: Sec20 with FoulDialogTime 50000 gives Remaining 200000 - 50000 = 150000.
    const bool min4 = m_foulKind == FoulKind::Min4;
    const int full = min4 ? Exclusion4minTime : Exclusion20sTime;
    // A dialog open for longer than the exclusion leaves nothing to serve,
    // never a negative time.
    return {min4 ? 1 : 0, row, std::max(0, full - std::max(0, FoulDialogTime))};
}

ExclusionEntry Exclusions::startingNow(ExclusionEntry entry) const {
    // The next step subtracts this time from every running entry. An entry of 200000 added 400
    // units after a step holds 200400, and a step of 1000 leaves 199400, so it is charged only the
    // 600 it served. The addition is capped at one 20-second length.
    const int since = timeSinceStep ? std::clamp(timeSinceStep(), 0, Exclusion20sTime) : 0;
    // An entry already at 0 stays 0, so the next count-down step removes it.
    if (entry.Remaining > 0)
        entry.Remaining += since;
    return entry;
}

void Exclusions::promote(TeamExclusions& t, int player) const {
    const int q = t.Queue.indexOfPlayer(player);
    if (q < 0)
        return;
    // When the running list is full the append fails and the entry stays queued.
    if (t.Exclusions.append(startingNow(t.Queue.at(q))))
        t.Queue.removeAt(q);
}

void Exclusions::FoulUDClick(Team team, int row, StepDirection direction) {
    if (direction == StepDirection::Up)
        addExclusion(team, row);
    else
        removeExclusion(team, row);
}

void Exclusions::addExclusion(Team team, int row) {
    const ExclusionEntry entry = newEntry(row);
    // newEntry has already read the kind, so this exclusion keeps its 4 minutes.
    if (entry.Kind == 1)
        setFoulKind(FoulKind::Sec20); // the choice falls back after every 4-minute exclusion
    TeamExclusions& t = teamOf(team);
    // The queued entry keeps its Remaining as made; startingNow adjusts it only when promote moves
    // it.
    if (t.Exclusions.indexOfPlayer(row) >= 0) {
        // The player serves one already: this one waits.
        t.Queue.append(entry);
        // closingSteps is skipped: the running list, its count and the captions are unchanged.
        doSend();
        return;
    }
    t.Exclusions.append(startingNow(entry));
    // closingSteps applies the cap, reports the count, shows and sends.
    closingSteps(team);
}

void Exclusions::removeExclusion(Team team, int row) {
    TeamExclusions& t = teamOf(team);
    const int q = t.Queue.indexOfPlayer(row);
    // A queued entry of the player is removed before a running one.
    if (q >= 0) {
        t.Queue.removeAt(q);
        ShowExclusions(team);
        doSend();
        return;
    }
    const int r = t.Exclusions.indexOfPlayer(row);
    if (r >= 0) {
        t.Exclusions.removeAt(r);
        // His first queued exclusion now starts at the end of the running list.
        promote(t, row);
        ShowExclusions(team);
        doSend();
        return;
    }
    // With no entry of the player the cap, count and captions are still refreshed and sent.
    closingSteps(team);
}

void Exclusions::closingSteps(Team team) {
    TeamExclusions& t = teamOf(team);
    // A negative MaxTeamFouls counts as 0, which drops every running entry.
    const int cap = std::max(options.MaxTeamFouls, 0);
    if (t.Exclusions.count() > cap) {
        // The entries behind the cap are dropped, and with them what their
        // players still had waiting: it could never start.
        for (int i = cap; i < t.Exclusions.count(); ++i) {
            const int player = t.Exclusions.at(i).Player;
            // Example with cap 5 and 6 running: the player in place 5 loses his queue only if he
            // has no entry in places 0..4, since a kept one would promote it later. The queue
            // search restarts at q because removeAt moved the next entry there.
            if (t.Exclusions.indexOfPlayer(player) >= cap)
                for (int q = t.Queue.indexOfPlayer(player); q >= 0; q = t.Queue.indexOfPlayer(player, q))
                    t.Queue.removeAt(q);
        }
        t.Exclusions.truncate(cap);
    }
    if (teamFoulsCounted)
        teamFoulsCounted(team, t.Exclusions.count());
    ShowExclusions(team);
    doSend();
}

void Exclusions::countDown(Team team, int elapsed) {
    TeamExclusions& t = teamOf(team);
    for (int i = 0; i < t.Exclusions.count(); ++i) {
        ExclusionEntry& e = t.Exclusions.at(i);
        // Remaining never goes below 0; entries at 0 are removed in the second pass.
        e.Remaining = std::max(0, e.Remaining - elapsed);
    }
    // An entry that moves forward into place i after a removal is looked at
    // on the next step.
    for (int i = 0; i < t.Exclusions.count(); ++i) {
        if (t.Exclusions.at(i).Remaining > 0)
            continue;
        const int player = t.Exclusions.at(i).Player;
        t.Exclusions.removeAt(i);
        // The promoted entry goes to the end, where this same pass still reaches it.
        promote(t, player);
    }
    // Only the captions change here; FoulTimerTimer sends once after both teams.
    ShowExclusions(team);
}

void Exclusions::FoulTimerTimer(int elapsed, bool dialogVisible) {
    // A negative elapsed counts as 0 for the dialog time and the count-down alike.
    elapsed = std::max(elapsed, 0);
    // Summed in 64 bits and capped at 4 minutes so the int cannot overflow. Closing the dialog
    // forgets the time.
    if (dialogVisible)
        FoulDialogTime = int(std::min<qint64>(qint64(FoulDialogTime) + elapsed, Exclusion4minTime));
    else
        FoulDialogTime = 0;
    countDown(Team::Home, elapsed);
    countDown(Team::Guest, elapsed);
    doSend();
}

void Exclusions::ShowExclusions(Team team) {
    const TeamExclusions& t = this->team(team);
    std::array<const ExclusionEntry*, 2> picked{};
    int n = 0;
    // The first two running entries in list order that are shown: every kind with
    // Display20secFoul, else only Kind 1.
    for (int i = 0; i < t.Exclusions.count() && n < 2; ++i)
        if (options.Display20secFoul || t.Exclusions.at(i).Kind == 1)
            picked[size_t(n++)] = &t.Exclusions.at(i);

    const auto number = [&](const ExclusionEntry* e) {
        if (!e)
            return QStringLiteral(" ");
        // A player outside the roster rows shows a blank number.
        return isRosterRow(e->Player) ? m_roster.number(team, e->Player) : QStringLiteral(" ");
    };
    const auto time = [](const ExclusionEntry* e) {
        if (!e)
            return QStringLiteral(" ");
        return QeString::FormatTime(std::max(e->Remaining, 0), 0, 4, ':', '.', true);
    };
    PenaltyCaptions& c = m_captions[size_t(teamIndex(team))];
    c.Nr1 = number(picked[0]);
    c.Time1 = time(picked[0]);
    c.Nr2 = number(picked[1]);
    c.Time2 = time(picked[1]);
    if (shown)
        shown(team);
}

void Exclusions::ClearExclusions(Team team) {
    TeamExclusions& t = teamOf(team);
    // With the option both kinds go, so both lists are emptied outright.
    if (options.Delete4minFoulAutomatic) {
        t.Exclusions.clear();
        t.Queue.clear();
        return;
    }
    // The queued 20-second entries go first, so promote below can only start a 4-minute one.
    for (int q = 0; q < t.Queue.count();) {
        if (t.Queue.at(q).Kind == 0)
            t.Queue.removeAt(q);
        else
            ++q;
    }
    for (int r = 0; r < t.Exclusions.count();) {
        if (t.Exclusions.at(r).Kind != 0) {
            ++r;
            continue;
        }
        // Removal shifts the next entry into r, so r is not advanced. A player with another
        // running entry keeps his queue until that one ends.
        const int player = t.Exclusions.at(r).Player;
        t.Exclusions.removeAt(r);
        // A 4-minute exclusion waiting behind it starts now.
        if (t.Exclusions.indexOfPlayer(player) < 0)
            promote(t, player);
    }
}

void Exclusions::DelAllFoulsClick(Team team) {
    ClearExclusions(team);
    ShowExclusions(team);
    doSend();
}

void Exclusions::DeleteFoulsPlayerClick(Team team, int row) {
    TeamExclusions& t = teamOf(team);
    // Kind 1 entries stay unless Delete4minFoulAutomatic is set.
    const auto removable = [&](const ExclusionEntry& e) {
        return e.Player == row && (options.Delete4minFoulAutomatic || e.Kind == 0);
    };
    for (int q = 0; q < t.Queue.count();) {
        if (removable(t.Queue.at(q)))
            t.Queue.removeAt(q);
        else
            ++q;
    }
    bool removedRunning = false;
    for (int r = 0; r < t.Exclusions.count();) {
        if (removable(t.Exclusions.at(r))) {
            t.Exclusions.removeAt(r);
            removedRunning = true;
        } else {
            ++r;
        }
    }
    // This only promotes when a running entry went and none of the player's remains. With the
    // option set, his queue is already empty and nothing starts.
    if (removedRunning && t.Exclusions.indexOfPlayer(row) < 0)
        promote(t, row);
    ShowExclusions(team);
    doSend();
}

void Exclusions::Display20secFoulClick() {
    // Only the captions depend on Display20secFoul; the lists stay as they are.
    ShowExclusions(Team::Home);
    ShowExclusions(Team::Guest);
    doSend();
}

void Exclusions::reset() {
    // Captions, the chosen kind and FoulDialogTime keep their values.
    for (TeamExclusions& t : m_teams) {
        t.Exclusions.clear();
        t.Queue.clear();
    }
}

void Exclusions::resume(const Kept& kept) {
    // Captions are not rebuilt here.
    m_teams = kept.teams;
    FoulDialogTime = kept.FoulDialogTime;
}

} // namespace vistrel::console
