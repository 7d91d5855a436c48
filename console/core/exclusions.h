#pragma once
// Exclusion penalties counted by the console ("Personal Fouls in PC"): per
// team a running list of timed exclusions that count down while the game
// clock runs, and a queue of further exclusions of players who already
// serve one. Each list holds 32 places without gaps, oldest first.
//
// An exclusion is born by an up step of the player's foul up-down, waits in
// the queue while its player serves one, moves to the end of the running
// list when that one ends or is removed, counts down there, and ends when
// its time is served or when a down step, a "D" button or a clearing
// removes it.
//
// The model tells the form what to show through three callbacks: shown
// (the team's four penalty captions changed), teamFoulsCounted (the team's
// running count for TeamFoulsHomeL / TeamFoulsGuestL) and send (the foul
// labels go to the displays: SendFoulLabels).

#include "console/core/roster.h"
#include "console/core/team.h"

#include <QString>
#include <array>
#include <functional>
#include <utility>

namespace vistrel::console {

// Times in 1/10000 s.
inline constexpr int Exclusion20sTime = 200000;
inline constexpr int Exclusion4minTime = 2400000;
inline constexpr int ExclusionPlaces = 32;

// Kind of an exclusion: the "20 sec" and "4 min" choices.
enum class FoulKind { Sec20 = 0, Min4 = 1 };

enum class StepDirection { Up, Down };

struct ExclusionEntry {
    int Kind = 0;      // 0: 20 s, 1: 4 min
    int Player = 0;    // roster row 1..18
    int Remaining = 0; // time still to serve, 1/10000 s
    bool operator==(const ExclusionEntry&) const = default;
};

// 32 places in use from 0 to count-1; removing a place moves the later ones
// forward.
class ExclusionList {
public:
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    bool isFull() const { return m_count >= ExclusionPlaces; }
    // Place i of 0..count-1.
    const ExclusionEntry& at(int i) const { return m_entries[size_t(i)]; }
    ExclusionEntry& at(int i) { return m_entries[size_t(i)]; }

    // A full list takes no further entry: false.
    bool append(const ExclusionEntry& entry);
    void removeAt(int i);
    // The first place from `from` on with an entry of the player; -1 when none.
    int indexOfPlayer(int player, int from = 0) const;
    // Keeps places 0..n-1.
    void truncate(int n);
    void clear() { m_count = 0; }

private:
    std::array<ExclusionEntry, ExclusionPlaces> m_entries{};
    int m_count = 0;
};

struct TeamExclusions {
    ExclusionList Exclusions; // running
    ExclusionList Queue;      // waiting
};

// FoulsHomeNr1, FoulsHomeTime1, FoulsHomeNr2, FoulsHomeTime2 (and the
// guest's): number and time of the first two shown exclusions; " " where
// there is none.
struct PenaltyCaptions {
    QString Nr1 = QStringLiteral(" ");
    QString Time1 = QStringLiteral(" ");
    QString Nr2 = QStringLiteral(" ");
    QString Time2 = QStringLiteral(" ");
    bool operator==(const PenaltyCaptions&) const = default;
};

// The options the operations read, kept current by the form from its
// controls.
struct ExclusionOptions {
    bool Display20secFoul = true;         // show every kind, or 4-minute ones only
    bool Delete4minFoulAutomatic = false; // clearing and "D" remove 4-minute ones too
    int MaxTeamFouls = 5;                 // MaxTeamFoulsUD: cap of the running list
};

class Exclusions {
public:
    // The roster gives the number texts the captions show.
    explicit Exclusions(const Roster& roster) : m_roster(roster) {}

    ExclusionOptions options;

    // The kind of the next exclusion (Foul20secRB / Foul4minRB). A 4-minute
    // exclusion sets it back to 20 s; foulKindChanged tells the form.
    FoulKind foulKind() const { return m_foulKind; }
    void setFoulKind(FoulKind kind);
    std::function<void(FoulKind kind)> foulKindChanged;

    // Game time, in 1/10000 s, for which the foul entry dialog was open
    // while the count-down ran; the next addition counts it as served. The
    // keyboard foul entry sets it to 0 after the dialog (takeFoulDialogTime).
    int FoulDialogTime = 0;
    int takeFoulDialogTime() { return std::exchange(FoulDialogTime, 0); }

    // The team-foul totals of the main game packet (sum of the personal
    // fouls) for the team-foul labels and captions; they never change the
    // lists.
    int HomeTeamFoulTotal = 0;
    int GuestTeamFoulTotal = 0;

    // Game time, in 1/10000 s, that has passed since the last count-down
    // step (the count-down sets it while it runs). The next step takes that
    // time off every running entry, so an entry that starts running between
    // steps is given it in advance: it serves exactly its time.
    std::function<int()> timeSinceStep;

    std::function<void(Team team)> shown;
    std::function<void(Team team, int count)> teamFoulsCounted;
    std::function<void()> send;

    const TeamExclusions& team(Team team) const { return m_teams[size_t(teamIndex(team))]; }
    const PenaltyCaptions& captions(Team team) const { return m_captions[size_t(teamIndex(team))]; }

    // The foul click of a player (row 1..18): a step of his up-down that
    // moved its position, or the foul keys' direct call, which moves none.
    // Up adds an exclusion of the player, down removes his latest one; the
    // position is not read.
    void FoulUDClick(Team team, int row, StepDirection direction);
    // One step of both teams' count-down by the game time elapsed since the
    // last step (1/10000 s); dialogVisible: the foul entry dialog is shown.
    void FoulTimerTimer(int elapsed, bool dialogVisible);
    // The four penalty captions of the team from its running list.
    void ShowExclusions(Team team);
    // Removes the team's 20-second exclusions, or all with
    // Delete4minFoulAutomatic; shows and sends nothing.
    void ClearExclusions(Team team);
    // "Del. home fouls" / "Del. guest fouls": clear, show, send.
    void DelAllFoulsClick(Team team);
    // A player's "D" button: removes his 20-second exclusions (all with
    // Delete4minFoulAutomatic); shows and sends.
    void DeleteFoulsPlayerClick(Team team, int row);
    // "Display 20 sec. foul" changed: shows both teams and sends.
    void Display20secFoulClick();
    // Every list empty (a project file is loaded); shows and sends nothing.
    void reset();

    // What outlives a rebuild of the console's run (the language reload):
    // both teams' lists and the dialog time.
    struct Kept {
        std::array<TeamExclusions, 2> teams{};
        int FoulDialogTime = 0;
    };
    Kept kept() const { return {m_teams, FoulDialogTime}; }
    // Takes kept lists over; shows and sends nothing.
    void resume(const Kept& kept);

    // The exclusion an addition now makes: the chosen kind, the player, the
    // full time less FoulDialogTime, never below 0.
    ExclusionEntry newEntry(int row) const;

private:
    TeamExclusions& teamOf(Team team) { return m_teams[size_t(teamIndex(team))]; }
    void addExclusion(Team team, int row);
    void removeExclusion(Team team, int row);
    void closingSteps(Team team);
    void countDown(Team team, int elapsed);
    // After a running entry of the player left the list: his first queued
    // entry moves to the end of the running list.
    void promote(TeamExclusions& t, int player) const;
    // An entry that starts running now, with the time since the last step added.
    ExclusionEntry startingNow(ExclusionEntry entry) const;
    void doSend() {
        if (send)
            send();
    }

    const Roster& m_roster;
    FoulKind m_foulKind = FoulKind::Sec20;
    std::array<TeamExclusions, 2> m_teams{};
    std::array<PenaltyCaptions, 2> m_captions{};
};

} // namespace vistrel::console
