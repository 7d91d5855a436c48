#pragma once
// Foul entry from the keyboard on the Player tab: Up or keypad + adds an
// exclusion, Down or keypad - removes one; with Shift held the guest side is
// offered first. The foul entry dialog (TEnterFoul) lets the operator pick
// side, player and kind; every item of its player list carries the roster
// row it stands for, so duplicate or empty number texts still name the
// chosen player.

#include "console/core/exclusions.h"
#include "console/core/roster.h"

#include <QList>
#include <QString>
#include <Qt>
#include <functional>
#include <optional>

namespace vistrel::console {

struct FoulKey {
    StepDirection direction;
    Team side;
    bool operator==(const FoulKey&) const = default;
};

// The foul keys: Up and keypad + add, Down and keypad - remove; Shift in
// the event's modifiers chooses the guest side. Other keys: none.
std::optional<FoulKey> foulKeyOf(int key, Qt::KeyboardModifiers modifiers);

// What the foul entry dialog shows and the operator chose.
class FoulEntryDialogModel {
public:
    struct Item {
        QString text; // the number text of the row
        int row = 0;  // roster row 1..18
        bool operator==(const Item&) const = default;
    };
    // The side's handler refills the list with rows 1..13 of a side.
    static constexpr int SideRows = 13;

    explicit FoulEntryDialogModel(const Roster& roster) : m_roster(roster) {}

    Team side() const { return m_side; }
    FoulKind kind = FoulKind::Sec20;
    const QList<Item>& items() const { return m_items; }
    int selected() const { return m_selected; }
    // The roster row of the selected item; 0 when none is selected.
    int chosenRow() const;

    // The list becomes empty.
    void clear();
    // HomeRB or GuestRB becomes checked (by the operator or the caller):
    // when that changes the side, the list is refilled with the side's rows
    // 1..13 and the first item is selected. sideChanged tells the dialog.
    void setSide(Team side);
    // Appends the side's rows 1..18.
    void appendRows(Team side);
    void select(int index);

    // The caller's preparation before the dialog shows: empty list, the
    // side, the side's 18 rows appended, the kind, the first item selected.
    void prepare(Team side, FoulKind kind);

    std::function<void(Team side)> sideChanged;

private:
    void appendRows(Team side, int rows);

    const Roster& m_roster;
    Team m_side = Team::Home; // HomeRB is checked at creation
    QList<Item> m_items;
    int m_selected = -1;
};

// The foul rows of the main form's key handler.
class FoulKeyEntry {
public:
    // Shows the dialog modally with the prepared model; returns 1 (OK) or
    // 2 (Cancel or closed).
    using ShowDialog = std::function<int(FoulEntryDialogModel& dialog)>;

    FoulKeyEntry(Exclusions& exclusions, FoulEntryDialogModel& dialog, ShowDialog show)
        : m_exclusions(exclusions), m_dialog(dialog), m_show(std::move(show)) {}

    // A key reached the main form. On the Player tab the foul keys open the
    // dialog; on OK the dialog's side and kind decide, and the chosen row's
    // foul click runs directly: Up and keypad + add an exclusion, Down and
    // keypad - remove the latest. The player's personal foul count is not
    // stepped, so an exclusion is added also at the maximum count and
    // removed also at 0. The dialog's open time counts once; on Cancel
    // nothing is changed and the open time is dropped. True when the key
    // was handled.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers, bool playerTabActive);

private:
    Exclusions& m_exclusions;
    FoulEntryDialogModel& m_dialog;
    ShowDialog m_show;
};

} // namespace vistrel::console
