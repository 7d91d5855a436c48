#pragma once
// The console's serial port object on a real port: TWComThread under the
// interface the start-up and the input-mode handlers use. The ports listed
// are the COM ports that exist now; the assembler of the checked input mode
// takes the received bytes.

#include "console/core/serial_port_object.h"
#include "console/inputs/twcomthread.h"

namespace vistrel::console {

class SerialPortDevice : public SerialPortObject {
public:
    SerialPortDevice();

    QStringList portNames() const override;
    QStringList portDevices() const override;
    bool isOpen() const override { return m_port.ok(); }
    void close() override { m_port.Close(); }
    SerialPortControl* control() override { return &m_port; }
    void setReceiver(Receiver receiver, ByteReceiver* assembler = nullptr) override;
    void resetBuffers() override;

    TWComThread& port() { return m_port; }

private:
    TWComThread m_port;
};

} // namespace vistrel::console
