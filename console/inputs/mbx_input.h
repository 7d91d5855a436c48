#pragma once
// The multisport console's input as the main form holds it: the framer
// (MBXCharReceived, the receiver the multisport mode installs on the serial
// port), KWTRecTimer's tick, and the packet dispatch with the code of each
// packet type. The brightness packet is built in; the other types' code is
// installed on the dispatcher, and the secondary packets' interpreter as
// EvaluateSecondaryPacket.

#include "console/core/design_bindings.h"
#include "console/inputs/console_packet_dispatcher.h"
#include "console/inputs/label_update.h"
#include "console/inputs/mbx_framer.h"

#include <functional>

namespace vistrel::console {

class MbxInput : public ByteReceiver, private FramerClient {
public:
    // The bindings are the active design's; the input reads them at every
    // packet.
    MbxInput(InputHost& host, const DesignBindings& bindings);

    void bytesReceived(QByteArrayView data) override { m_framer.MBXCharReceived(data); }
    void streamStarted() override { m_framer.streamStarted(); }
    void MBXCharReceived(QByteArrayView data) { m_framer.MBXCharReceived(data); }
    void KWTRecTimerTimer() { m_framer.KWTRecTimerTimer(); }

    void EvaluateConsolePacket(const unsigned char* packet, int length) override {
        m_dispatcher.EvaluateConsolePacket(packet, length);
    }
    void EvaluateSecondaryPacket(const unsigned char* packet, int count) override {
        if (SecondaryPacket)
            SecondaryPacket(packet, count);
    }
    // The secondary packets' interpreter; unset: they are dropped.
    std::function<void(const unsigned char* packet, int count)> SecondaryPacket;

    MbxFramer& framer() { return m_framer; }
    ConsolePacketDispatcher& dispatcher() { return m_dispatcher; }
    // The label update that the packet types' code uses.
    const LabelUpdate& labels() const { return m_labels; }

    // The brightness track bar position of a brightness step: 0..9 give
    // 0, 28, 56 ... 255; larger steps stay at 255.
    static int brightnessPosition(unsigned char step);

private:
    InputHost& m_host;
    LabelUpdate m_labels;
    ConsolePacketDispatcher m_dispatcher;
    MbxFramer m_framer;
};

} // namespace vistrel::console
