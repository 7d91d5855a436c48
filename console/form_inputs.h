#pragma once
// The inputs of the main form's run: the multisport console's input
// (framers, dispatch, the packet types' code) on the active design's
// bindings, and the reader of the network-display records. It lives as long as the run: the creation builds it after the
// serial port object, closing frees it before the port.

#include "console/core/design_bindings.h"
#include "console/inputs/bosch_input.h"
#include "console/inputs/master_input.h"
#include "console/inputs/mbx_input.h"
#include "console/inputs/network_display.h"
#include "console/inputs/player_packets.h"
#include "console/inputs/secondary_packets.h"
#include "console/inputs/zrq_input.h"

#include <memory>

namespace vistrel::console {

class TForm1;

class FormInputs {
public:
    FormInputs(InputHost& host, const DesignBindings& bindings) : mbx(host, bindings), bosch(host) {}
    FormInputs(const FormInputs&) = delete;
    FormInputs& operator=(const FormInputs&) = delete;

    MbxInput mbx;
    // The Bosch matrix-display lines (BoschCharReceived).
    BoschInput bosch;
    // Team and player packets, and the secondary packets, on the roster
    // (installed on mbx by the form; they go before it).
    std::unique_ptr<PlayerPackets> players;
    std::unique_ptr<SecondaryPackets> secondary;
    // The network-display records (the form's UDP read handler in that mode).
    std::unique_ptr<NetworkDisplay> network;
    // The ZRQ display-board lines (the serial receiver of that mode).
    std::unique_ptr<ZrqInput> zrq;
    // The Master swimming input (the serial receiver of that mode).
    std::unique_ptr<MasterInput> master;
};

} // namespace vistrel::console
