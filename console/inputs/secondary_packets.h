#pragma once
// EvaluateSecondaryPacket: the multisport console's secondary packets
// (length 11, 19 or 26; sports with one competitor per side such as
// wrestling and boxing):
//  - 0x0A names: home and guest competitor (positions 3..11, 12..20, nine
//    characters each) into HomeNameE1 / GuestNameE1, team names (21..23,
//    24..26, three characters each) into the team names; always taken;
//  - 0x0F clock, score, period, number, weight, mat, period lights and
//    cautions;
//  - 0x2B clock, score, period and weight in kilograms;
//  - anything else is logged on the Debug tab.
// Positions count from the start byte; the checksum at L2+1 is not read as
// data (positions beyond L2 read 0).

#include "console/core/label_contents.h"
#include "console/core/roster.h"
#include "console/inputs/mbx_input.h"

#include <QString>

namespace vistrel::console {

inline constexpr int ContentHeatNumber = 104;
inline constexpr int ContentBoxingWeight = 134;
inline constexpr int ContentWrestlingMat = 135;
inline constexpr int ContentWrestlingPeriod = 136;
inline constexpr int ContentWrestlingCaution = 137;

class SecondaryPackets {
public:
    // Installs itself as the input's secondary interpreter; it must live as
    // long as the input uses it.
    SecondaryPackets(MbxInput& input, InputHost& host, Roster& roster);

    // "Lights to display": the text of a lit light.
    QString LightsText = QStringLiteral("*");

    // The packet (at least count positions readable) and its count L2+2.
    void EvaluateSecondaryPacket(const unsigned char* packet, int count);

private:
    void names(const MbxPacket& p);
    void values0F(const MbxPacket& p);
    void values2B(const MbxPacket& p);
    void unknown(const unsigned char* packet, int count);
    static QString hexOf(const unsigned char* packet, int count);

    const LabelUpdate& m_labels;
    InputHost& m_host;
    Roster& m_roster;
};

} // namespace vistrel::console
