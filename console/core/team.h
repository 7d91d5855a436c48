#pragma once
// The two sides of a match and the label positions that stand for them.

namespace vistrel::console {

enum class Team { Home, Guest };

inline constexpr int teamIndex(Team team) {
    return team == Team::Home ? 0 : 1;
}

// Positions of the two sides in a label binding ("MS: Home", "MS: Guest").
inline constexpr int PositionHome = 6;
inline constexpr int PositionGuest = 7;

inline constexpr int positionOf(Team team) {
    return team == Team::Home ? PositionHome : PositionGuest;
}

// Players per team on the Player tab; a player is his row 1..18.
inline constexpr int RosterRows = 18;

inline constexpr bool isRosterRow(long long row) {
    return row >= 1 && row <= RosterRows;
}

} // namespace vistrel::console
