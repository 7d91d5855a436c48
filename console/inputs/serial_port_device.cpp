#include "console/inputs/serial_port_device.h"

#include "console/inputs/com_ports.h"

namespace vistrel::console {

SerialPortDevice::SerialPortDevice() = default;

QStringList SerialPortDevice::portNames() const {
    QStringList names;
    for (const ComPort& port : listComPorts())
        names << port.text();
    return names;
}

QStringList SerialPortDevice::portDevices() const {
    QStringList devices;
    for (const ComPort& port : listComPorts())
        devices << port.device;
    return devices;
}

void SerialPortDevice::setReceiver(Receiver receiver, ByteReceiver* assembler) {
    SerialPortObject::setReceiver(receiver, assembler);
    m_port.setReceiver(receiver == Receiver::None ? nullptr : assembler);
}

void SerialPortDevice::resetBuffers() {
    // The assemblers keep their own buffers; a new stream empties the frame
    // state of the one installed.
    if (ByteReceiver* receiver = m_port.receiver())
        receiver->streamStarted();
}

} // namespace vistrel::console
