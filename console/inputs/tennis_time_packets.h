#pragma once
// Packets 0x28 (time of day with a tennis score: sets, games per set,
// points, serve) and 0x2D (eleven characters for the time labels).

#include "console/inputs/label_update.h"
#include "console/inputs/mbx_packet.h"
#include "console/inputs/time_of_day.h"

namespace vistrel::console {

class TennisTimePackets {
public:
    TennisTimePackets(const LabelUpdate& labels, const TimeOfDay& timeOfDay)
        : m_labels(labels), m_timeOfDay(timeOfDay) {}

    void evaluate28(const MbxPacket& packet);
    void evaluate2D(const MbxPacket& packet);

    // A tennis points byte: 10 is advantage "A", 110 and 111 are 10 and 11.
    static QString pointsText(int value);
    // The eleven characters of 0x2D: Windows-1252, a control character
    // shows as a blank (it would end the display command).
    static QString characters(const MbxPacket& packet);

private:
    void text(int j, const QString& value) const { m_labels.text(j, value); }

    const LabelUpdate& m_labels;
    const TimeOfDay& m_timeOfDay;
};

} // namespace vistrel::console
