#pragma once
// The console's one serial port object as the start-up and the input-mode
// handlers use it. This base lists no port, opens nothing and receives
// nothing, so every mode runs without one (tests use it); the serial input
// brings the real port (SerialPortDevice).

#include "console/core/byte_source.h"
#include "console/core/serial_port_control.h"

#include <QStringList>

namespace vistrel::console {

class SerialPortObject {
public:
    // Which assembler gets the received bytes (the OnPacketReceived slot).
    enum class Receiver { None, Mbx, Master, Zrq, Bosch };

    virtual ~SerialPortObject() = default;

    // The system's serial ports as "COM1", "COM2" ... by number, with the
    // device each names (the same order).
    virtual QStringList portNames() const { return {}; }
    virtual QStringList portDevices() const { return {}; }
    virtual bool isOpen() const { return false; }
    virtual void close() {}
    // The port as the port selection drives it; nullptr without a port.
    virtual SerialPortControl* control() { return nullptr; }
    // Installs the assembler of a mode. assembler: the one that takes the
    // bytes (nullptr: they are dropped).
    virtual void setReceiver(Receiver receiver, ByteReceiver* assembler = nullptr) {
        m_receiver = receiver;
        (void)assembler;
    }
    Receiver receiver() const { return m_receiver; }
    // The line buffers of the Master, ZRQ and Bosch assemblers and the
    // multisport frame state start empty.
    virtual void resetBuffers() {}

private:
    Receiver m_receiver = Receiver::None;
};

} // namespace vistrel::console
