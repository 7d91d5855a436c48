#pragma once
// The roster of a match as the Player tab holds it: the two team names and,
// per team, 18 players with a number text and a name. A player is his row
// 1..18 everywhere in the console; a label binding's Number n names row n+1.
//
// The roster sends its values to the labels the active design binds to them:
//  - contents 4 to 7 (the player-name contents) with Number 0..17: the name;
//  - content 85 ("MS: Team Name"): the team name;
//  - content 86 ("MS: Player Number") with Number 0..17: the number text;
// each to position 6 (home) or 7 (guest) only.
//
// The form's edits mirror the fields: an edit's change goes to setText, and
// fieldChanged tells the form which edit to update after any other change.

#include "console/core/design_bindings.h"
#include "console/core/label_command.h"
#include "console/core/team.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace vistrel::console {

inline constexpr int ContentTeamName = 85;
inline constexpr int ContentPlayerNumber = 86;
inline constexpr bool isPlayerNameContent(int content) {
    return content >= 4 && content <= 7;
}

// Longest text an edit of the Player tab holds; longer texts are cut there.
inline constexpr int RosterFieldMaxLength = 32767;

struct RosterField {
    enum Kind { TeamName, Number, Name };
    Kind kind = TeamName;
    Team team = Team::Home;
    int row = 0; // 1..18 for numbers and names

    static RosterField teamName(Team team) { return {TeamName, team, 0}; }
    static RosterField number(Team team, int row) { return {Number, team, row}; }
    static RosterField name(Team team, int row) { return {Name, team, row}; }

    // The edit's name on the form: "NameTeamHomeE", "HomeNrE7", "GuestNameE18".
    QString objectName() const;
    bool operator==(const RosterField&) const = default;
};

class Roster {
public:
    using Send = std::function<void(const QString& command)>;

    // The bindings are the active design's, read at every send.
    Roster(const DesignBindings& bindings, Send send);

    // The sender's check for a value a label shows already (no command is
    // built for it).
    void setShowsAlready(LabelOutput::ShowsAlready showsAlready) { m_out.showsAlready = std::move(showsAlready); }

    // The form's start values: "Home", "Guest", numbers "1".."18", no names.
    void setDefaults();

    // A field's text; empty for a row outside 1..18.
    const QString& text(const RosterField& field) const;
    const QString& teamName(Team team) const { return text(RosterField::teamName(team)); }
    const QString& number(Team team, int row) const { return text(RosterField::number(team, row)); }
    const QString& name(Team team, int row) const { return text(RosterField::name(team, row)); }

    // A field changes as when the operator types: when the text differs, the
    // field takes it (cut to RosterFieldMaxLength), fieldChanged tells the
    // form, and the field's change handler runs (NameTeamChange for a team
    // name, HomeNameEChange for a number or name). False when nothing
    // changed (also for a row outside 1..18).
    bool setText(const RosterField& field, const QString& text);

    // The texts of all fields in fileOrder(), and back: a roster kept while
    // the form's run is built again. Taking them back updates the edits
    // through fieldChanged but runs no change handler, sends nothing and
    // leaves DataChanged as it is.
    std::vector<QString> texts() const;
    void takeTexts(const std::vector<QString>& texts);

    // The roster changed since it was loaded or saved.
    bool DataChanged = false;
    // A field took a new text (the form updates its edit).
    std::function<void(const RosterField& field, const QString& text)> fieldChanged;

    // Marks a change and sends every bound player name and number.
    void HomeNameEChange();
    // Marks a change and sends both team names.
    void NameTeamChange();
    // Sends every bound team name, player name and number of labels whose
    // ChangeEvent is 0, without marking a change (design activation).
    void SendNamesToLabels() const;

    // The 74 fields in the roster file's order: home team, guest team, then
    // number and name of home rows 1..18, then of guest rows 1..18.
    static const std::vector<RosterField>& fileOrder();

private:
    // The player value a binding shows; nullptr when it shows none.
    const QString* playerValue(const LabelSettings& s) const;
    const QString* teamValue(const LabelSettings& s) const;
    QString* slot(const RosterField& field);

    const DesignBindings& m_bindings;
    LabelOutput m_out;
    std::array<QString, 2> m_teams;
    std::array<std::array<QString, RosterRows + 1>, 2> m_numbers;
    std::array<std::array<QString, RosterRows + 1>, 2> m_names;
};

} // namespace vistrel::console
