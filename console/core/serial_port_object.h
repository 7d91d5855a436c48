#pragma once
// The console's one serial port object as the start-up and the input-mode
// handlers use it. The serial input brings the real port; this base lists no
// port, opens nothing and receives nothing, so every mode runs without one.

#include <QStringList>

namespace vistrel::console {

class SerialPortObject {
public:
    // Which assembler gets the received bytes (the OnPacketReceived slot).
    enum class Receiver { None, Mbx, Master, Zrq, Bosch };

    virtual ~SerialPortObject() = default;

    // The system's serial ports as "COM1", "COM2" ... sorted as text.
    virtual QStringList portNames() const { return {}; }
    virtual bool isOpen() const { return false; }
    virtual void close() {}
    virtual void setReceiver(Receiver receiver) { m_receiver = receiver; }
    Receiver receiver() const { return m_receiver; }
    // The line buffers of the Master, ZRQ and Bosch assemblers and the
    // multisport frame state start empty.
    virtual void resetBuffers() {}

private:
    Receiver m_receiver = Receiver::None;
};

} // namespace vistrel::console
