/*
 * Stores the console's event number (byte 7 plus 23) in the project on every packet. For events
 * 23..54 it activates the first design whose StartEvent matches.
 */
#include "console/inputs/event_packet.h"

namespace vistrel::console {

void EventPacket::evaluate(const MbxPacket& p) {
    const int event = p[7] + 23;
    m_project.CurrentEvent = event;
    if (event < 23 || event > 54)
        return;
    int found = -1;
    for (int k = 0; k < DesignCount; ++k)
        if (m_project.DesignTable[static_cast<size_t>(k)].StartEvent == event) {
            found = k;
            break;
        }
    if (found < 0)
        return;
    // If the current design already starts on this event, nothing happens, so a repeated event
    // does not reactivate it.
    if (isDesignIndex(m_project.CurrentDesign) &&
        m_project.DesignTable[static_cast<size_t>(m_project.CurrentDesign)].StartEvent == event)
        return;
    if (m_input.debugShown())
        m_input.addSerialEventLine(QString::number(event));
    m_project.CurrentDesign = found;
    m_game.activateDesign(found);
}

} // namespace vistrel::console
