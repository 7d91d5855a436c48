/*
 * Turns a foul key on the Player tab into an exclusion step. foulKeyOf maps the key and Shift to a
 * direction and a side. FoulEntryDialogModel holds the dialog's player list and its selection.
 * FoulKeyEntry prepares that model, shows it through the injected callback, and on OK passes the
 * chosen roster row to Exclusions.
 */
#include "console/core/foul_entry.h"

namespace vistrel::console {

std::optional<FoulKey> foulKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Shift picks Guest for every foul key, so Shift with keypad - gives Down for Guest.
    const Team side = modifiers.testFlag(Qt::ShiftModifier) ? Team::Guest : Team::Home;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Up:
        return FoulKey{StepDirection::Up, side};
    case Qt::Key_Down:
        return FoulKey{StepDirection::Down, side};
    // Plus and Minus count only with the keypad flag; the main keyboard's keys fall through to no
    // foul key.
    case Qt::Key_Plus:
        if (keypad)
            return FoulKey{StepDirection::Up, side};
        break;
    case Qt::Key_Minus:
        if (keypad)
            return FoulKey{StepDirection::Down, side};
        break;
    default:
        break;
    }
    return std::nullopt;
}

int FoulEntryDialogModel::chosenRow() const {
    // Any index outside the list, including -1 after clear, gives row 0.
    if (m_selected < 0 || m_selected >= m_items.size())
        return 0;
    return m_items[m_selected].row;
}

void FoulEntryDialogModel::clear() {
    m_items.clear();
    m_selected = -1;
}

void FoulEntryDialogModel::appendRows(Team side, int rows) {
    for (int row = 1; row <= rows; ++row)
        m_items.append({m_roster.number(side, row), row});
}

void FoulEntryDialogModel::appendRows(Team side) {
    appendRows(side, RosterRows);
}

void FoulEntryDialogModel::setSide(Team side) {
    if (side == m_side)
        return;
    m_side = side;
    clear();
    appendRows(side, SideRows);
    select(0);
    if (sideChanged)
        sideChanged(side);
}

void FoulEntryDialogModel::select(int index) {
    m_selected = index >= 0 && index < m_items.size() ? index : -1;
}

void FoulEntryDialogModel::prepare(Team side, FoulKind kind) {
    clear();
    // If the side differs from the current one, setSide first fills in 13 rows, so the list holds
    // those 13 and then the 18 added next. Each item keeps its own row.
    setSide(side);
    appendRows(side);
    this->kind = kind;
    select(0);
}

bool FoulKeyEntry::keyPressed(int key, Qt::KeyboardModifiers modifiers, bool playerTabActive) {
    if (!playerTabActive)
        return false;
    const std::optional<FoulKey> foul = foulKeyOf(key, modifiers);
    if (!foul)
        return false;
    m_dialog.prepare(foul->side, m_exclusions.foulKind());
    // Without a show callback the result is 2, which is handled like Cancel.
    const int result = m_show ? m_show(m_dialog) : 2;
    if (result != 1) {
        m_exclusions.FoulDialogTime = 0;
        return true;
    }
    m_exclusions.setFoulKind(m_dialog.kind);
    const int row = m_dialog.chosenRow();
    if (isRosterRow(row)) {
        if (foul->direction == StepDirection::Down)
            m_exclusions.FoulDialogTime = 0;
        m_exclusions.FoulUDClick(m_dialog.side(), row, foul->direction);
    }
    // The open time counts for this one addition only.
    m_exclusions.FoulDialogTime = 0;
    return true;
}

} // namespace vistrel::console
