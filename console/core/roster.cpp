/*
 * Holds the Player tab's roster in per-team arrays indexed by row 1..18 and pushes its values to
 * bound labels through LabelOutput. There are two ways in. setText runs the change handlers that
 * resend labels, while takeTexts only refreshes the form's edits. Every send walks
 * DesignLabelTable up to MaxLabelIndex, capped at LabelCount-1. It picks a value by the binding's
 * Content, Position and Number. fileOrder fixes the field order that texts() and the roster file
 * share.
 */
#include "console/core/roster.h"

#include "console/core/label_command.h"

#include <algorithm>
#include <optional>

namespace vistrel::console {

namespace {

const QString& emptyText() {
    static const QString empty;
    return empty;
}

std::optional<Team> teamOfPosition(int position) {
    if (position == PositionHome)
        return Team::Home;
    if (position == PositionGuest)
        return Team::Guest;
    return std::nullopt;
}

// Row of a binding's Number: 0..17 name rows 1..18.
int rowOfNumber(int number) {
    // Any Number outside 0..RosterRows-1 maps to 0, a row no field uses, so playerValue returns
    // nullptr for it.
    return number >= 0 && number < RosterRows ? number + 1 : 0;
}

} // namespace

QString RosterField::objectName() const {
    const QString side = team == Team::Home ? QStringLiteral("Home") : QStringLiteral("Guest");
    switch (kind) {
    case TeamName:
        return QStringLiteral("NameTeam") + side + u'E';
    case Number:
        return side + QStringLiteral("NrE") + QString::number(row);
    case Name:
        return side + QStringLiteral("NameE") + QString::number(row);
    }
    return {};
}

// Only a reference to the bindings is kept, so they must outlive the roster; setDefaults fills
// every slot before first use.
Roster::Roster(const DesignBindings& bindings, Send send) : m_bindings(bindings), m_out{std::move(send), {}} {
    setDefaults();
}

void Roster::setDefaults() {
    m_teams = {QStringLiteral("Home"), QStringLiteral("Guest")};
    // Index 0 of each row array stays unused, so fields address their slots by row 1..18 directly.
    for (int t = 0; t < 2; ++t) {
        for (int row = 1; row <= RosterRows; ++row) {
            m_numbers[t][row] = QString::number(row);
            m_names[t][row].clear();
        }
    }
}

QString* Roster::slot(const RosterField& field) {
    const int t = teamIndex(field.team);
    switch (field.kind) {
    case RosterField::TeamName:
        return &m_teams[t];
    case RosterField::Number:
        return isRosterRow(field.row) ? &m_numbers[t][field.row] : nullptr;
    case RosterField::Name:
        return isRosterRow(field.row) ? &m_names[t][field.row] : nullptr;
    }
    return nullptr;
}

const QString& Roster::text(const RosterField& field) const {
    // slot is non-const only so that it can hand out a writable pointer; this read-only use
    // changes nothing.
    const QString* s = const_cast<Roster*>(this)->slot(field);
    return s ? *s : emptyText();
}

bool Roster::setText(const RosterField& field, const QString& text) {
    QString* s = slot(field);
    if (!s)
        return false;
    // The text is cut before the comparison, so an over-long text whose cut form equals the stored
    // one counts as no change.
    const QString cut = text.size() > RosterFieldMaxLength ? text.left(RosterFieldMaxLength) : text;
    if (*s == cut)
        return false;
    *s = cut;
    // fieldChanged runs before the handler, so the form's edit already shows the new text when the
    // labels are resent.
    if (fieldChanged)
        fieldChanged(field, *s);
    if (field.kind == RosterField::TeamName)
        NameTeamChange();
    else
        HomeNameEChange();
    return true;
}

std::vector<QString> Roster::texts() const {
    std::vector<QString> all;
    for (const RosterField& field : fileOrder())
        all.push_back(text(field));
    return all;
}

void Roster::takeTexts(const std::vector<QString>& texts) {
    const std::vector<RosterField>& fields = fileOrder();
    // Stops at the shorter of the two lists, so a short list leaves the later fields untouched.
    for (size_t k = 0; k < fields.size() && k < texts.size(); ++k) {
        QString* s = slot(fields[k]);
        // The comparison uses the uncut text, so an over-long entry always counts as different and
        // reports fieldChanged, even when its cut value is already stored.
        if (!s || *s == texts[k])
            continue;
        *s = texts[k].left(RosterFieldMaxLength);
        if (fieldChanged)
            fieldChanged(fields[k], *s);
    }
}

const QString* Roster::playerValue(const LabelSettings& s) const {
    const bool name = isPlayerNameContent(s.Content);
    if (!name && s.Content != ContentPlayerNumber)
        return nullptr;
    // Example: Content 5, Position 7 and Number 2 yield the guest name of row 3.
    const int row = rowOfNumber(s.Number);
    const auto team = teamOfPosition(s.Position);
    if (!row || !team)
        return nullptr;
    const int t = teamIndex(*team);
    return name ? &m_names[t][row] : &m_numbers[t][row];
}

const QString* Roster::teamValue(const LabelSettings& s) const {
    if (s.Content != ContentTeamName)
        return nullptr;
    const auto team = teamOfPosition(s.Position);
    return team ? &m_teams[teamIndex(*team)] : nullptr;
}

void Roster::HomeNameEChange() {
    DataChanged = true;
    // MaxLabelIndex may lie beyond the table, so the loop also stops at LabelCount-1.
    const int last = std::min(m_bindings.MaxLabelIndex, LabelCount - 1);
    for (int i = 0; i <= last; ++i)
        if (const QString* value = playerValue(m_bindings.DesignLabelTable[size_t(i)]))
            m_out.text(i, *value);
}

void Roster::NameTeamChange() {
    DataChanged = true;
    const int last = std::min(m_bindings.MaxLabelIndex, LabelCount - 1);
    for (int i = 0; i <= last; ++i)
        if (const QString* value = teamValue(m_bindings.DesignLabelTable[size_t(i)]))
            m_out.text(i, *value);
}

void Roster::SendNamesToLabels() const {
    const int last = std::min(m_bindings.MaxLabelIndex, LabelCount - 1);
    for (int i = 0; i <= last; ++i) {
        const LabelSettings& s = m_bindings.DesignLabelTable[size_t(i)];
        // Only labels with ChangeEvent 0 get a value here; the others keep what they show.
        if (s.ChangeEvent != 0)
            continue;
        const QString* value = playerValue(s);
        // A binding's Content is either a player content or the team-name content, so this
        // fallback only fills team-name labels.
        if (!value)
            value = teamValue(s);
        if (value)
            m_out.text(i, *value);
    }
}

const std::vector<RosterField>& Roster::fileOrder() {
    // Built once, on the first call. Positions in this list are the file indexes that keyIndex
    // uses and that fileIndexOf recomputes.
    static const std::vector<RosterField> order = [] {
        // Position 0 is the home team and 1 the guest team. Pairs follow from 2: home row 1 has
        // its number at 2 and its name at 3, and guest row 1 starts at 38.
        std::vector<RosterField> v{RosterField::teamName(Team::Home), RosterField::teamName(Team::Guest)};
        for (Team team : {Team::Home, Team::Guest}) {
            for (int row = 1; row <= RosterRows; ++row) {
                v.push_back(RosterField::number(team, row));
                v.push_back(RosterField::name(team, row));
            }
        }
        return v;
    }();
    return order;
}

} // namespace vistrel::console
